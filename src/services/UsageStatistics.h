#pragma once
// The game's side of the usage statistics: which folder they go to, the player's answer to the
// consent question and the anonymous id, all kept in the saved progress.
#include <string>

namespace kelvo {

/// Opens the statistics in `dataDir` (empty: kept nowhere), makes the anonymous id on the first
/// run (from system entropy) and applies a consent answer given on an earlier run.
void StartUsageStatistics(const std::string& dataDir);
/// Whether the consent question has been answered ("googleconsent" is stored).
bool IsConsentAnswered();
/// The player's answer: stores "googleconsent" = 1 and "AnalyticsConsent", then writes (yes) or
/// drops (no) the events held until now.
void AnswerConsent(bool keepStatistics);

}  // namespace kelvo
