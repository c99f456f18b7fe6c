#pragma once
// DailyBonusManager: the series of five daily gifts. On each of the first five calendar days on
// which the player finishes a match, the gift panel offers that day's reward: coins on days 1 to
// 4, a bow on day 5. The match-end flows start the check after the first finished match of a
// run; a day on which nothing is due goes straight on to what follows a gift.
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "meta/DailyMission.h"

namespace kelvo {

class Button;
class Image;
class SkeletonGraphicAnimtion;
class Text;

class DailyBonusManager : public Component {
public:
    /// Number of gift days in the series.
    static constexpr int kGiftDays = 5;
    /// Seconds from the end of a match to the check, from the panel to its OK button, and from
    /// a claim to what follows it.
    static constexpr float kCheckDelay = 0.5f;
    static constexpr float kOkDelay = 0.5f;
    static constexpr float kAfterGiftDelay = 2.25f;

    /// The single instance, set by the first one that wakes.
    static inline DailyBonusManager* instance = nullptr;

    /// Whole days from the stored "LastOpenDay" to today, as last computed.
    int lastOpenedDays = 0;
    /// Bow catalogue entry offered as the day-5 gift, drawn from 1 to 5 each time the panel
    /// opens.
    int rdBowDailyBonus = 0;
    /// Coins of the day-1 to day-4 gifts; a claim pays twice the day's entry.
    std::vector<int> goldBonus;
    /// The gift panel, one slot per gift day (its background and its tick), the slot colours.
    Handle<Node> dailyBonusPanel;
    std::vector<Handle<Image>> gift;
    std::vector<Handle<Node>> check;
    Color defaultColor = Color::Hex(0x2A3A5C);
    Color selectedColor = Color::Hex(0x3D6DE0);
    /// Holders in the panel for the bow gift's figure and for the coin picture.
    Handle<Node> bowDailyBonus;
    Handle<Node> coinDailyBonus;
    /// Start of the Christmas event, read with `format` in device local time.
    std::string noelDay = "25/12/2023 00:00:00";
    std::string format = "dd/MM/yyyy HH:mm:ss";
    /// The figure in the bow holder that shows the day-5 bow.
    Handle<SkeletonGraphicAnimtion> bowFigureDailyBonus;
    /// Claims the gift.
    Handle<Button> okBtn;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Begins the daily check, half a second after a finished match.
    void OnStart();
    /// Decides whether today's gift is due and, when it is, prepares and opens the panel.
    void UpdateDateData();
    /// The OK button: gives today's gift.
    void GetGiftDaily();

    /// Whether now lies in the Christmas reward window: from just after the day before the
    /// event's start to just before its fifth day ends.
    bool CanRewardNoel() const;
    /// The same at `now`, for an event starting at `noelDay` ("dd/MM/yyyy HH:mm:ss"); false
    /// when that text cannot be read.
    static bool CanRewardNoelAt(std::time_t now, const std::string& noelDay);

    /// The text "LastOpenDay" holds for a calendar date: that day at 00:00 in the device's
    /// general date-and-time form ("MM/dd/yyyy HH:mm:ss"). `daysFromToday` shifts the date.
    static std::string DayText(int daysFromToday = 0);
    /// The calendar day (days since 1970-01-01) of such a text; empty when it cannot be read.
    static std::optional<int> DayNumber(const std::string& text);
    /// Today's calendar day on the device's clock.
    static int Today();

