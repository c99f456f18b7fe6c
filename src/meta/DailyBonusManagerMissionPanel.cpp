// The mission panel: today's rows with their progress, the weekday tabs, claims, the score bar
// toward the weekly prize, the prize itself, and the badge of the menu's missions button.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "game/GameController.h"
#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "meta/DailyBonusManager.h"
#include "meta/LanguageManager.h"
#include "meta/SoundAndAudioManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/HandleViews.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

constexpr int kPrizeHeal = 15;
constexpr int kPrizeShield = 15;
constexpr int kPrizeCoins = 5000;
// This id lies above the ranges of kMissionBowGroups, which end at 29, so no bow group of place 1
// covers the prize bow.
constexpr int kPrizeBow = 34;
constexpr int kPrizeBowPieces = 3;

// Without a controller the language is 0, the English text that ReadEntry demands of every
// mission.
int MissionLanguage() {
    const GameController* gc = GameController::instance;
    return gc ? gc->language : 0;
}

const ContentLanguage& Words() {
    if (LanguageManager* lm = LanguageManager::instance) return lm->Current();
    return BuiltInEnglish();
}

bool EndsWithBow(const std::string& name) {
    if (name.size() < 3) return false;
    std::string tail = name.substr(name.size() - 3);
    // The cast matters: std::tolower is undefined for negative values, and a plain char holding a
    // UTF-8 byte can be negative. With the case folded, "Longbow" and "Twin Bow" both count as
    // bows.
    for (char& ch : tail) ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return tail == "bow";
}

// "Unlock the" + " Twin Shot" + " bow"; a name that already says it is a bow gets no suffix.
std::string BowPart(int day) {
    // Holds one bow id per weekday, counted from 0. A day outside this array, an id outside
    // gc->bows or a missing controller leaves the name at "?", so the row still gets a text.
    const std::vector<int> bows = PrefsArray::GetIntArray(SaveKeys::CountMission);
    const GameController* gc = GameController::instance;
    std::string name = "?";
    if (day >= 0 && day < int(bows.size()) && gc) {
        const int id = bows[size_t(day)];
        if (id >= 0 && id < int(gc->bows.size())) name = gc->bows[size_t(id)].name;
    }
    return " " + name + (EndsWithBow(name) ? std::string() : Words().bowSuffix);
}

// Gives null for an index outside the list, so callers test the pointer and a panel with fewer
// rows than kMissionPlaces leaves the missing ones alone.
template <class T>
T* Item(const std::vector<Handle<T>>& list, int i) {
    return i >= 0 && i < int(list.size()) ? list[size_t(i)].Get() : nullptr;
}

}  // namespace

// Builds the text in stages: the mission's wording, then the weekly suffix, then the coloured
// counter when withProgress is set. The variable open carries only the opening colour tag and
// bracket, so each return after it must add the closing ones.
std::string DailyBonusManager::RowText(const MissionConvertlanguage& entry, int day, int place,
                                       int state, const std::vector<int>& states,
                                       bool withProgress) const {
    const bool weekly = IsWeeklyPlan();
    std::string text = entry.Text(MissionLanguage());
    const DailyMission type = entry.dailyMission;
    if (weekly && type == DailyMission::UnlockBow) text += BowPart(day);
    // Days count from 0 in the code and from 1 on screen: day 2 ends in " 3".
    if (weekly && type == DailyMission::CompleteAllMission) text += " " + std::to_string(day + 1);
    (void)place;
    if (!withProgress) return text;
    const bool done = state >= 1;
    const std::string open = done ? "<color=green>(" : "<color=red>(";
    switch (type) {
        // For the unlock types countMission is the id to own and not an amount, so printing it
        // would show something like 0/12. These one-off missions read 0/1 or 1/1 instead.
        case DailyMission::UnlockBow:
        case DailyMission::UnlockOutfit:
        case DailyMission::InstantComplete: return text + open + (done ? "1" : "0") + "/1)</color>";
        // The target is the five other places of the day. Once done, the row shows 5 without
        // asking MissionProgress again.
        case DailyMission::CompleteAllMission:
            return text + open + std::to_string(done ? 5 : MissionProgress(entry, day, states)) +
                   "/5)</color>";
        default: break;
    }
    int progress = MissionProgress(entry, day, states);
    // In the first week the size of bowUnlockeds replaces the computed progress; without a
    // UIManager the computed value stands.
    if (type == DailyMission::UnlockNBow && !weekly)
        if (const UIManager* ui = UIManager::instance) progress = int(ui->bowUnlockeds.size());
    return text + open + std::to_string(progress) + "/" + std::to_string(entry.countMission) +
           ")</color>";
}

