/*
 * Runs the daily gift series on saved preferences: a finished match starts a delayed check, the
 * check opens the gift panel and advances the saved day, and the OK button pays out and leads on
 * to whatever follows a gift. Dates are compared as whole local day numbers, so a gift depends on
 * the calendar and not on elapsed hours. The saved day is the state these steps share: the check
 * writes it before the claim reads it, so that order must hold. A separate date test answers for
 * the Christmas window, and the registration at the end ties the scene's fields to the members.
 */
#include "meta/DailyBonusManager.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "game/GameController.h"
#include "game/Manager.h"
#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/ui/Text.h"
#include "platform/content/Template.h"
#include "platform/content/TemplateDesc.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "ui/SkeletonGraphicAnimtion.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

// Turns a day number back into a calendar date, the reverse of the count that Today and DayNumber
// return: 0 is 1970-01-01 and 31 is 1970-02-01.
std::chrono::sys_days CivilDay(int day) {
    return std::chrono::sys_days{std::chrono::days{day}};
}

// The bow's look on the menu figure, from its template in the catalogue.
std::string BowAnimId(int entry) {
    const Manager* m = Manager::instance;
    if (m && entry >= 0 && entry < int(m->bows.size()) && m->bows[size_t(entry)] &&
        m->bows[size_t(entry)]->Ok()) {
        for (const TemplateComponentDesc& c : m->bows[size_t(entry)]->Desc().components) {
            // Components without a type or an object are passed over before either is
            // dereferenced, so a partly filled template only loses its look.
            if (!c.type || c.type->name != "BowScript" || !c.object) continue;
            const auto it = c.object->find("idAnim");
            if (it != c.object->end() && it->is_string()) return it->get<std::string>();
        }
    }
    // Reached when there is no manager, the entry is out of range, its template is not Ok, or no
    // BowScript component carries a string idAnim; entry 3 then gives "3".
    return std::to_string(entry);
}

}  // namespace

void DailyBonusManager::Awake() {
    ClaimSingleInstance(this);
}

void DailyBonusManager::Start() {
    if (Button* ok = okBtn.Get()) ok->onClick.AddListener([this] { GetGiftDaily(); });
}

void DailyBonusManager::OnDestroy() {
    ReleaseSingleInstance(this);
}

// ---- Dates ----

int DailyBonusManager::Today() {
    const std::tm local = DeviceClock::NowLocalTm();
    // std::tm counts years from 1900 and months from 0, hence the two corrections; tm_year 70,
    // tm_mon 0 and tm_mday 2 give 1970-01-02, which is day number 1.
    const std::chrono::year_month_day ymd{std::chrono::year{local.tm_year + 1900},
                                          std::chrono::month{unsigned(local.tm_mon + 1)},
                                          std::chrono::day{unsigned(local.tm_mday)}};
    return int(std::chrono::sys_days{ymd}.time_since_epoch().count());
}

std::string DailyBonusManager::DayText(int daysFromToday) {
    // The shift is added to the day number and not to the day of the month, so month and year ends
    // need no care: on 31 January a shift of 1 gives 02/01.
    const std::chrono::year_month_day ymd{CivilDay(Today() + daysFromToday)};
    char text[32];
    // The month comes first, as DayNumber reads it back; the Christmas text puts the day first, so
    // the two forms must not be mixed.
    std::snprintf(text, sizeof text, "%02u/%02u/%04d 00:00:00", unsigned(ymd.month()),
                  unsigned(ymd.day()), int(ymd.year()));
    return text;
}

