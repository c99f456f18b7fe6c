#pragma once
// Moving a save file the game cannot read out of the way, so the player's bytes are kept for
// recovery while the game starts over with a fresh file.
#include <optional>
#include <string>

namespace kelvo {

/// Renames `path` (with its -wal, -shm and -journal companions) to PATH.damaged-YYYYMMDD-HHMMSS
/// (local time), adding -2, -3... when that name is taken, so nothing is ever overwritten.
/// Returns the new name, or nothing with `why` filled in when the file (or a companion) could
/// not be moved; then no fresh file should be started under the old name.
std::optional<std::string> MoveDamagedFileAside(const std::string& path, std::string* why);

}  // namespace kelvo
