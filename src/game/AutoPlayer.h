#pragma once
// AutoPlayer: the built-in player of `--autoplay`. It plays the player's fighter the way a person
// does, only through touches injected into the input queue: it waits a moment, picks a living
// opponent, works out the pull that should hit it, puts a finger down, drags over several frames
// (correcting as the bow comes round, like a person looking along the arrow) and lets go; when
// the barrier stands in the way of the usual arc it lobs over it instead. Its
// aim carries a person-sized error, so it misses too and sometimes loses. It taps the heal
// button when it is low, and on the menus it taps the button that plays on.
//
//   AutoPlayer autoplay;
//   for (;;) { autoplay.BeforeFrame(); engine.Frame(dt); }
//
// Every draw comes from the game's seeded random source, so a seeded run plays the same match.
#include <cstdint>
#include <string>
#include <vector>

#include "game/AutoPlayerTwoPlayers.h"
#include "game/AutoShopper.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace kelvo {

class BowScript;
class Node;
class StickMan;

class GiftNoel;
class DailyBonusManager;
class UIManager;

/// A mode the built-in player takes in its turn: its name on the command line and the main
/// menu's button that opens it. A new mode joins the rotation with a row in AutoPlayer::Modes.
struct AutoPlayMode {
    const char* name;
    const char* menuButton;
};

class AutoPlayer {
public:
    /// The rotation, in order; campaign first.
    static const std::vector<AutoPlayMode>& Modes();
    /// The modes `--autoplay=MODE` accepts; those not in the game yet play the campaign.
    static const std::vector<std::string>& AcceptedModes();
    /// Game seconds the player spends in one mode before it goes on to the next.
    static constexpr float kModeSeconds = 180;

    /// Plays every mode in turn, or only `mode` (a name of Modes()).
    explicit AutoPlayer(const std::string& mode = "");
    /// The mode now played.
    const char* CurrentMode() const { return Modes()[size_t(modeIndex_)].name; }

    /// Buttons that move the game on, pressed whenever one is shown, first match first:
    /// the result panels' next and replay, then the main menu's campaign button.
    static const std::vector<std::string>& PlayOnButtons();

    /// One frame of the player: queues this frame's touches. Call before each engine frame.
    void BeforeFrame();

    /// Shots let go so far, and taps on buttons.
    int ShotsReleased() const { return shots_; }
    int ButtonsTapped() const { return taps_; }
    /// Two-player matches started, and revive offers met.
    int TwoPlayerMatches() const { return twoPlayerMatches_; }
    int ReviveOffers() const { return reviveOffers_; }
    /// Times the game was put in the background and brought back.
    int TripsAway() const { return trips_; }

    /// Standard deviation of the aiming error at the target, world units (a torso is about
    /// 1.6 units tall, a head 0.7).
    static constexpr float kAimError = 0.55f;
    /// Seconds a person takes to react before a draw, and to find a button on a new panel.
    static constexpr float kReactLow = 0.35f;
    static constexpr float kReactHigh = 1.1f;
    /// Seconds a person looks at a panel that has just come up before pressing on.
    static constexpr float kReadLow = 0.8f;
    static constexpr float kReadHigh = 1.6f;
    /// Health share under which the heal button is tapped.
    static constexpr float kHealBelow = 0.4f;

    /// Its use of the stores between matches.
    const AutoShopper& Shopper() const { return shopper_; }

private:
    // The two people of a two-player match aim the way this player does.
    friend class AutoPlayerTwoPlayers;
    friend class AutoPlayerOnline;
    friend class AutoShopper;

    enum class Phase { Waiting, Drawing, Holding, Tapping };

    /// The player's fighter when it can shoot now, else null.
    static StickMan* ReadyPlayer();
    /// The opponent to shoot at: the nearest living one.
    /// The heal-item tutorial's card is up: the match waits for the heal button.
    static bool HealCardShown();
    static bool PlayerHurt();
    /// The button is the topmost thing under its own centre.
    static bool OnTop(const Node& button);
    static StickMan* PickTarget(const StickMan& player);
    /// Where on `target` the shot should land, the aiming error included.
    static Vec2 AimPoint(const StickMan& target, Vec2 error);
    /// The button of `names` shown and pressable now, or null.
    static Node* ShownButton(const std::vector<std::string>& names);
    /// Physics steps of flight for a shot from `from` onto `aim`: the usual timing, or a longer
    /// (higher) one when the barrier stands in the way of the usual arc and a higher one clears
    /// it, as a person lobs over it after a shot or two into it.
    static int FlightSteps(const BowScript& bow, Vec2 from, Vec2 aim);
    /// The arc of `steps` steps from `from` onto `aim` passes nothing on `layerMask` before it
    /// comes down near the aim.
    static bool ArcIsClear(const BowScript& bow, Vec2 from, Vec2 aim, int steps,
                           uint32_t layerMask);
    static Vec2 ScreenOf(Vec2 world);
    static Vec2 ScreenCentreOf(const Node& uiNode);
    static float Normal();

    void StartDraw(StickMan& player);
    void ContinueDraw(StickMan& player);
    /// One frame of the pull onto `aim`, and the release at its end.
    void AimAndPull(StickMan& player, BowScript& bow, Vec2 aim);
    void StartTap(Node& button);
    void Wait(float low, float high);
    bool WantsHeal(const StickMan& player) const;
    void Tick(float dt);

