#pragma once
// Where the saved progress, caches and logs live.
#include <string>

namespace kelvo {

/// The data folder: `cliOverride` (the --data-dir value) when not empty, else
/// $XDG_DATA_HOME/kelvo (when absolute), else $HOME/.local/share/kelvo. Creates the folder; a
/// folder that cannot be made gets an error line and is returned anyway (saving then falls back
/// to memory).
std::string ResolveDataDir(const std::string& cliOverride);

/// The cache folder for files the game may lose (a screenshot to share): `cliDataDir`/cache when
/// a data folder was given, else $XDG_CACHE_HOME/kelvo (when absolute), else
/// $HOME/.cache/kelvo. Only chosen, not created.
std::string ResolveCacheDir(const std::string& cliDataDir);

/// The cache folder of this run (set once at start; tests set their own). Until set: the
/// system's temporary folder.
void SetCacheDir(const std::string& dir);
/// Creates the folder when missing; an error line when it cannot be made.
std::string CacheDir();

}  // namespace kelvo