std::optional<int> DailyBonusManager::DayNumber(const std::string& text) {
    int month = 0, day = 0, year = 0, h = 0, m = 0, s = 0;
    char tail = 0;
    // The final %c detects trailing text: a complete date fills exactly six fields, anything after
    // the seconds makes the result 7, and a text that is cut short gives fewer than 6.
    if (std::sscanf(text.c_str(), "%d/%d/%d %d:%d:%d%c", &month, &day, &year, &h, &m, &s, &tail) !=
        6)
        return std::nullopt;
    // Lower bounds are tested here because the values are cast to unsigned below; too large a
    // month or day is left to ymd.ok(). The time of day has to be valid but does not enter the
    // result.
    if (month < 1 || day < 1 || h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 60)
        return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{year},
                                          std::chrono::month{unsigned(month)},
                                          std::chrono::day{unsigned(day)}};
    // Without this test a date such as 02/30 would roll over into March when converted to sys_days
    // and pass as a real day.
    if (!ymd.ok()) return std::nullopt;
    return int(std::chrono::sys_days{ymd}.time_since_epoch().count());
}

// ---- The Christmas reward window ----

bool DailyBonusManager::CanRewardNoel() const {
    return CanRewardNoelAt(noelClock ? noelClock() : std::time_t(DeviceClock::NowUtc()), noelDay);
}

bool DailyBonusManager::CanRewardNoelAt(std::time_t now, const std::string& noelDay) {
    LocalDateTime start;
    char tail = 0;
    // Reads the day before the month, the reverse of DayNumber, with the same trailing-character
    // check.
    if (std::sscanf(noelDay.c_str(), "%d/%d/%d %d:%d:%d%c", &start.day, &start.month, &start.year,
                    &start.hour, &start.minute, &start.second, &tail) != 6) {
        Log::Error("the Christmas start \"", noelDay, "\" cannot be read");
        return false;
    }
    const std::chrono::year_month_day ymd{std::chrono::year{start.year},
                                          std::chrono::month{unsigned(start.month)},
                                          std::chrono::day{unsigned(start.day)}};
    if (!ymd.ok()) {
        Log::Error("the Christmas start \"", noelDay, "\" cannot be read");
        return false;
    }
    // The start is a local moment of the device's zone, like the clock it is compared with.
    const std::time_t s = std::time_t(DeviceClock::UtcOfLocal(start));
    // Whole days of the difference, cut toward zero: a moment less than a day before the start
    // already counts as day 0.
    const auto days = static_cast<long long>(std::difftime(now, s) / 86400.0);
    // With a start of 25/12 00:00, noon on 24/12 is -0.5 and becomes 0, so it counts; 24/12 00:00
    // is -1 and does not. 29/12 23:59 still gives 4, while 30/12 00:00 gives 5 and closes the
    // window.
    return days >= 0 && days <= 4;
}

// ---- The daily check ----

void DailyBonusManager::OnStart() {
    StartCoroutine(CheckAfterMatch());
}

Routine DailyBonusManager::CheckAfterMatch() {
    co_await Wait(kCheckDelay);
    // After the fifth gift the series is over for good, but what follows a gift still does: a
    // cycle of the black list may have ended with this win.
    if (PlayerPrefs::GetInt(SaveKeys::Day) > kGiftDays - 1) {
        AfterGift();
        co_return;
    }
    UpdateDateData();
    // Hiding the button after the panel has opened still works, because ShowOkButton, started
    // inside UpdateDateData, waits kOkDelay before it shows the button again.
    if (Button* ok = okBtn.Get()) ok->node->SetActive(false);
}