// ---- Showing a day ----

void DailyBonusManager::ShowMissionRows(int day, bool evaluate) {
    // PressedGetGoldMission takes its day from this field, so it must change together with the
    // rows, or a claim would pay a mission of another day.
    curMissionDay = day;
    // Today comes from the saved DayMission and not from the clock, so rows, tabs and badge all
    // work with the same day.
    const int today = WeekdayOf(PlayerPrefs::GetInt(SaveKeys::DayMission)) - 1;
    const bool isToday = day == today;
    std::vector<int> states = StatesOf(day);
    bool changed = false;
    for (int p = 0; p < kMissionPlaces; ++p) {
        const MissionConvertlanguage* entry = EntryOf(day, p);
        if (!entry) {
            // A plan the save no longer matches: the row stays, shut.
            if (Text* t = Item(contentMission, p)) t->text = "—";
            if (Text* t = Item(contentGoldMission, p)) t->text = "";
            if (Node* n = Item(lockMission, p)) n->SetActive(true);
            if (Node* n = Item(unLockMission, p)) n->SetActive(false);
            if (Node* n = Item(btnGetGiftMission, p)) n->SetActive(true);
            if (Button* b = Item(getGoldMissionButtons, p)) b->interactable = false;
            continue;
        }
        if (Text* t = Item(contentGoldMission, p)) t->text = std::to_string(entry->gold);
        // A reference into states, so a mission marked done here is already visible to
        // MissionHolds for the places after it. Place 5, "complete all", is therefore judged after
        // places 0 to 4 were brought up to date in the same pass.
        int& state = states[size_t(p)];
        if (evaluate && state == 0 && MissionHolds(*entry, day, states)) {
            state = 1;
            changed = true;
        }
        if (Text* t = Item(contentMission, p))
            t->text = RowText(*entry, day, p, state, states, isToday);
        // State 0 is open, 1 done but unclaimed, 2 claimed. A claimed row keeps its unlocked look,
        // yet the cover btnGetGiftMission is back on and the button off, so state 1 alone can be
        // pressed.
        if (Node* n = Item(lockMission, p)) n->SetActive(state == 0);
        if (Node* n = Item(unLockMission, p)) n->SetActive(state != 0);
        if (Node* n = Item(btnGetGiftMission, p)) n->SetActive(state != 1);
        if (Button* b = Item(getGoldMissionButtons, p)) b->interactable = state == 1;
    }
    if (changed) PrefsArray::SetIntArray(SaveKeys::DayKeys[day], states);
    for (int d = 0; d < int(selectedDayMission.size()); ++d)
        Show(selectedDayMission[size_t(d)], d == day);
    // The badges fetch their states again through StatesOf and do not see the local vector, so
    // this has to come after the save.
    for (int d = 0; d < kMissionDays; ++d) SetNotiImageGiftMission(d);
}

// Used for today: finished missions are marked and saved on the way. The weekday bar is empty on
// day 0, half full on day 3 and full on day 6.
void DailyBonusManager::LoadDataMissionCurDay(int day) {
    ShowMissionRows(day, true);
    if (Image* bar = progressDay.Get()) bar->fillAmount = float(day) / 6.0f;
}