    /// Side trips through the other panels (AutoPlayerErrands.cpp): what a win or a loss that
    /// has just come up adds, the next errand's button when it is shown and on top, and the
    /// step on after it was tapped.
    void QueueErrands();
    Node* ErrandButton();
    void ErrandTapped();
    /// The shown node whose own and parents' names end in `path` ("panel/card/button") and
    /// that a touch at its centre reaches.
    static Node* ShownPath(const std::string& path);

    Phase phase_ = Phase::Waiting;
    float waitLeft_ = 0.5f;
    int frame_ = 0;
    int frames_ = 0;
    Vec2 touchStart_;
    Vec2 aimError_;
    float forceError_ = 1;
    /// Flight steps of the shot being drawn (see FlightSteps).
    int flightSteps_ = 0;
    Handle<StickMan> target_;
    /// The play-on button last seen, waited on before it is pressed.
    Handle<Node> seenButton_;
    /// Seconds the heal-item card has been up, and how long a person waits on it unhurt.
    float cardSeconds_ = 0;
    static constexpr float kCardPatience = 6.0f;
    /// Length of the frame just played.
    float frameSeconds_ = 1.0f / 60.0f;
    /// Seconds before the heal button may be tapped again.
    float healCooldown_ = 0;
    int shots_ = 0;
    int taps_ = 0;

    // The network popups and trips to the background (AutoPlayerNetwork.cpp).
    /// Taps Retry on the no-network popup, then close; true while the popup is up.
    bool UseNetworkPopup();
    /// Now and then the game is put away for a while and brought back; true when it was.
    bool LeaveForAWhile();
    bool retriedNetwork_ = false;
    float playSinceTrip_ = 0;
    int trips_ = 0;

    // The services' screens (AutoPlayerServices.cpp).
    /// Answers the consent question with yes once it is read; true while it is up.
    bool AnswerConsent();
    /// Sits through a reward break, or closes it early by a seeded draw; true while one shows.
    bool WatchBreak();
    enum class BreakPlan { None, Watch, GiveUp };
    /// Share of reward breaks given up early, and after how long.
    static constexpr float kGiveUpBreakShare = 0.15f;
    bool consentSeen_ = false;
    BreakPlan breakPlan_ = BreakPlan::None;
    float breakSeconds_ = 0;
    float giveUpAfter_ = 0;

    /// Button paths still to tap, next first, and how long the next has been waited for.
    std::vector<std::string> errands_;
    float errandSeconds_ = 0;
    static constexpr float kErrandPatience = 8.0f;
    int wins_ = 0;
    bool winShown_ = false;
    bool loseShown_ = false;
    bool sharedOnce_ = false;
    /// The tap under way is an errand's.
    bool tappingErrand_ = false;
    AutoShopper shopper_;

    /// The rotation: the mode played, for how long, whether it is time to leave it.
    int modeIndex_ = 0;
    bool onlyOne_ = false;
    float modeSeconds_ = 0;
    bool leaving_ = false;
    /// The gift phase now running has been paused once.
    bool pausedGifts_ = false;
    /// The gift being shot at in a gift phase.
    Handle<GiftNoel> gift_;
    // The reward panels (AutoPlayerRewards.cpp): the button to press on them now, or null;
    // `busy` when one is up and the player waits on it (a reward break, a black list's stamps).
    Node* RewardButton(bool& busy);
    void RewardTapped(Node& button);
    static Node* Pressable(Node* n);
    Node* CompletionPanelButton(UIManager& ui);
    Node* MissionPanelButton(DailyBonusManager& daily);
    Node* VideoBonusButton(UIManager& ui);
    Node* MenuRewardButton(UIManager& ui, DailyBonusManager* daily);
    /// When (unscaled game seconds) each menu button may be used again.
    double nextMissions_ = 0;
    double nextVideoBonus_ = 0;
    double nextBlackList_ = 150;  // a first look at the black list after a while
    float missionPanelSeconds_ = 0;
    std::vector<int> missionTabsSeen_;
    /// Per completion panel: the free refresh and the spin again taken; the trade's answer and
    /// the reward panel's (1 yes / Equip, 0 no, -1 not drawn yet).
    bool refreshedWheel_ = false;
    bool spunAgain_ = false;
    int tradeChoice_ = -1;
    int rewardChoice_ = -1;

    /// The buttons to press now, by what the game shows.
    std::vector<std::string> WantedButtons();
    static GiftNoel* PickGift(const StickMan& player);
    /// The Halloween mode (AutoPlayerHalloween.cpp): the buttons its panels want now (true when
    /// one of them is up), and whether a draw goes for a gift rather than an opponent.
    bool HalloweenButtons(std::vector<std::string>& names);
    static bool ShootsGiftNow();
    /// The Halloween end panel's answer, drawn once per panel: replay (now and then) or home.
    bool halloweenEndShown_ = false;
    bool halloweenReplay_ = false;
    Vec2 GiftAim(const GiftNoel& gift) const;

    // The two people of a two-player match, each with a finger of their own.
    AutoPlayerTwoPlayers twoPlayers_;
    bool inTwoPlayers_ = false;
    int twoPlayerMatches_ = 0;
    /// Follows the two-player match: true while one runs (its people then play it).
    bool TwoPlayersPlay();

    // The answers to the revive offer, in turn (AutoPlayerRevive.cpp).
    /// The button to press on the open revive offer, or null while the answer waits (the
    /// decline not shown yet, the time let run out).
    Node* ReviveAnswer();
    /// The button `name` under `panel`, shown, pressable and on top; else null.
    static Node* ShownIn(const Handle<Node>& panel, const char* name);
    int reviveOffers_ = 0;
    bool reviveOpen_ = false;
    int reviveAnswer_ = 0;
    bool reviveVideoTried_ = false;
};

}  // namespace kelvo