void DailyBonusManager::UpdateDateData() {
    const int today = Today();
    // The flag stays 0 until the first gift has been offered; only after that is there a stored
    // date to compare with.
    if (PlayerPrefs::GetInt(SaveKeys::IsFirstGetGift) != 0) {
        const std::string stored = PlayerPrefs::GetString(SaveKeys::LastOpenDay);
        if (stored.empty()) {
            lastOpenedDays = 0;
        } else if (const std::optional<int> last = DayNumber(stored)) {
            // A difference of calendar days: a gift on 12/31 and a match just after midnight on
            // 01/01 give 1. A longer gap gives a larger number but still leads to a single gift,
            // so missed days do not break the series.
            lastOpenedDays = today - *last;
        } else {
            // The date was written in a form this device no longer reads; the player should not
            // lose the series for it, so the day counts as a new one.
            Log::Error("the last daily gift date \"", stored,
                       "\" cannot be read; today's gift is offered");
            lastOpenedDays = 1;
        }
        // Nothing due today, or the clock was set back.
        if (lastOpenedDays <= 0) {
            AfterGift();
            return;
        }
    } else {
        PlayerPrefs::SetInt(SaveKeys::IsFirstGetGift, 1);
        lastOpenedDays = 1;
    }

    // The upper bound is exclusive, so this draws 1 to 5. It has to come before ShowBowGift, which
    // reads the value, and GetGiftDaily later hands out the same bow that was shown.
    rdBowDailyBonus = Random::Range(1, 6);
    if (Node* coin = coinDailyBonus.Get()) coin->SetActive(false);
    ShowBowGift();
    if (Node* panel = dailyBonusPanel.Get()) panel->SetActive(true);

    // Day and date are saved when the panel opens, not when the gift is claimed. A second check on
    // the same date therefore finds a difference of 0, and the claim reads the advanced number: a
    // saved 0 becomes 1, which pays goldBonus[0].
    const int day = PlayerPrefs::GetInt(SaveKeys::Day) + 1;
    PlayerPrefs::SetInt(SaveKeys::Day, day);
    PlayerPrefs::SetString(SaveKeys::LastOpenDay, DayText());
    MarkSlots(day);
    StartCoroutine(ShowOkButton());
}

void DailyBonusManager::ShowBowGift() {
    if (Node* holder = bowDailyBonus.Get()) holder->SetActive(true);
    if (SkeletonGraphicAnimtion* figure = bowFigureDailyBonus.Get()) {
        const std::string bow = BowAnimId(rdBowDailyBonus);
        figure->SetSkinAndWeapon("0", bow);
        figure->OnStart("0", bow, true);
    }
}

// The day counts from 1 and the slots from 0: on day 3, slots 0 to 2 are ticked and slot 2 alone
// gets the selected colour. The size checks let the scene supply fewer slots than kGiftDays.
void DailyBonusManager::MarkSlots(int day) {
    for (int i = 0; i < kGiftDays; ++i) {
        const bool today = i == day - 1;
        if (i < int(gift.size()))
            if (Image* slot = gift[size_t(i)].Get())
                slot->color = today ? selectedColor : defaultColor;
        if (i < int(check.size()))
            if (Node* tick = check[size_t(i)].Get()) tick->SetActive(i <= day - 1);
    }
}

Routine DailyBonusManager::ShowOkButton() {
    co_await Wait(kOkDelay);
    if (Button* ok = okBtn.Get()) ok->node->SetActive(true);
}

void DailyBonusManager::GetGiftDaily() {
    // One claim per showing: the button goes with the panel.
    Node* panel = dailyBonusPanel.Get();
    if (panel && !panel->ActiveSelf()) return;
    const int day = PlayerPrefs::GetInt(SaveKeys::Day);
    // Days up to 4 pay coins and a later one gives the bow. Day 1 uses entry 0, so an amount of 50
    // there pays 100; a saved day of 0 would give entry -1 and end in the error line.
    if (day <= kGiftDays - 1) {
        const int entry = day - 1;
        if (entry >= 0 && entry < int(goldBonus.size())) {
            if (UIManager* ui = UIManager::instance)
                ui->OnStartEffectGoldGiftPanel(2 * goldBonus[size_t(entry)]);
        } else {
            Log::Error("daily gift of day ", day, " has no coin amount in the scene");
        }
    } else {
        // The bow joins the owned pieces through the bow store, which keeps the list every
        // later store write saves, and announces it on the new weapon panel.
        if (UIManager* ui = UIManager::instance; ui && ui->BowEntry(rdBowDailyBonus)) {
            ui->GetBowUnlockBowStorePanel(rdBowDailyBonus);
        } else {
            // Used when there is no UI or it has no such bow entry. The saved array is replaced as
            // a whole, so the current list is read first and extended.
            std::vector<int> owned = PrefsArray::GetIntArray(SaveKeys::BowUnlocked);
            owned.push_back(rdBowDailyBonus);
            PrefsArray::SetIntArray(SaveKeys::BowUnlocked, owned);
        }
        Log::Info("daily gift: bow ", rdBowDailyBonus, " unlocked");
    }
    // Hiding the panel is what makes the check at the top turn away a second press during the
    // wait. It also happens when no amount was found, so the player is not held on the panel.
    if (panel) panel->SetActive(false);
    StartCoroutine(AfterGiftLater());
}

