#pragma once
// UIManager: the panels of the game scene. For now it holds what the fighters and the UI effects
// need from it: the canvas that texts and health bars hang on, the two item buttons' count
// labels, the coin counter, and the gold gift panel. Every change of the coin balance goes
// through its coin counter routine, EffectCoinMoneyPanel, which is also where the balance is
// stored.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/content/Template.h"

namespace kelvo {

class AccessoryUI;
class BowUI;
class BowUIAnim;
class Button;
class Image;
class LineRenderer;
class ParticleSystem;
class ShapeRenderer;
class SkeletonGraphicAnimtion;
class SuperScrollUI;
class Text;

class UIManager : public Component {
public:
    /// Seconds between two steps of the coin counter's count.
    static constexpr float kCoinCountStep = 0.025f;

    /// The single instance, set by the first one that wakes.
    static inline UIManager* instance = nullptr;

    /// The UI canvas node: parent of damage numbers, banners and health bars.
    Handle<Node> canvas;
    /// Where the fighters' health bars and flying labels go: the canvas's bottom-most layer, so
    /// every panel (a revive offer, a result) covers them; the canvas itself when missing.
    Handle<Node> fieldLabels;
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
    /// Fill of the survival boss's health bar on the survival HUD.
    Handle<Image> healthBarBossSurvival;

    /// Match: stands the item holder on the player's side of the screen (`control` 0: left).
    static void PlaceItemHolder(Node* holder, int control);

    /// Menu: refreshes the progress bars and badges of the main menu (UIManagerMenu.cpp).
    void OnHome();
    /// Menu: shows the background of `rdBG`, drawing a new one first when asked.
    void ChangeBGInGame(bool isRandomBG);
    /// Shows background picture `index` and its clouds directly, leaving `rdBG` as it is (the
    /// Halloween dusk).
    void ShowBGInGame(int index);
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
    /// The free gift of the main menu: waiting for its time, or ready to be taken.
    enum class StateGift { Idle = 0, Open = 1 };

    /// Minutes between two free gifts; read from "TimeOfGift" when the object wakes.
    int timeGift = 5;
    /// Seconds left until the gift is ready.
    int timeGiftCur = 0;
    /// Freezes the gift clock (nothing in the game sets it).
    bool isGiftCollected = false;
    StateGift stateGift = StateGift::Idle;
    /// The gift animation has been set for the current state.
    bool isRunGiftAnim = false;
    /// Seconds gathered toward the next one-second tick of the gift clock.
    float curTimeGiftOnline = 0;
    /// Prize of the black-list wheel won last; -2 while none is chosen.
    int giftRewarded = -2;
    /// The gift animation now playing: "open" (ready) or "idle" (waiting).
    std::string giftAnimName;
    /// The background template the in-game background node is a copy of.
    std::string bgShownInGame;

    /// Owned bows, one entry per piece ("BowUnlocked"); locked store bows by id; owned and
    /// locked outfits; outfits newly reached, waiting to be announced.
    std::vector<int> bowUnlockeds;
    std::vector<int> bowlockeds;
    std::vector<int> outfitUnlockeds;
    std::vector<int> outfitLockeds;
    std::vector<int> newOutfits;
    /// The bosses of the current black-list cycle (bow id and outfit index per level), and the
    /// cycle being celebrated.
    std::vector<int> bowBlackLists;
    std::vector<int> outfitBlackLists;
    std::vector<int> oldBowBlackLists;
    std::vector<int> oldOutfitBlackLists;
    /// Coin price of the first upgrade of each outfit, by catalogue index (scene content).
    std::vector<int> costUpgradeOutfits;

    Handle<Node> settingPanel;
    Handle<Node> ratePanel;
    Handle<Text> levelTxtMainPanel;
    Handle<Text> bestScoreTxtMainPanel;
    Handle<Text> timeGiftTxt;
    /// The gift button's image (takes touches only while the gift is ready) and its figure.
    Handle<Image> giftMainPanel;
    Handle<Node> giftAnim;
    Handle<Image> progressBlackListMainPanel;
    Handle<Image> progressOutfitMainPanel;
    Handle<Image> progressBowStoreMainPanel;
    Handle<Node> noticeBowStore;
    Handle<Node> noticeOutfitStore;
    Handle<Node> watchAdsBonusIcon;
    Handle<Node> watchAdsBonusIconWinPanel;
    Handle<Node> watchAdsBonusIconLosePanel;
    /// The drifting clouds of the two rows, repainted with the background.
    std::vector<Handle<ShapeRenderer>> cloudImg1;
    std::vector<Handle<ShapeRenderer>> cloudImg2;
    Handle<Text> controlTxtSettingPanel;
    Handle<Text> languageTxtSettingPanel;
    /// Two objects each: index 1 is hidden and index 0 shown while the setting is 1.
    std::vector<Handle<Node>> soundSettingPanel;
    std::vector<Handle<Node>> musicSettingPanel;
    Handle<Text> fbTxtSettingPanel;
    Handle<Node> fbImgSettingPanel;
    Handle<Text> insTxtSettingPanel;
    Handle<Node> insImgSettingPanel;
    /// The rate panel's wording without and with a reward.
    Handle<Node> txtKoThuong;
    Handle<Node> txtCoThuong;
    /// The notice popup's message.
    Handle<Text> noticeTxt;
    /// Captions the menu writes itself, in the current language.
    Handle<Text> giftCaptionTxt;
    Handle<Text> termsTxtSettingPanel;
    Handle<Text> privacyTxtSettingPanel;
    Handle<Text> rateTitleTxt;
    Handle<Text> rateNowTxt;
    Handle<Text> laterTxt;
    Handle<Text> okNoticeTxt;
    Handle<Text> rankTxtMainPanel;

