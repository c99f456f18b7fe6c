#pragma once
// The Halloween mode's kill reward, paid by its enemy archers and its boss: one draw from 0 to 99
// picks coins, a heal item or a shield item, each paid only while the day's counter allows.
namespace kelvo {

class StickMan;

enum class HalloweenRewardKind { Coins, Heal, Shield };

struct HalloweenReward {
    HalloweenRewardKind kind = HalloweenRewardKind::Coins;
    /// Coins of a coin reward; 0 for an item.
    int coins = 0;
};

/// What a draw pays. A wave archer adds a fifth of its coins (rounded down); the boss does not.
HalloweenReward HalloweenRewardFor(int draw, bool isWaveArcher);

/// Draws and pays a kill's reward from `from`: flying coins counted into the day's coins while
/// they are below their cap, or an item thrown toward its button while its counter allows.
void PayHalloweenReward(StickMan& from, bool isWaveArcher);
/// Pays what `draw` (0 to 99) gives, as above.
void PayHalloweenRewardFor(StickMan& from, int draw, bool isWaveArcher);

}  // namespace kelvo
