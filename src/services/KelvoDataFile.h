#pragma once
// The leaderboard's cache file, KelvoData.fun: a binary serialisation stream holding one string,
// the JSON of both boards' snapshots. Other tools read this file, so its bytes are fixed:
//   header   00 | 01000000 | FFFFFFFF | 01000000 | 00000000   (root id 1, header id -1, v1.0)
//   string   06 | 01000000 | length in 7-bit groups, low first | UTF-8 JSON
//   end      0B
// The JSON is {"LeaderBoardCampain":"...","LeaderBoardSurvival":"..."}, compact, in that order.
#include <optional>
#include <string>

#include "services/LeaderboardTypes.h"

namespace kelvo {

/// The file's bytes for a record.
std::string EncodeKelvoData(const CharacterData& data);
/// The record in `bytes`, or nothing with `error` saying why (short, bad length, bad UTF-8 or
/// JSON, wrong records, bytes after the end).
std::optional<CharacterData> DecodeKelvoData(const std::string& bytes, std::string* error);

/// Reads the file; nothing when it is missing (quietly) or unreadable (with an error line).
std::optional<CharacterData> LoadKelvoDataFile(const std::string& path);
/// Writes the file through a temporary file and a rename, so a crash never leaves half a file.
bool SaveKelvoDataFile(const std::string& path, const CharacterData& data);

/// The 7-bit length prefix of `length`.
std::string EncodeLength7Bit(size_t length);
/// True when `text` is valid UTF-8.
bool IsValidUtf8(const std::string& text);

}  // namespace kelvo