    /// The menu's buttons, wired to their handlers at start.
    Handle<Button> campaignButton;
    Handle<Button> mode2PlayerButton;
    Handle<Button> survivalButton;
    Handle<Button> onlineButton;
    Handle<Button> rankButton;
    Handle<Button> settingButton;
    Handle<Button> giftButton;
    Handle<Button> blackListButton;
    Handle<Button> outfitButton;
    Handle<Button> bowStoreButton;
    Handle<Button> watchAdsBonusButton;
    Handle<Button> otherGameButton;
    Handle<Button> backButtonSettingPanel;
    Handle<Button> controlButtonSettingPanel;
    Handle<Button> soundButtonSettingPanel;
    Handle<Button> musicButtonSettingPanel;
    Handle<Button> languageLeftButtonSettingPanel;
    Handle<Button> languageRightButtonSettingPanel;
    Handle<Button> fbButtonSettingPanel;
    Handle<Button> insButtonSettingPanel;
    Handle<Button> ytButtonSettingPanel;
    Handle<Button> termsButtonSettingPanel;
    Handle<Button> privacyButtonSettingPanel;
    Handle<Button> rateNowButton;
    Handle<Button> laterButton;
    Handle<Button> okNoticeButton;

    /// Coins of a rating when rating pays, and of each of the two social pages' first visit.
    static constexpr int kCoinsForRate = 1000;
    static constexpr int kCoinsForSocialPage = 100;

    /// The scene opens on the main menu; the sandbox scenes, which borrow the canvas, do not.
    bool openMenuOnStart = true;

    /// The start-up steps of the scene, then the main menu (UIManager's Start).
    void StartMenu();
    /// Builds a new black-list cycle from the current level.
    void RandomBlackList();
    /// Rebuilds `bowlockeds`: the store bows of which no piece is owned.
    void UpdateBowLockeds();
    /// Whether some owned outfit's next upgrade costs less than the coins held.
    bool SetNoticeOutfitStorePanel();
    /// Whether some store bow has the pieces for its next upgrade.
    bool SetNoticeBowStorePanel();
    /// Shows the main menu (with its background) and nothing of a match.
    void ShowMainMenu();
    /// The notice popup saying the panel is not in the game yet.
    void ShowComingSoon();

    void PressedModeCampainBtnMainPanel();
    void PressedMode2PlayerBtnMainPanel();
    void PressedModeSurvivalBtnMainPanel();
    void PressedModeOnlineBtnMainPanel();
    void PressedRankBtn();
    void PressedSettingBtnMainPanel();
    void PressedGiftBtnMainPanel();
    void PressedBlackListBtnMainPanel();
    void PressedOutFitBtnMainPanel();
    void PressedBowStoreBtnMainPanel();
    void PressedWatchAdsBonusMainPanel();
    void PressedIconVorlanMainPanel();
    void PressedOkNotice();

    /// One tick of the gift clock: "TimeGift" grows by a second, and the button follows while
    /// the menu is shown.
    void SetTimeGiftText();
    /// The gift ready (true: takes touches, "open" animation) or waiting ("idle").
    void SetGiftBtnMainPanel(bool isActive);
    /// The label of the gift clock for `seconds` left ("04 05", "10 00").
    static std::string TimeTextGift(int seconds);
    /// Minutes of the wait after a gift taken at the end of a wait of `minutes`.
    static int NextTimeGift(int minutes);

