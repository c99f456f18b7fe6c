#pragma once
// UIManager: the panels of the game scene. For now it holds what the fighters and the UI effects
// need from it: the canvas that texts and health bars hang on, the two item buttons' count
// labels, the coin counter, and the gold gift panel. Every change of the coin balance goes
// through its coin counter routine, EffectCoinMoneyPanel, which is also where the balance is
// stored.
#include <deque>
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace kelvo {

class ParticleSystem;
class Text;

class UIManager : public Component {
public:
    /// Seconds between two steps of the coin counter's count.
    static constexpr float kCoinCountStep = 0.025f;

    /// The single instance, set by the first one that wakes.
    static inline UIManager* instance = nullptr;

    /// The UI canvas node: parent of damage numbers, banners and health bars.
    Handle<Node> canvas;
    /// Count labels of the heal and shield buttons of the match screen.
    Handle<Text> healTxtModeCampainPanel;
    Handle<Text> shieldTxtModeCampainPanel;
    /// The coin counter's place on screen, where flying coins land.
    Handle<Node> goldMainPanel;
    /// The coin counter's label.
    Handle<Text> goldTxtMainPanel;
    /// Sparkles at the coin counter when coins arrive.
    Handle<ParticleSystem> goldEffectMainPanel;
    /// The gold gift panel: it announces a coin reward and credits it when its animation ends.
    Handle<Node> EffectGoldGiftPanel;
    /// Its label, "+" followed by the amount: the only carrier of the amount.
    Handle<Text> goldAddEffectGoldGift;
    /// Its sparkles.
    Handle<ParticleSystem> effectGoldGoldGift;
    /// The reward wheel of the black list is turning; panels must not close under it.
    bool isRandomGift = false;

    // ---- Shared by the menu and the match screens (each defined in the file named).
    /// The main menu and its background; the in-game background; the coin counter shown over
    /// every screen.
    Handle<Node> mainPanel;
    Handle<Node> bgMainPanel;
    Handle<Node> bgInGame;
    Handle<Node> goldPanel;
    /// Holder of the two item buttons of the match screen, and where it stood at start.
    Handle<Node> item;
    Vec3 startPosItem;
    /// The notice popup (a refused permission, a panel that is not in the game yet).
    Handle<Node> notice;

    /// Menu: refreshes the progress bars and badges of the main menu (UIManagerMenu.cpp).
    void OnHome();
    /// Menu: shows the background of `rdBG`, drawing a new one first when asked.
    void ChangeBGInGame(bool isRandomBG);
    /// Menu: the level and best-score labels of the main menu.
    void SetLevelTxtMainPanel();
    void SetBestScoreTxtMainPanel();
    /// Menu: opens the rate panel.
    void OpenRatePanel();
    /// Menu: announces outfits that became unlocked (the outfit store's work; nothing to
    /// announce until it is in the game).
    void UpdateListOutfitUnlockeds();
    /// Menu: restarts the background music when the music setting is on.
    void RestartMusic();
    /// Menu: the notice popup with a text in the current language.
    void ShowNotice(const std::string& text);

    /// Match: prepares the campaign HUD at the start of a match (UIManagerMatch.cpp).
    void OnStartModeCampain();
    /// Match: writes the HUD score.
    void SetScoreTxtModeCampain(int score);
    /// Match: progress toward the boss.
    void SetProgressBarLevel(float expEnough);
    /// Match: adds points to the score with the counting effect.
    void RunEffectScoreModeCampain(int coinAdd);
    /// Match: the boss banner on and off.
    void OnBossStartAppear();
    void OnBossEndAppear();
    /// Result: the result panels (UIManagerResult.cpp).
    void OnLoseGameModeCampain();
    void OnWinGameModeCampain(bool isCheckMission);
    /// Result: swaps the two-player score labels when the control side changes.
    void ConvertScoreTxtMode2PlayerFollowControl();
    // ---- end of shared

    // ---- Menu screens (UIManagerMenu*.cpp): start-up, main menu, OnHome, gift, settings,
    // rate panel, notice, backgrounds.
    // ---- end of menu screens

    // ---- Match screens (UIManagerMatch*.cpp): campaign HUD, score, level, progress bar, item
    // buttons, boss banner and boss health bar, tutorial hand.
    // ---- end of match screens

    // ---- Result screens (UIManagerResult*.cpp): win and lose panels, two-player HUD and its
    // end panel.
    // ---- end of result screens

    void Awake() override;
    void OnDestroy() override;

    /// Shows the heal count on its button (empty when there is none).
    void SetHealTxtModeCampain();
    /// Shows the shield count on its button (empty when there is none).
    void SetShieldTxtModeCampain();
    /// Writes a coin amount into the coin counter.
    void SetGoldTxtMainPanel(int gold);

    /// Credits (positive) or spends (negative) coins. The balance, and for gains the total ever
    /// earned, change and are stored at once; the counter then counts from the old balance to
    /// the new one in steps of 0.025 s, a coin sound each step. `isSound` is not used.
    Routine EffectCoinMoneyPanel(int coinAdd, bool isSound);
    /// Starts EffectCoinMoneyPanel.
    void RunEffectGold(int goldAdded, bool isSound);

    /// Announces a coin reward on the gold gift panel: label "+" and the amount, the gift
    /// sound, the panel and its sparkles. The panel credits the amount when its animation ends.
    /// A reward that comes while the panel is playing waits for it and is announced next.
    void OnStartEffectGoldGiftPanel(int gold);
    /// Called by the panel once it has credited its amount and closed: the next waiting reward
    /// is announced.
    void OnEndEffectGoldGiftPanel();
    /// Rewards waiting for the gold gift panel.
    int PendingGoldGifts() const { return int(pendingGoldGifts_.size()); }

private:
    void ShowGoldGift(int gold);
    void PlayCoinSound() const;

    std::deque<int> pendingGoldGifts_;
};

}  // namespace kelvo