Routine DailyBonusManager::AfterGiftLater() {
    co_await Wait(kAfterGiftDelay);
    AfterGift();
}

void DailyBonusManager::AfterGift() {
    UIManager* ui = UIManager::instance;
    const GameController* gc = GameController::instance;
    if (!ui || !gc) return;
    if (gc->endLv < gc->level) {
        // The completion panel refreshes the home screen itself when it is left.
        ui->OnCompleteBlackListPanel(true, true);
        return;
    }
    // The remainder is 0 at 0, 5, 10 and so on, so the rate panel is due at those counts as long
    // as IsRate is still 0.
    if (gc->countPlay % 5 == 0 && PlayerPrefs::GetInt(SaveKeys::IsRate) == 0) ui->OpenRatePanel();
    ui->UpdateListOutfitUnlockeds();
    ui->OnHome();
}

// Ref binds handles, single or in vectors, and Field binds plain values. The quoted names are the
// keys looked up in the content, so renaming a member must leave them alone. noelDay and format
// are not listed, so this reader leaves their defaults as they are.
KELVO_REGISTER_COMPONENT(DailyBonusManager, "DailyBonusManager",
                         [](FieldReader& r, DailyBonusManager& c) {
                             r.Field("goldBonus", c.goldBonus);
                             r.Ref("dailyBonusPanel", c.dailyBonusPanel);
                             r.Ref("gift", c.gift);
                             r.Ref("check", c.check);
                             r.Field("defaultColor", c.defaultColor);
                             r.Field("selectedColor", c.selectedColor);
                             r.Ref("bowDailyBonus", c.bowDailyBonus);
                             r.Ref("coinDailyBonus", c.coinDailyBonus);
                             r.Ref("bowFigureDailyBonus", c.bowFigureDailyBonus);
                             r.Ref("okBtn", c.okBtn);
                             r.Field("missionData", c.missionData);
                             r.Field("lockGift", c.lockGift);
                             r.Ref("dailyMissionPanel", c.dailyMissionPanel);
                             r.Ref("contentMission", c.contentMission);
                             r.Ref("contentGoldMission", c.contentGoldMission);
                             r.Ref("lockMission", c.lockMission);
                             r.Ref("unLockMission", c.unLockMission);
                             r.Ref("btnGetGiftMission", c.btnGetGiftMission);
                             r.Ref("getGoldMissionButtons", c.getGoldMissionButtons);
                             r.Ref("dayTabMission", c.dayTabMission);
                             r.Ref("notiGiftMission", c.notiGiftMission);
                             r.Ref("notDay", c.notDay);
                             r.Ref("selectedDayMission", c.selectedDayMission);
                             r.Ref("progressDay", c.progressDay);
                             r.Ref("progressReward", c.progressReward);
                             r.Ref("progressRewardTxt", c.progressRewardTxt);
                             r.Ref("rewardBtn", c.rewardBtn);
                             r.Ref("chestDailyMissionPanel", c.chestDailyMissionPanel);
                             r.Ref("backBtnDailyMissionPanel", c.backBtnDailyMissionPanel);
                             r.Ref("GetGiftDailyMissionPanel", c.GetGiftDailyMissionPanel);
                             r.Ref("claimGiftDailyMissionBtn", c.claimGiftDailyMissionBtn);
                             r.Ref("chestGetGiftPanel", c.chestGetGiftPanel);
                             r.Ref("infoGiftCompleteMission", c.infoGiftCompleteMission);
                             r.Ref("haveGiftMission", c.haveGiftMission);
                         });

}  // namespace kelvo