void DailyBonusManager::LoadDataMission(int day) {
    if (day < 0 || day >= kMissionDays) return;
    const int today = WeekdayOf(PlayerPrefs::GetInt(SaveKeys::DayMission)) - 1;
    if (day > today) return;  // covered: still ahead
    // With evaluate false a tab shows the saved states and completes nothing. A mission left in
    // state 1 on an earlier day can still be claimed from here.
    ShowMissionRows(day, false);
}

void DailyBonusManager::SetNotiImageGiftMission(int day) {
    if (day < 0 || day >= int(notiGiftMission.size())) return;
    const std::vector<int> states = StatesOf(day);
    Show(notiGiftMission[size_t(day)],
         std::find(states.begin(), states.end(), 1) != states.end());
}

// ---- Opening and closing ----

void DailyBonusManager::PressedBtnMissionMainPanel() {
    // The test is on the content and not on a flag, so a load that gave empty plans is tried again
    // at the next opening.
    if (missionPlans.Empty()) missionPlans = MissionPlans::Load(missionData);
    WireMissionPanel();
    Show(dailyMissionPanel, true);
    Show(GetGiftDailyMissionPanel, false);
    Show(infoGiftCompleteMission, false);
    LoadScoreReward();
    LoadDataMissionCurDay(WeekdayOf(PlayerPrefs::GetInt(SaveKeys::DayMission)) - 1);
}

void DailyBonusManager::PressedBackBtnDailyMissionPanel() {
    Show(dailyMissionPanel, false);
    UpdateMissionIconOnHome();
}

void DailyBonusManager::WireMissionPanel() {
    // RowText writes a fixed "/5" for the places before the last, which fits only a day of six.
    static_assert(kMissionPlaces == 6);
    // Listeners add up, so wiring at each opening would make one tap run its handler several
    // times.
    if (wiredMissionPanel_) return;
    wiredMissionPanel_ = true;
    for (int p = 0; p < int(getGoldMissionButtons.size()); ++p)
        if (Button* b = getGoldMissionButtons[size_t(p)].Get())
            b->onClick.AddListener([this, p] { PressedGetGoldMission(p); });
    for (int d = 0; d < int(dayTabMission.size()); ++d)
        if (Button* b = dayTabMission[size_t(d)].Get())
            b->onClick.AddListener([this, d] { LoadDataMission(d); });
    if (Button* b = rewardBtn.Get()) b->onClick.AddListener([this] { PressedRewardButton(); });
    if (Button* b = backBtnDailyMissionPanel.Get())
        b->onClick.AddListener([this] { PressedBackBtnDailyMissionPanel(); });
    if (Button* b = claimGiftDailyMissionBtn.Get())
        b->onClick.AddListener([this] { PressedClaimGiftDailyMission(); });
}

// ---- Score and prize ----

int DailyBonusManager::WeekScore() const {
    // The score is summed from the states instead of being saved. Only state 2 counts, so a
    // finished mission brings its points when it is claimed. Each day's states must hold at least
    // kMissionPlaces values.
    int sum = 0;
    for (int d = 0; d < kMissionDays; ++d) {
        const std::vector<int> states = StatesOf(d);
        for (int p = 0; p < kMissionPlaces; ++p)
            if (states[size_t(p)] == 2)
                if (const MissionConvertlanguage* e = EntryOf(d, p)) sum += e->score;
    }
    return sum;
}

void DailyBonusManager::SetPrizeButton(bool touchable) {
    if (Button* b = rewardBtn.Get()) {
        b->interactable = touchable;
        if (Image* img = b->node->GetComponent<Image>()) {
            Color c = touchable ? Color::White() : lockGift;
            c.a = touchable ? 1.0f : 0.5f;
            img->color = c;
        }
    }
    chestAnimDailyMission = touchable ? "in-time" : "idle";
    if (Node* chest = chestDailyMissionPanel.Get()) {
        // The pulse loops without end, so a second call has to kill the first one. The killed
        // tween can stop at any size up to 1.12, hence the reset before a new one starts.
        Tweens::Kill(chest);
        chest->transform.localScale = Vec3(1, 1, 1);
        if (touchable) Tweens::Scale(chest, 1.12f, 0.45f).SetLoops(-1, LoopType::Yoyo);
    }
}

