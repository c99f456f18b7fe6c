#pragma once
// The words and settings of the online duel (content/settings/online.json): the lobby's and the
// duel's texts in the saved language, the port a host listens on by default, and what two
// copies of the game compare before they duel.
#include <cstdint>
#include <string>

#include "modes/OnlineProtocol.h"

namespace kelvo {

/// The text under `key` in the saved language, else in English, else the key itself (logged).
std::string OnlineText(const std::string& key);
/// Why the other side refused, in plain words.
std::string RefuseText(OnlineRefuse::Reason reason);
/// A failure of the link (its English words) in the saved language.
std::string LinkFailureText(const std::string& reason);
/// `text` with the first `field` ("{address}") replaced by `value`.
std::string Filled(std::string text, const std::string& field, const std::string& value);
/// The port a host listens on unless the player chose another (the content's "defaultPort").
uint16_t OnlineDefaultPort();
/// A hash of every file of the game's content, so two copies that would play different
/// fields refuse each other. Worked out once per run.
uint64_t OnlineContentHash();
/// The game's version, as the handshake compares it.
std::string OnlineGameVersion();

}  // namespace kelvo
