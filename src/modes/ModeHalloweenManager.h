#pragma once
// ModeHalloweenManager: the Halloween mode. A timed match on the dusk field: the player stands
// alone, weak archers and now and then the Halloween boss appear at free spots of the other side
// (never more than three at once), gifts rise across the screen, and every kill or bonus gift
// pays into the day's counters of coins, heal and shield items (each capped per day). The match
// ends when the clock runs out or the player falls; the end panel shows the day's totals and
// offers a video, a replay and the way home. The menu's Halloween button opens its notice first.
#include <string>
#include <vector>

#include "combat/ItemEffect.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/content/FieldReader.h"
#include "platform/content/Template.h"

namespace kelvo {

class BowScript;
class Button;
class Text;

class ModeHalloweenManager : public Component {
public:
    static inline ModeHalloweenManager* instance = nullptr;

    /// Most coins the mode pays in a day ("Goldhalloween").
    static constexpr int kGoldCap = 1000;
    /// Most heal and most shield items it pays in a day.
    static constexpr int kItemCap = 10;
    /// Opponents the spawner keeps on the field at most.
    static constexpr int kMaxAlive = 3;
    /// Seconds between two spawner checks, and between two gifts.
    static constexpr float kSpawnEvery = 3.0f;
    static constexpr float kGiftEvery = 1.0f;
    /// Free spots: the area of the opponents' side, the clear circle around a spot, the tries.
    static constexpr float kSpotMinX = 6.0f;
    static constexpr float kSpotRightMargin = 5.5f;
    static constexpr float kSpotMinY = -6.31f;
    static constexpr float kSpotMaxY = 8.53f;
    static constexpr float kSpotRadius = 7.5f;
    static constexpr int kSpotTries = 1000;
    /// Room an opponent needs above its hips (head, helmet and health bar) to stand whole on
    /// screen.
    static constexpr float kHeadroom = 4.2f;
    /// Health of the mode's archers and boss, and the archers' arrow damage.
    static constexpr float kEnemyHp = 3.0f;
    static constexpr float kEnemyDamage = 0.2f;
    static constexpr float kBossHp = 6.0f;
    /// The boss draws its bow from 0 to 28 and its outfit from 0 to 17.
    static constexpr int kBossBows = 29;
    static constexpr int kBossOutfits = 18;
    /// The index of the dusk picture in GameController's backgrounds and clouds.
    static constexpr int kDuskBackground = 3;

    /// A match runs.
    bool isRun = false;
    /// Parent of the gifts and their bursts.
    Handle<Node> poolGift;
    /// The gift area: x between the two points; gifts start at minX's height and rise to maxX's.
    Handle<Node> minX;
    Handle<Node> maxX;
    /// The gifts to draw from, bonus and not.
    std::vector<TemplatePtr> gifts;
    /// The gift stream stops while this is true.
    bool isCountGiftFall = false;
    /// Match length, minutes.
    float timeModeHalloween = 1;
    /// Seconds of the running match.
    float timePlayCurModeHalloween = 0;
    Handle<Text> timeModeSurvivalTxt;
    /// The match HUD, the end panel, the notice panel and the pause panel.
    Handle<Node> panelHalloween;
    Handle<Node> panelEndHalloween;
    Handle<Node> panelNoticeHalloween;
    Handle<Node> panelPauseHalloween;
    /// The campaign HUD's score bar, hidden under the mode's own top bar while a match runs
    /// (the rest of that HUD, the item buttons and the pull line, serves this mode too).
    Handle<Node> campaignTop;
    /// The end panel's video-for-coins button.
    Handle<Node> watchAds;
    /// The day's totals on the end panel and their completion marks.
    Handle<Text> goldTxt, healTxt, shieldTxt;
    Handle<Node> completeGoldTxt, completeHealTxt, completeShieldTxt;
    /// The flying heal and shield items (each an ItemEffect) and the boss.
    TemplatePtr prefabHealItemEffect;
    TemplatePtr prefabShieldItemEffect;
    TemplatePtr prefabBossHalloween;
    /// Opponents alive: raised at each spawn, lowered by each death.
    int countEnemy = 0;
    /// Layers that make a spot occupied.
    int layerOverlap = 1 << 8;
    /// The controls: the menu's button, the notice's play and close, the HUD's pause, the pause
    /// panel's resume and menu, the end panel's video, replay and home.
    Handle<Button> menuButton, playButton, closeNoticeButton, pauseButton, resumeButton,
        pauseMenuButton, watchAdsButton, replayButton, homeButton;

    /// Adds `gold` to the day's coins, never past the cap.
    void AddGold(int gold);
    /// One more heal item earned today, never past the cap.
    void AddHeal();
    /// One more shield item earned today, never past the cap.
    void AddShield();
    /// Throws an item of `type` from `position` toward its button on the match screen.
    void SpawnItemEffect(TypeItemEffect type, Vec3 position);

    /// The menu's button: the notice panel.
    void ShowNoticeHalloween();
    /// Starts a match (the notice's play and the replay).
    void OnStart();
    /// Ends the match, once: the clock ran out or the player fell.
    void OnEnd();
    /// Places an archer (false when no spot is free).
    bool SpawnEnemy();
    /// Places the boss (false when no spot is free).
    bool SpawnBoss();
    /// A free spot of the opponents' side, in the normal layout (x > 0); false after every try
    /// failed.
    bool RandomPositionEnemy(Vec2& spot) const;
    /// The arrow damage of a boss with this bow: three arrows 0.2, two 1/3, one 0.5.
    static float BossDamageOfBow(const BowScript& bow);
    /// The end panel's total: "<color=red>998</color>/<color=green>1000</color>", green once
    /// the cap is reached.
    static std::string TotalText(int value, int cap);

    void PressedAdsBtnHalloweenWinGameModeCampain();
    void PressedResumeHalloween();
    void PressedHomeHalloween();
    void PressedCloseNoticeHalloween();
    void PressedPauseHalloween();
    void PressedResumePauseHalloween();
    void PressedMenuPauseHalloween();

    /// Seconds the clock shows now.
    int SecondsLeft() const { return secondsLeft_; }

    static void ReadFields(FieldReader& r, ModeHalloweenManager& m);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine GiftStream();
    Routine Clock();
    Routine Spawner();
    void SpawnGift();
    void ShowClock();
    void StopMatch();
    void ClearField();
    void GoHome();
    void ShowDusk();
    void WriteTotals();
    float TopOfField() const;

    RoutineId stream_ = 0;
    RoutineId clock_ = 0;
    RoutineId spawner_ = 0;
    int secondsLeft_ = 0;
};

}  // namespace kelvo
