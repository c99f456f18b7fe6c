#pragma once
// Names and ids that reach the board come from players, so each is cleaned before it is stored,
// sent or shown: a name is one line of printable text of at most 20 characters; a social id and
// a country code are plain ASCII words.
#include <string>

namespace kelvo {

/// Longest name on the board, in characters.
inline constexpr int kMaxNameChars = 20;

/// Tabs and line breaks become spaces; other control characters and bytes that are not UTF-8
/// are dropped; runs of spaces become one; the ends are trimmed; then the name is cut to 20
/// characters, never inside one.
std::string CleanName(const std::string& raw);
/// The id when it is only ASCII letters, digits, "-" and "_" (at most 64), else empty.
std::string SafeSocialId(const std::string& raw);
/// Number of characters (code points) in valid UTF-8.
int CountChars(const std::string& utf8);

}  // namespace kelvo