    void PressedBackBtnSettingPanel();
    void PressedControlBtnSettingPanel();
    void PressedSoundBtnSettingPanel();
    void PressedMusicBtnSettingPanel();
    void PressedLanguageBtnSettingPanel(bool isLeft);
    void PressedFBBtnSettingPanel();
    void PressedInsBtnSettingPanel();
    void PressedYTBtnSettingPanel();
    void PressedTermOfService();
    void PressedPrivacyPolicy();
    void SetControlSettingPanel();
    void SetSoundSettingPanel();
    void SetMusicSettingPanel();
    void SetLanguageSettingPanel();
    void SetFbTxtSettingPanel();
    void SetInsTxtSettingPanel();
    /// The captions the menu writes itself (gift, links, rate panel, notice).
    void SetMenuCaptions();

    void PressedRateNowRatePanel();
    void PressedLaterNowRatePanel();

    void FixedUpdate() override;

    /// Start-up helpers: each menu button gets its handler; the gift button is set from the
    /// saved clock without ticking it.
    void WireMenuButtons();
    void RefreshGiftButton();
    // ---- end of menu screens

    // ---- Match screens (UIManagerMatch*.cpp): campaign HUD, score, level, progress bar, item
    // buttons, boss banner and boss health bar, tutorial hand.
    /// The campaign HUD, its score and level labels, and the fill of its level progress bar
    /// (the fill's parent is the whole bar).
    Handle<Node> modeCampainPanel;
    Handle<Text> scoreTxtModeCampainPanel;
    Handle<Text> levelTxtModeCampainPanel;
    Handle<Image> progressBarModeCampainPanel;
    /// The item buttons: image (dimmed and deaf while the item can be neither used nor
    /// bought) and price tag; their count labels are the shared ones above.
    Handle<Image> healImgModeCampainPanel;
    Handle<Node> valueHealModeCampain;
    Handle<Image> shieldImgModeCampainPanel;
    Handle<Node> valueShieldModeCampain;
    /// The boss banner: its first child is the arrival announcement, the rest (the boss's
    /// health bar and name) stays for the fight. Its own audio source plays the arrival.
    Handle<Node> animBoss;
    Handle<Text> nameBoss;
    /// The "BOSS" title of the arrival announcement.
    Handle<Text> titleBoss;
    /// Fill of the boss's health bar.
    Handle<Image> healthBarModeCampainPanel;
    /// The first-run tutorial: the hand animation, its release marker and the dragging hand.
    Handle<Node> animTutorial;
    Handle<Node> tay0;
    Handle<Node> tay1;
    /// The pull line of the campaign draw and its two end markers.
    Handle<Node> startHintFire1;
    Handle<Node> endHintFire1;
    Handle<LineRenderer> lineHintFire1;

    /// Coins an item costs when none is stored.
    static constexpr int kItemPrice = 100;
    /// Seconds between two steps of the score's count.
    static constexpr float kScoreCountStep = 0.025f;
    /// The progress bar grows by this share every kProgressBarStep seconds.
    static constexpr float kProgressBarGrowth = 0.1f;
    static constexpr float kProgressBarStep = 0.02f;

    /// Match: the score's count from the old score to the new one.
    Routine EffectScoreModeCampainPanel(int coinAdd);
    /// Match: the level label of the HUD ("Level 4").
    void SetLevelTxtModeCampain(int level);
    /// Match: the item buttons; use the item, or buy it when none is stored.
    void PressedHealBtnModeCampain();
    void PressedShieldBtnModeCampain();
    /// Match: hides the pull line and both its markers.
    void HideHintFire1();
    /// Match: the display name of the boss of `level` (its black-list outfit); empty when the
    /// list has no entry for it.
    std::string NameBossOfLevel(int level) const;
    /// The progress bar's growth now running (0: none); a new call takes over from it.
    RoutineId progressBarRoutine = 0;
    // ---- end of match screens

    // ---- Result screens (UIManagerResult*.cpp): win and lose panels, two-player HUD and its
    // end panel.
    /// Lose panel, its best-score and level labels, its video-for-coins button.
    Handle<Node> endLoseModeCampainPanel;
    Handle<Text> scoreTxtEndLoseGameModeCampain;
    Handle<Text> levelTxtEndLoseGameModeCampain;
    Handle<Node> watchAdsLoseGame;
    /// Titles of the two panels, written in the current language when they open.
    Handle<Text> titleEndLoseGameModeCampain;
    Handle<Text> titleEndWinGameModeCampain;
    /// Win panel, its labels, the figure of the next boss, the flawless-win effect (with its
    /// caption), its video-for-coins button.
    Handle<Node> endWinModeCampainPanel;
    Handle<Text> scoreTxtEndWinGameModeCampain;
    Handle<Text> levelTxtEndWinGameModeCampain;
    Handle<Text> nameNextBossEndWinGameModeCampain;
    Handle<SkeletonGraphicAnimtion> animEndWinGame;
    Handle<Node> fxWin;
    Handle<Text> flawlessTxtEndWin;
    Handle<Node> watchAdsWinGame;
    /// Two-player HUD: the two score labels and the clock.
    Handle<Node> mode2PlayerPanel;
    Handle<Text> scorePlayer1TxtMode2Player;
    Handle<Text> scorePlayer2TxtMode2Player;
    Handle<Text> timeMode2PlayerTxt;
    /// Two-player end panel: who won, and each player's kills and headshots.
    Handle<Node> endgamePvPPanel;
    Handle<Text> noticeEndgameModePvP;
    Handle<Text> score1EndPvP;
    Handle<Text> score2EndPvP;
    Handle<Text> headShot1EndPvP;
    Handle<Text> headShot2EndPvP;
    /// The revive offer's panel (its ReviveController runs it).
    Handle<Node> revivePanel;