void DailyBonusManager::LoadScoreReward() {
    const int sum = WeekScore();
    curScoreReward = sum;
    shownScoreReward = sum;
    if (Text* t = progressRewardTxt.Get()) t->text = std::to_string(sum) + "/1000";
    // Only the bar is capped: a score of 1200 fills it and reads "1200/1000".
    if (Image* bar = progressReward.Get())
        bar->fillAmount = std::min(1.0f, float(sum) / float(kMissionPrizeScore));
    const bool rewarded = PlayerPrefs::GetInt(SaveKeys::IsRewarded) != 0;
    SetPrizeButton(!rewarded && sum >= kMissionPrizeScore);
}

// Both scores are passed by value, so a claim made while this one waits runs with its own range
// and does not alter this one.
Routine DailyBonusManager::SetAnimProgressReward(int cur, int prev) {
    co_await Wait(2.0f);
    Image* bar = progressReward.Get();
    int shown = prev;
    auto write = [&](int value) {
        shownScoreReward = value;
        if (Text* t = progressRewardTxt.Get()) t->text = std::to_string(value) + "/1000";
    };
    write(prev);
    if (bar) bar->fillAmount = std::min(1.0f, float(prev) / 1000.0f);
    for (int step = 0; step < 10; ++step) {
        co_await Wait(0.02f);
        // Adds a tenth of the gain in whole points: from 100 to 155 each step adds 5, nine steps
        // reach 145 and the tenth lands on 155. A gain below 10 leaves the number still until that
        // last step.
        shown = std::min(cur, shown + (cur - prev) / 10);
        // The last step lands on the real score, whatever the remainder of the tenths.
        if (step == 9) shown = cur;
        write(shown);
        // The handle is asked again after each wait, as the bar may be gone by then. The same gain
        // of 55 moves the bar by 0.0055 a step, because 1000 points are 1.0.
        if ((bar = progressReward.Get())) {
            const float target = std::min(1.0f, float(cur) / 1000.0f);
            bar->fillAmount = step == 9 ? target : std::min(target, bar->fillAmount + float(cur - prev) / 10000.0f);
        }
    }
    // Read after the waits, so a prize claimed in the meantime keeps the button shut.
    const bool rewarded = PlayerPrefs::GetInt(SaveKeys::IsRewarded) != 0;
    SetPrizeButton(!rewarded && cur >= kMissionPrizeScore);
}

void DailyBonusManager::PressedGetGoldMission(int mission) {
    if (mission < 0 || mission >= kMissionPlaces) return;
    const int day = curMissionDay;
    std::vector<int> states = StatesOf(day);
    // Only a done, unclaimed mission pays; the cover keeps players from the rest, this keeps code.
    if (states[size_t(mission)] != 1) return;
    const MissionConvertlanguage* entry = EntryOf(day, mission);
    if (!entry) return;
    if (Node* n = Item(btnGetGiftMission, mission)) n->SetActive(true);
    if (Button* b = Item(getGoldMissionButtons, mission)) b->interactable = false;
    // State 2 is saved before the coins are paid, so a repeated tap is stopped by the state check
    // above.
    states[size_t(mission)] = 2;
    PrefsArray::SetIntArray(SaveKeys::DayKeys[day], states);
    // The real score jumps at once and the display follows. A 50-point claim at 100 animates from
    // 100 to 150, and another claim during that animation starts from 150.
    const int prev = curScoreReward;
    curScoreReward += entry->score;
    StartCoroutine(SetAnimProgressReward(curScoreReward, prev));
    UIManager* ui = UIManager::instance;
    if (ui) ui->OnStartEffectGoldGiftPanel(entry->gold);
    SetNotiImageGiftMission(day);
    if (SoundAndAudioManager* s = SoundAndAudioManager::instance) s->PlayAudio(s->openBox);
    Log::Info("mission ", mission, " of weekday ", day + 1, " claimed: +", entry->gold, " coins, +",
              entry->score, " points");
    if (ui) {
        ui->UpdateListOutfitUnlockeds();
        ui->OnHome();
    }
}

