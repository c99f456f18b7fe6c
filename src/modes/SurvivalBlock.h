#pragma once
// The survival chain's blocks of five opponents. An entry is "outfit-bow-stage" (7-12-16: outfit
// 7 with bow 12, drawn for stage 16); only the first two numbers are read back. The rules of
// where the strip stands for a stage live here too, apart from any screen, so the chain can be
// checked on its own.
#include <optional>
#include <string>
#include <vector>

namespace kelvo::SurvivalBlock {

inline constexpr int kSize = 5;
/// Outfits 0 to 17 and store bows 0 to 29 are drawn for the opponents.
inline constexpr int kOutfits = 18;
inline constexpr int kBows = 30;
/// The strip's six slots and its fixed step between them, reference units.
inline constexpr int kSlots = 6;
inline constexpr float kSlotStep = 450;
/// Stages are held at this; beyond it the chain's arithmetic would overflow long before any
/// player gets there.
inline constexpr int kMaxStage = 1000000;

struct Entry {
    int outfit = 0;
    int bow = 0;
};

/// The block entry of stage `stage`: (stage mod 5) - 1, or 4 when stage mod 5 is 0.
int EntryIndex(int stage);
/// The first stage of the block `stage` is in: 5 x ((stage - 1) / 5) + 1.
int FirstStageOfBlock(int stage);
/// Reads an entry; empty when it is not three whole numbers joined by "-" or names an outfit
/// or bow outside the drawn ranges.
std::optional<Entry> Parse(const std::string& text);
/// The entry text of an opponent drawn for `stage`.
std::string Text(const Entry& e, int stage);
/// Five entries for stages firstStage .. firstStage + 4, no two sharing an outfit or a bow.
std::vector<std::string> Draw(int firstStage);
/// A block that can be played: five entries that all read.
bool IsValid(const std::vector<std::string>& block);

/// The strip's slot when it opens on `stage`, before the slide: -1 ahead of a reveal.
/// `hasBlock` is whether a block was stored; `isPass` the stored "IsPassSurvival".
int OpeningSlot(int stage, bool hasBlock, int isPass);

}  // namespace kelvo::SurvivalBlock