    /// Result: coins paid by the video button of either result panel.
    static constexpr int kCoinsForResultVideo = 70;

    void PressedShareBtnLoseGameModeCampain();
    /// Result: a video for 70 coins, paid through the gold gift panel once it is watched.
    void PressedAdsBtnLoseGameModeCampain();
    /// Result: plays the lost level again.
    void PressedRestartLoseGameModeCampain();
    void PressedHomeLoseGameModeCampain();
    void PressedShareBtnWinGameModeCampain();
    void PressedAdsBtnWinGameModeCampain();
    /// Result: plays the next level.
    void PressedResumeWinGameModeCampain();
    void PressedHomeWinGameModeCampain();
    void PressedLeaderBoardEndWinGame();
    /// Result: the two-player HUD at the start of a two-player match.
    void OnStartMode2Player();
    /// Result: writes score1 (player 1) or score2 into its label.
    void SetScoreTxtPlayer(bool isPlayer1);
    /// Result: writes the two-player clock, `time` in seconds, as minutes and seconds.
    void SetTimeTxtMode2Player(int time);
    /// Result: the two-player clock ran out: who won, the scores, the end panel.
    void OnEndGamePvP();
    void PressedShareBtnEndGamePvP();
    void PressedReplayBtnEndGamePvP();
    void PressedHomeBtnEndGamePvP();
    /// Result: leaves a running two-player match for the main menu.
    void PressedBackBtnMode2Player();
    // The online duel's screens (UIManagerOnline.cpp): the two-player HUD and end panel with
    // both names, this side's own score marked and the round trip in a corner.
    /// Starts the duel's match; `mirroredView`: this side plays on the right of the shared
    /// field and sees it mirrored, its own archer on the left; `labelsSwappedAtLoad`: the menu
    /// swapped the score labels for this machine's mirrored control setting.
    void StartOnlineDuel(bool mirroredView, bool labelsSwappedAtLoad);
    /// Both sides pressed replay: the next match starts.
    void RestartOnlineDuel();
    /// The end panel of an online duel: who won by name, this side's score marked.
    void ShowOnlineResult(int localSide, const std::string& hostName, const std::string& joinerName);
    /// Replaces the end panel's verdict (the games went out of step).
    void WriteOnlineNotice(const std::string& text);
    /// A message over the duel (opponent paused, waiting for a replay); empty hides it.
    void WriteOnlineOverlay(const std::string& text);
    /// The corner line with both names and the round trip.
    void WriteOnlineCorner(const std::string& text);
    /// Result: the text of the two-player clock for `time` seconds ("01 05" for 65).
    static std::string TimeTextMode2Player(int time);
    /// Result: the boss of a campaign level from the announced black list: its outfit index
    /// (-1: none) and bow id.
    struct LevelBoss {
        int outfit = -1;
        int bow = 0;
    };
    static LevelBoss BossOfLevel(int level);
    /// Result: the next boss's name and figure on the win panel.
    void PresentNextBoss();
    /// Result: asks for the video of a result panel's video button; once it is watched the
    /// button hides and the gold gift panel announces the coins.
    void PayResultVideo(const Handle<Node>& button, const char* placement);
    /// Result: from a result panel back to the main menu.
    void GoHomeFromResult(const Handle<Node>& panel);
    // ---- end of result screens

    // ---- Stores (UIManagerBowStore.cpp, UIManagerOutfitStore.cpp, UIManagerNewWeapon.cpp,
    // UIManagerStores.cpp): the bow store, the outfit store, their upgrades, and the new
    // weapon panel that announces a bow piece or an outfit won anywhere in the game.
    /// Store entries: bows by catalogue id, outfits by index (store id - 1).
    std::vector<Handle<BowUI>> bowUI;
    std::vector<Handle<AccessoryUI>> outfitUI;
    /// The bow and arrow pictures of each bow, by catalogue id (scene content).
    std::vector<TemplatePtr> bowUIPictures;
    std::vector<TemplatePtr> arrowUIPictures;
    /// Id of the bow entry last touched; bow announced on the new weapon panel; the panel
    /// announces a bow (else an outfit).
    int bowSelected = 0;
    int idCurrentBowUnlock = 0;
    bool isEquipBow = false;
    /// Colours by level tier (ceiling of level / 5), by stat-bar cell value, and of the upgrade
    /// buttons that can and cannot be pressed. A short list gives its last colour.
    std::vector<Color> colorLevelUpgrade;
    std::vector<Color> colorLevelHp;
    Color enoughUpgrade = Color::Hex(0xFF9F1C);
    Color notCanUpgrade = Color::Hex(0x5C6680);