void DailyBonusManager::PressedRewardButton() {
    // Repeats the conditions that enable the button, so a call from elsewhere cannot open the gift
    // panel early.
    if (PlayerPrefs::GetInt(SaveKeys::IsRewarded) != 0 || curScoreReward < kMissionPrizeScore)
        return;
    Show(GetGiftDailyMissionPanel, true);
    if (Node* chest = chestGetGiftPanel.Get()) {
        Tweens::Kill(chest);
        chest->transform.localScale = Vec3(1, 1, 1);
        // Two yoyo loops run up to 1.15 and back, so the chest ends at its normal size.
        Tweens::Scale(chest, 1.15f, 0.3f).SetLoops(2, LoopType::Yoyo);
    }
    Show(dailyMissionPanel, false);
}

void DailyBonusManager::PressedClaimGiftDailyMission() {
    // Once per plan: the flag is cleared only by the next plan.
    if (PlayerPrefs::GetInt(SaveKeys::IsRewarded) != 0) return;
    GameController* gc = GameController::instance;
    UIManager* ui = UIManager::instance;
    // Both objects are needed to hand over the prize. Testing them before the flag is set keeps a
    // failed claim from using it up.
    if (!gc || !ui) return;
    PlayerPrefs::SetInt(SaveKeys::IsRewarded, 1);
    gc->heal += kPrizeHeal;
    PlayerPrefs::SetInt(SaveKeys::Heal, gc->heal);
    gc->shield += kPrizeShield;
    PlayerPrefs::SetInt(SaveKeys::Shield, gc->shield);
    ui->RunEffectGold(kPrizeCoins, true);
    gc->currentBow = kPrizeBow;
    PlayerPrefs::SetInt(SaveKeys::CurBow, kPrizeBow);
    for (int i = 0; i < kPrizeBowPieces; ++i) ui->GiveBowPiece(kPrizeBow);
    SetPrizeButton(false);
    Show(GetGiftDailyMissionPanel, false);
    Log::Info("weekly mission prize taken");
    ui->OnHome();
}

void DailyBonusManager::OnPointerDownGiftMission7Day() { Show(infoGiftCompleteMission, true); }
void DailyBonusManager::OnPointerUpGiftMission7Day() { Show(infoGiftCompleteMission, false); }

// ---- The menu's badge ----

void DailyBonusManager::UpdateMissionIconOnHome() {
    if (missionPlans.Empty()) missionPlans = MissionPlans::Load(missionData);
    const int today = WeekdayOf(PlayerPrefs::GetInt(SaveKeys::DayMission)) - 1;
    bool claimable = false;
    for (int d = 0; d < kMissionDays && !claimable; ++d) {
        std::vector<int> states = StatesOf(d);
        // Other days go by their saved states. Today is judged live, since progress made after the
        // panel was last opened has not been saved as done.
        if (d != today) {
            claimable = std::find(states.begin(), states.end(), 1) != states.end();
            continue;
        }
        for (int p = 0; p < kMissionPlaces && !claimable; ++p) {
            if (states[size_t(p)] == 1) claimable = true;
            const MissionConvertlanguage* e =
                states[size_t(p)] == 0 ? EntryOf(d, p) : nullptr;
            // Marking and saving stay with ShowMissionRows when the panel opens; here one
            // claimable mission is enough and ends both loops.
            if (e && MissionHolds(*e, d, states)) {
                states[size_t(p)] = 1;  // in memory only
                claimable = true;
            }
        }
    }
    Show(haveGiftMission, claimable);
}

}  // namespace kelvo