    // ---- Missions of the mission week and the start of each day (DailyBonusManagerMission*.cpp)
    /// Whole days from "LastOpenDayMission" to today, as the start of day found them.
    int lastOpenedDaysMission = 0;
    /// Points shown on the score bar; the weekday the mission panel shows (0 to 6).
    int curScoreReward = 0;
    int curMissionDay = 0;
    /// Both plans, read from content when the scene starts.
    MissionPlans missionPlans;
    std::string missionData = "settings/missions.json";
    /// The mission panel: six rows (text with progress, coin reward, not-done and done looks,
    /// the cover over the claim button, the claim button), seven weekday tabs with their badges
    /// and covers, the weekday bar, the score bar and its text, the prize button and chest.
    Handle<Node> dailyMissionPanel;
    std::vector<Handle<Text>> contentMission;
    std::vector<Handle<Text>> contentGoldMission;
    std::vector<Handle<Node>> lockMission;
    std::vector<Handle<Node>> unLockMission;
    std::vector<Handle<Node>> btnGetGiftMission;
    std::vector<Handle<Button>> getGoldMissionButtons;
    std::vector<Handle<Button>> dayTabMission;
    std::vector<Handle<Node>> notiGiftMission;
    std::vector<Handle<Node>> notDay;
    std::vector<Handle<Node>> selectedDayMission;
    Handle<Image> progressDay;
    Handle<Image> progressReward;
    Handle<Text> progressRewardTxt;
    Handle<Button> rewardBtn;
    Handle<Node> chestDailyMissionPanel;
    Handle<Button> backBtnDailyMissionPanel;
    /// The weekly prize panel, its claim button and chest; the prize's description.
    Handle<Node> GetGiftDailyMissionPanel;
    Handle<Button> claimGiftDailyMissionBtn;
    Handle<Node> chestGetGiftPanel;
    Handle<Node> infoGiftCompleteMission;
    /// The badge of the menu's missions button.
    Handle<Node> haveGiftMission;
    Color lockGift = Color::Hex(0x5C6680);
    /// The chest's animation now: "idle" or "in-time".
    std::string chestAnimDailyMission = "idle";

    /// The start of the day at scene start: the mission week's counter, new plans, the day's
    /// resets and the day's panels (video bonus on a new day, else the one-time gifts).
    void UpdateDateDataDailyMission();
    /// Draws a new weekly plan and clears every state and the weekly prize.
    void SetNewMission();
    /// Weekday 1 to 7 of the mission week for the counter `dayMission`.
    static int WeekdayOf(int dayMission);
    /// Whether the week now running follows a weekly plan (from the eighth opening day on).
    static bool IsWeeklyPlan();
    /// The mission of place `place` of weekday `day` (0 to 6) in the plan now running; null
    /// (with an error line naming the key) when the saved plan does not name one.
    const MissionConvertlanguage* EntryOf(int day, int place) const;
    /// Saved states (0 not done, 1 claimable, 2 claimed) of weekday `day`; six entries, a damaged
    /// array reads as six "not done" and is logged.
    static std::vector<int> StatesOf(int day);
    /// Whether the rule of `entry` (place `place` of weekday `day`) holds now, with `states` the
    /// day's states; and its progress as the row shows it.
    bool MissionHolds(const MissionConvertlanguage& entry, int day,
                      const std::vector<int>& states) const;
    int MissionProgress(const MissionConvertlanguage& entry, int day,
                        const std::vector<int>& states) const;
    /// The row text of a mission with progress (today) or without (another weekday).
    std::string RowText(const MissionConvertlanguage& entry, int day, int place, int state,
                        const std::vector<int>& states, bool withProgress) const;

    void PressedBtnMissionMainPanel();
    void PressedBackBtnDailyMissionPanel();
    /// A weekday tab: shows that day (0 to 6).
    void LoadDataMission(int day);
    /// Evaluates and shows today.
    void LoadDataMissionCurDay(int day);
    void LoadScoreReward();
    /// Claims place `mission` (0 to 5) of the weekday shown.
    void PressedGetGoldMission(int mission);
    void PressedRewardButton();
    void PressedClaimGiftDailyMission();
    void OnPointerDownGiftMission7Day();
    void OnPointerUpGiftMission7Day();
    /// The menu's badge: shown when some mission can be claimed.
    void UpdateMissionIconOnHome();
    void SetNotiImageGiftMission(int day);
    Routine SetAnimProgressReward(int curProgress, int prevProgress);
    /// The score bar's text while the animation runs (what the player sees).
    int shownScoreReward = 0;
    /// Points of every claimed mission of the plan now running.
    int WeekScore() const;

    /// The clock the Christmas window reads; tests put their own "now" here.
    static inline std::time_t (*noelClock)() = nullptr;

private:
    void SetPrizeButton(bool touchable);
    void ShowMissionRows(int day, bool evaluate);
    void WireMissionPanel();
    bool wiredMissionPanel_ = false;
    Routine CheckAfterMatch();
    Routine ShowOkButton();
    Routine AfterGiftLater();
    /// What follows a gift, or a day without one: the black-list completion, or the rate
    /// panel when it is due, then the home screen.
    void AfterGift();
    void MarkSlots(int day);
    void ShowBowGift();
};

}  // namespace kelvo