    Handle<Node> bowStorePanel;
    Handle<SuperScrollUI> superScrollBowStore;
    Handle<Button> backBtnBowStore;
    Handle<Node> watchAdsBowStore;
    Handle<Button> watchAdsBtnBowStore;
    Handle<Button> upgradeBtnBowStore;
    Handle<Text> upgradeTxtBowStore;
    Handle<Text> pieceTxtBowStore;
    Handle<Text> nameBowSelectedTxt;
    Handle<Text> damageTxtBowStore;
    Handle<Text> rangeTxtBowStore;
    Handle<Text> damageCaptionBowStore;
    Handle<Text> hpCaptionBowStore;
    Handle<Text> rangeCaptionBowStore;
    Handle<Text> titleBowStore;
    Handle<Text> unlockTxtBowStore;
    std::vector<Handle<Image>> progressDamageBowStore;
    std::vector<Handle<Image>> progressHpBowStore;
    /// The five arrow icons beside the range label.
    std::vector<Handle<Node>> amountArrowBowStore;
    /// Preview holders of the bow and its arrow, and their animation.
    Handle<Node> bowUIHolderBowStore;
    Handle<Node> arrowUIHolderBowStore;
    Handle<BowUIAnim> bowUIAnim;
    /// The info bubble over a store bow, and its text.
    Handle<Node> infoObjBowStorePanel;
    Handle<Text> infoTxtBowStorePanel;
    /// The bow info popup: its name, picture holder, pieces, upgrade button and close button.
    Handle<Node> infoCharBowStorePanel;
    Handle<Text> nameInfoBowTxt;
    Handle<Node> characterHolderBowStore;
    Handle<Text> pieceTxtInfoBowStore;
    Handle<Button> upgradeBtnInfoBowStore;
    Handle<Text> upgradeTxtInfoBowStore;
    Handle<Button> closeBtnInfoBowStore;
    /// The bow upgrade panel.
    Handle<Node> upgradePanelBowStore;
    Handle<Text> nameUpgradePanelTxt;
    Handle<Text> damageAddedUpgradePanelTxt;
    Handle<Text> captionUpgradePanelTxt;
    Handle<Node> bowUIHolderUpgradePanel;
    Handle<Node> arrowUIHolderUpgradePanel;
    Handle<Button> closeBtnUpgradePanel;

    /// The new weapon panel, its bow layer and effect, name label, picture holder, figure and
    /// buttons.
    Handle<Node> getNewWeaponPanel;
    Handle<Node> newBowPanel;
    Handle<Node> effectGetNewWeapon;
    Handle<Text> nameGetNewWeaponTxt;
    Handle<Text> titleGetNewWeaponTxt;
    Handle<Node> characterHolderGetNewWeapon;
    Handle<SkeletonGraphicAnimtion> animGetNewWeapon;
    Handle<Button> equipBtnGetNewWeapon;
    Handle<Button> noThankBtnGetNewWeapon;
    Handle<Text> equipTxtGetNewWeapon;
    Handle<Text> noThankTxtGetNewWeapon;

    Handle<Node> outfitPanel;
    Handle<Node> contentOutfitPanel;
    Handle<SuperScrollUI> superScrollOutfitStore;
    Handle<Button> backBtnOutfitStore;
    Handle<Node> infoObjOutfitPanel;
    Handle<Text> infoTxtOutfitPanel;
    Handle<Node> infoCharOutfitPanel;
    Handle<Button> closeBtnInfoOutfitPanel;
    Handle<Text> missionInfoCharOutfitPanel;
    Handle<Image> progressInfoCharOutfitPanel;
    Handle<Text> progressTxtInfoOutfitPanel;
    Handle<Text> outfitSelectedTxtOutfitPanel;
    Handle<Text> titleOutfitStore;
    Handle<Text> unlockTxtOutfitStore;
    Handle<Text> hpCaptionOutfitStore;
    Handle<Text> damageCaptionOutfitStore;
    std::vector<Handle<Image>> progressDamageOutfitStore;
    std::vector<Handle<Image>> progressHpOutfitStore;
    Handle<Button> upgradeBtnOutfitStore;
    Handle<Text> goldEnoughUpgradeOutfitStore;
    Handle<Node> watchAdsOutfitPanel;
    Handle<Button> watchAdsBtnOutfitPanel;
    Handle<SkeletonGraphicAnimtion> animOutfit;
    /// Store id of the outfit entry last tapped (0: none); outfit announced on the new weapon
    /// panel; the slot colour of the worn outfit.
    int curOutfitSelectedOutfitPanel = 0;
    int idCurrentOutfitUnlock = 0;
    Color useColorOutfitPanel = Color::Hex(0x2EC4B6);

