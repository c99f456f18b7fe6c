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

namespace kelvo {

class Button;
class Image;
class SkeletonGraphicAnimtion;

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

private:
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
