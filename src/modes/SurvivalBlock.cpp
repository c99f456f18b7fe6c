/*
 * Turns a stage number into its place in a block of five opponents, reads and writes the entry
 * texts, and works out the strip's opening slot. Draw builds its texts with Text, and IsValid
 * accepts only what Parse can read back. The functions keep no state of their own, so callers hold
 * and save the block.
 */
#include "modes/SurvivalBlock.h"

#include <charconv>

#include "combat/GamePlayProcess.h"

namespace kelvo::SurvivalBlock {

// The last stage of a block divides evenly and takes the end place: stage 16 gives 0, stage 20
// gives 4.
int EntryIndex(int stage) {
    const int r = stage % kSize;
    return r == 0 ? kSize - 1 : r - 1;
}

int FirstStageOfBlock(int stage) {
    return ((stage - 1) / kSize) * kSize + 1;
}

namespace {

// An empty span or leftover characters fail, so "7-12-" and "7-12-16x" are not entries.
bool ReadInt(const std::string& text, size_t from, size_t to, int& out) {
    if (from >= to) return false;
    const char* first = text.data() + from;
    const char* last = text.data() + to;
    auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && end == last;
}

}  // namespace

std::optional<Entry> Parse(const std::string& text) {
    const size_t a = text.find('-');
    if (a == std::string::npos) return std::nullopt;
    const size_t b = text.find('-', a + 1);
    if (b == std::string::npos) return std::nullopt;
    Entry e;
    int stage = 0;
    if (!ReadInt(text, 0, a, e.outfit) || !ReadInt(text, a + 1, b, e.bow) ||
        !ReadInt(text, b + 1, text.size(), stage))
        return std::nullopt;
    if (e.outfit < 0 || e.outfit >= kOutfits || e.bow < 0 || e.bow >= kBows) return std::nullopt;
    return e;
}

std::string Text(const Entry& e, int stage) {
    return std::to_string(e.outfit) + "-" + std::to_string(e.bow) + "-" + std::to_string(stage);
}

std::vector<std::string> Draw(int firstStage) {
    std::vector<int> outfits(kOutfits), bows(kBows);
    for (int i = 0; i < kOutfits; ++i) outfits[size_t(i)] = i;
    for (int i = 0; i < kBows; ++i) bows[size_t(i)] = i;
    // Shuffling each pool and taking its first five is what keeps a block free of repeats.
    GamePlayProcess::Shuffle(outfits);
    GamePlayProcess::Shuffle(bows);
    std::vector<std::string> block;
    for (int i = 0; i < kSize; ++i)
        block.push_back(Text({outfits[size_t(i)], bows[size_t(i)]}, firstStage + i));
    return block;
}

bool IsValid(const std::vector<std::string>& block) {
    if (block.size() != size_t(kSize)) return false;
    for (const std::string& e : block)
        if (!Parse(e)) return false;
    return true;
}

int OpeningSlot(int stage, bool hasBlock, int isPass) {
    if (stage <= 1 && !hasBlock) return -1;
    // Past stage 5, slot 0 is left for the previous block's last opponent, so stage 6 stands in
    // slot 1 and stage 10 in slot 5.
    const int slot = stage <= 1 ? 0 : stage <= kSize ? stage - 1 : (stage % kSize == 0 ? kSize : stage % kSize);
    // A stage still to be revealed opens one slot early, and the reveal's slide reaches it.
    return isPass == 1 ? slot - 1 : slot;
}

}  // namespace kelvo::SurvivalBlock