    /// Coins a store's video pays.
    static constexpr int kCoinsForStoreVideo = 70;

    /// Bow store: prepares the entries (at scene start and when the store opens).
    void OnStartBowStorePanel();
    void PressedBackBtnBowStorePanel();
    /// Bow store: a tap on an entry: preview, and equip when usable.
    void PressedBowBtnBowStorePanel(BowUI& entry);
    void PressedInfoBtnBowStorePanel();
    /// Bow store: the upgrade buttons and piece labels for a bow.
    void SetValueUpgradeBowSelectedBowStorePanel(int ID);
    /// Bow store: stat bars, damage and range labels for a bow.
    void SetValueInfoBowSelecetedBowStorePanel(int ID, bool isUpgrade);
    /// Bow store: upgrades the equipped bow when it has the pieces.
    void PressedUpgraBowBowStore();
    /// Bow store: writes the upgrade panel for a bow reaching `newLevel` and shows it.
    void ShowBowUpgradePanel(int id, int newLevel);
    void PressedWatchVideoBowStorePanel();
    /// The ten cells of a stat bar for a whole-number value.
    static std::vector<int> CaculateProgressDamageAndHPOutfitStore(int target);

    /// Grants one piece of a bow and announces it on the new weapon panel. Any part of the game
    /// that gives a bow calls this (the piece is stored at once; when the panel is already up,
    /// the announcement waits its turn).
    void GetBowUnlockBowStorePanel(BowUI& entry);
    /// The same by catalogue id; an id without a store entry is logged and grants nothing.
    void GetBowUnlockBowStorePanel(int bowId);
    /// One piece of a bow joins the owned bows (live list, piece count, saved "BowUnlocked", the
    /// store's entry), without an announcement: every bow grant goes through here.
    void GrantBowPiece(BowUI& entry);
    /// Unlocks an outfit and announces it on the new weapon panel (waiting its turn when the
    /// panel is up).
    void GetOutfitUnlockOutfitPanel(AccessoryUI& entry);
    /// The same by store id (1 to 20).
    void GetOutfitUnlockOutfitPanel(int outfitId);
    void PressedEquipGetNewWeaponPanel();
    void PressedNoThankGetNewWeaponPanel();

    /// Outfit store.
    void OnStartOutfitPanel();
    void PressedBackBtnOutFitPanel();
    void PressedInfoBtnOutfitPanel();
    void PressedOutfitBtnOutfitPanel(AccessoryUI& entry);
    /// Outfit store: the upgrade button and its price for an outfit index.
    void SetValueUpgradeOutfitSelectedOufitStorePanel(int ID);
    /// Outfit store: the stat bars for an outfit index.
    void SetValueInfoOutfitSelectedOutfitStorePanel(int ID, bool isUpgrade);
    void PressedUpgradeOutfitStore();
    void PressedWatchVideooutfitPanel();

