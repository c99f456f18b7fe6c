#pragma once
// Where the saved progress, caches and logs live.
#include <string>

namespace kelvo {

/// The data folder: `cliOverride` (the --data-dir value) when not empty, else
/// $XDG_DATA_HOME/kelvo (when absolute), else $HOME/.local/share/kelvo. Creates the folder; a
/// folder that cannot be made gets an error line and is returned anyway (saving then falls back
/// to memory).
std::string ResolveDataDir(const std::string& cliOverride);

}  // namespace kelvo