    /// Whether a store is shown now.
    bool BowStoreOpen() const;
    bool OutfitStoreOpen() const;
    /// The store buttons that depend on the coins held, after the balance changed.
    void OnGoldChangedStores();
    /// The colour of a level's tier, and of a stat-bar cell value.
    Color ColorOfLevel(int level) const;
    Color ColorOfCell(int value) const;
    /// Health an outfit index gives the player (6 with none), and the coin price of its next
    /// upgrade.
    float HealthOfOutfit(int index) const;
    long long OutfitUpgradePrice(int index) const;
    /// The entry of a bow id or of an outfit store id; nullptr when the store has none.
    BowUI* BowEntry(int id) const;
    AccessoryUI* OutfitEntry(int id) const;
    /// True while the new weapon panel is up.
    bool NewWeaponPanelShown() const;
    /// Announcements waiting for the new weapon panel.
    int PendingAnnouncements() const { return int(pendingAnnouncements_.size()); }
    /// The store wiring at start: buttons, entry order check, outfit numbers.
    void StartStores();
    // ---- end of stores
    // ---- Black list, its completion panel and reward wheel (UIManagerBlackList*.cpp)
    /// The black-list panel, its back button and the holder of its rows; each row is a copy of
    /// `contentBlackList`.
    Handle<Node> blackListPanel;
    Handle<Button> backBtnBlackList;
    Handle<Node> contentParentBlackList;
    std::string contentBlackList = "templates/ui/black_list_row";
    /// The completion panel: title, rows, the wheel's five prizes with their won marks and the
    /// four coin labels, the bow prize's holder, and its buttons.
    Handle<Node> completeBlackListPanel;
    Handle<Text> titleCompleteBlackList;
    Handle<Node> contentCompleteBlackList;
    std::vector<Handle<Node>> gift;
    std::vector<Handle<Node>> giftRewardedImg;
    std::vector<int> goldBonus = {50, 100, 150, 200};
    std::vector<int> curGoldBonus;
    std::vector<Handle<Text>> goldBonusTxt;
    int rdBowCompleteBlackList = 1;
    Handle<Node> bowCompleteBlackList;
    Handle<Text> bowNameCompleteBlackList;
    Handle<Button> spinCompleteBlackList;
    Handle<Node> claimCompleteBlackList;
    Handle<Node> refreshCompleteBlackList;
    Handle<Button> freeRefreshCompleteBlackList;
    Handle<Button> watchAdsRefreshCompleteBlackList;
    Handle<Button> spinAgain;
    Handle<Button> backCompleteBlackList;
    /// The trade popup: the prize given ("from") and the one offered ("to").
    Handle<Node> tradeCompleteBlackList;
    Handle<Node> coinFromTrade;
    Handle<Node> coinToTrade;
    Handle<Text> coinFromTradeTxt;
    Handle<Text> coinToTradeTxt;
    Handle<Node> bowFromTrade;
    Handle<Node> bowToTrade;
    Handle<Text> bowFromTradeTxt;
    Handle<Text> bowToTradeTxt;
    Handle<Button> yesTradeBtn;
    Handle<Button> noTradeBtn;
    /// Steps taken by the wheel (the prize lit is `curGift` mod 5), its stop step, time since
    /// the last step.
    int curGift = 0;
    int rd = 0;
    float curTime = 0;
    bool isSpinAgain = false;
    int countRefresh = 0;
    /// The wheel is owed a spin (the panel's free one, or a paid one) and has not started it.
    bool spinOwed = false;
    /// A prize is won and not yet paid; the refresh is off until it is.
    bool awaitingPayment = false;
    /// The completion panel was opened from survival.
    bool completeFromSurvival = false;
    /// What leaving the completion panel in survival starts instead of the survival mode's next
    /// level, when set (tests).
    std::function<void()> onNextLevelSurvival;

    /// A cycle's bosses (bow id and outfit index per level) for a cycle starting at `level`.
    struct BlackListCycle {
        int startLv = 0;
        int endLv = 0;
        std::vector<int> bows;
        std::vector<int> outfits;
    };
    static BlackListCycle MakeBlackListCycle(int level);
    void OnStartBlackListPanel(bool isComplete);
    void PressedBackBtnBlackListPanel();
    void ActiveBackBlackList();
    /// The completion panel: (true, true) when a campaign cycle is done, (true, false) by the
    /// survival mode at the end of each block of five, with `dataBossSurvival` holding them.
    void OnCompleteBlackListPanel(bool isRandom, bool isClearBlackList);
    /// The completion panel's reveal once the last stamp has landed: its buttons come in.
    void RevealCompleteBlackList();
    /// Starts the wheel after `waitTime`, when it is idle and owed a spin.
    void RandomGiftCompleteBlackList(float waitTime);
    /// One frame of the turning wheel (from Update).
    void UpdateWheel(float deltaTime);
    void EndRandomGiftCompleteBlackList();
    void OnTradeCompleteBlackList();
    void PressedYesTrade();
    void PressedNoTrade();
    void EndCompleteBlackList();
    void PressedClaimBtnCompleteBlackList();
    void PressedSpinAgainCompleteBlackListPanel();
    void PressedRefreshBtnCompleteBlackListPanel();
    void RefreshBonus();
    void PressedBackBtnCompleteBlackListPanel();
    /// The wheel's stop step for a draw `r` in [0, 1].
    static int StopStepOf(float r);
    /// Where a spin with stop step `a` starts and stops, given the prize won earlier on this
    /// panel (-2: none): a prize won once is never won again.
    struct SpinPlan {
        int start = 0;
        int stop = 0;
    };
    static SpinPlan PlanSpin(int a, int giftRewarded);
    /// A new bow prize (ids 1 to 11) and its preview.
    void DrawBowPrize();
    /// One piece of bow `id` joins the owned bows (live list, piece count, store).
    void GiveBowPiece(int id);
    /// One outfit joins the owned outfits.
    void GiveOutfit(int id);
    /// Whether the bow prize is on offer (its preview holder shown).
    bool BowPrizeShown() const;

    // ---- Video bonus and its gift panels (UIManagerWatchAdsBonus*.cpp)
    /// Today's five bonus bows ("IDBowBonusWatAdsBonusPanel"); empty until drawn.
    std::vector<int> idBowBonusWatAdsBonusPanel;
    int curBonusWatAdsBonusPanel = 0;
    bool isOpenWatchAdsPanel = false;
    Handle<Node> watchAdsBonusPanel;
    std::vector<Handle<Button>> btnTabWatchAdsBonusPanel;
    std::vector<Handle<Node>> glowBtntWatchAdsBonusPanel;
    std::vector<Handle<Node>> claimTabWatchAdsBonusPanel;
    std::vector<Handle<Node>> unClaimTabWatchAdsBonusPanel;
    std::vector<Handle<Node>> bowParentWatchAdsBonusPanel;
    std::vector<Handle<Text>> bowNameWatchAdsBonusPanel;
    std::vector<Handle<Node>> contentWatchAdsBonusPanel;
    Handle<Node> maskWatchAdsBonusPanel;
    Handle<Text> txtWatchAdsBonusPanel;
    Handle<Button> raycastWatchAdsBonusPanel;
    Handle<Button> leftBtnWatchAdsBonusPanel;
    Handle<Button> rightBtnWatchAdsBonusPanel;
    Handle<Button> backBtnWatchAdsBonusPanel;
    /// The reward panel of one video: the bow won and the two extras.
    Handle<Node> getVideoRewardPanel;
    Handle<Node> bowParentGetVideoRewardPanel;
    Handle<Text> bowNameGetVideoRewardPanel;
    Handle<Node> coin1GetVideoRewardPanel;
    Handle<Node> shieldGetVideoRewardPanel;
    Handle<Text> shieldBonusGetVideoRewardPanel;
    Handle<Node> healGetVideoRewardPanel;
    Handle<Node> coin2GetVideoRewardPanel;
    Handle<Text> healBonusGetVideoRewardPanel;
    Handle<Button> equipGetVideoRewardPanel;
    Handle<Button> noThanksGetVideoRewardPanel;
    /// The one-time compensation gift and the Christmas gift.
    Handle<Node> recompensePanel;
    Handle<Button> okRecompensePanel;
    Handle<Node> noelRewardPanel;
    Handle<Button> okNoelRewardPanel;
    Handle<Node> claimNoelRewardTxt;
    Handle<Button> backBtnNoelPanel;
    Handle<Node> eventIconNoelPanel;
    Handle<Text> countdownNoelPanel;
    /// The menu's missions button.
    Handle<Button> missionButton;
    /// The step paid last (for the reward panel and Equip).
    int lastVideoBonusStep = -1;

    void OnStartWatchAdsBonusPanel();
    void ShowWatchAdsBonusPanel();
    void PressedWatchAdsBonusBtn();
    void PressedTabBtnWatchAdsBonusPanel(int tabIndex);
    void PressedLeftBtnWatchAdsBonusPanel();
    void PressedRightBtnWatchAdsBonusPanel();
    void PressedBackWatchAdsBonusPanel();
    void GetVideoRewardWatchAdsBonusPanel(bool isOpenWatchAds);
    void OnStartGetVideoRewardPanel();
    void PressedEquipGetVideoRewardPanel();
    void PressedNoThanksGetVideoRewardPanel();
    void OnStartRecompense();
    void PressedOkRecompensePanel();
    void OnStartNoelReward();
    void PressedOkNoelRewardPanel();
    void PressedBackBtnNoelPanel();
    /// The compensation gift, else the Christmas gift, when either is due.
    void RunGiftChainAfterVideoBonus();
    /// Draws today's five bonus bows.
    static std::vector<int> DrawBonusBows();
    /// The video-bonus icons of the menu and the result panels follow the day's count.
    void ShowWatchAdsBonusIcons();
    /// Wires the buttons of the black list, the wheel and the video-bonus panels.
    void WireRewardPanels();
    void Update() override;
    // ---- end of black list and video bonus

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Refreshes the heal button: its count (empty when there is none), its price tag, and
    /// whether it can be pressed (UIManagerMatchItems.cpp).
    void SetHealTxtModeCampain();
    /// The same for the shield button.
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
    // The store scenes show the new weapon panel for what is owned already.
    friend class OpenStoreAtStart;

    void ShowGoldGift(int gold);
    void PlayCoinSound() const;

    std::deque<int> pendingGoldGifts_;
    /// New weapon panel announcements waiting: a bow id (isBow) or an outfit store id.
    struct Announcement {
        bool isBow = true;
        int id = 0;
    };
    std::deque<Announcement> pendingAnnouncements_;
    void ShowBowAnnouncement(int bowId);
    void ShowOutfitAnnouncement(int outfitId);
    void CloseNewWeaponPanel();
    void PayStoreVideo(const Handle<Node>& button, const char* placement);
};

}  // namespace kelvo
