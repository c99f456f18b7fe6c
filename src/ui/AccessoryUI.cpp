/*
 * Drives one store entry, from its loaded fields to its colours, progress bar and level label.
 * Registration reads the fields and then builds the mission sentence in three languages.
 * UpdateMission decides whether the entry is usable, from its arguments or from the saved
 * counters, and records a mission win in UIManager's list and in the saved array. It leaves the
 * result in canUse, which SetLevelOutfit and SetColorShopSlot read; no method here sets canUse
 * back to false.
 */
#include "ui/AccessoryUI.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "game/GameController.h"
#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "meta/ContentLanguage.h"
#include "meta/LanguageManager.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/ui/HandleViews.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"
#include "ui/UpgradeManager.h"

namespace kelvo {

namespace {

void Paint(const Handle<Image>& image, Color c) {
    if (Image* i = image.Get()) i->color = c;
}

void Paint(const Handle<Text>& label, Color c) {
    if (Text* t = label.Get()) t->color = c;
}

// The sentence of a mission: "{0}" is the target; "{a|b}" picks the English or German noun for
// one or many, "{a|b|c}" the Russian one for one, a few (2 to 4) or many.
std::string FormatMission(const std::string& pattern, int count) {
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        if (pattern[i] != '{') {
            out += pattern[i++];
            continue;
        }
        const size_t end = pattern.find('}', i);
        // A brace that is never closed is copied as it stands, with the rest of the pattern.
        if (end == std::string::npos) {
            out += pattern.substr(i);
            break;
        }
        const std::string inside = pattern.substr(i + 1, end - i - 1);
        i = end + 1;
        if (inside == "0") {
            out += std::to_string(count);
            continue;
        }
        std::vector<std::string> forms;
        size_t from = 0;
        // Collects the forms in front of each bar; the piece after the last bar is added below.
        // There is thus at least one form, and "{x}" simply gives "x".
        for (size_t bar; (bar = inside.find('|', from)) != std::string::npos; from = bar + 1)
            forms.push_back(inside.substr(from, bar - from));
        forms.push_back(inside.substr(from));
        size_t pick = 0;
        // Only a count of exactly 1 takes the first of two forms; 0 and 21 take the second.
        if (forms.size() == 2) {
            pick = count == 1 ? 0 : 1;
        } else if (forms.size() >= 3) {
            // The last digit decides, except for 11 to 14: 1 and 21 take the first form, 3 and 22
            // the second, and 5, 11 and 112 the third.
            const int n10 = count % 10, n100 = count % 100;
            if (n10 == 1 && n100 != 11)
                pick = 0;
            else if (n10 >= 2 && n10 <= 4 && (n100 < 12 || n100 > 14))
                pick = 1;
            else
                pick = 2;
        }
        out += forms[pick];
    }
    return out;
}

const std::string& PatternOf(const ContentLanguage& words, MissionToAchiveOutFit type) {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string none;
    switch (type) {
        case MissionToAchiveOutFit::PlayGameNDays: return words.missionDays;
        case MissionToAchiveOutFit::ShootNArrow: return words.missionArrows;
        case MissionToAchiveOutFit::HeadshotNTime: return words.missionHeadshots;
        case MissionToAchiveOutFit::KillNEnemy: return words.missionEnemies;
        case MissionToAchiveOutFit::KillNBoss: return words.missionBosses;
        case MissionToAchiveOutFit::EarnGold: return words.missionCoins;
        case MissionToAchiveOutFit::None: break;
    }
    return none;
}

}  // namespace

void AccessoryUI::ShowMissionHolder(bool shown) {
    if (Text* label = mission.Get())
        if (Node* holder = label->node->Parent()) holder->SetActive(shown);
}

// The boss count is derived from the saved level: level 5 means 4 bosses beaten. A saved level of
// 0 would give -1, which UpdateMission raises to 0.
int AccessoryUI::MissionProgress() const {
    switch (missionToAchiveOutFit) {
        case MissionToAchiveOutFit::PlayGameNDays: return PlayerPrefs::GetInt(SaveKeys::Day);
        case MissionToAchiveOutFit::ShootNArrow:
            return PlayerPrefs::GetInt(SaveKeys::ArrowShootedCount);
        case MissionToAchiveOutFit::HeadshotNTime:
            return PlayerPrefs::GetInt(SaveKeys::HeadshotCount);
        case MissionToAchiveOutFit::KillNEnemy: return PlayerPrefs::GetInt(SaveKeys::EnemyCount);
        case MissionToAchiveOutFit::KillNBoss: return PlayerPrefs::GetInt(SaveKeys::Level) - 1;
        case MissionToAchiveOutFit::EarnGold: return PlayerPrefs::GetInt(SaveKeys::MaxGold);
        case MissionToAchiveOutFit::None: break;
    }
    return 0;
}

// `isUse` makes the entry usable at once. Otherwise a `value_` of 0 or less follows the mission,
// and one above 0 only paints the entry locked. `value_` just picks the branch and is not stored
// in the `value` field.
AccessoryUI* AccessoryUI::UpdateMission(bool isUse, int value_) {
    AccessoryUI* reached = nullptr;
    if (isUse) {
        canUse = true;
        Paint(shopSlotImg, unLockColor);
        // The name takes the opposite colour to the slot. For ids up to 18, SetLevelOutfit
        // repaints it in the tier colour at the end.
        Paint(nameOutfitTxt, lockColor);
        ShowMissionHolder(false);
    } else if (value_ <= 0) {
        // This test also keeps the division by countMission below from dividing by zero.
        if (missionToAchiveOutFit == MissionToAchiveOutFit::None || countMission <= 0) {
            // No mission to follow: the outfit stays locked.
            ShowMissionHolder(false);
            Paint(shopSlotImg, lockColor);
            Paint(nameOutfitTxt, unLockColor);
        } else {
            valueCurrent = std::max(0, MissionProgress());
            valueMission = countMission;
            // With a target of 20, a counter of 15 fills the bar to 0.75. A counter of 30 gives
            // 1.5, which counts as reached while the bar stops at 1.
            const float ratio = float(valueCurrent) / float(countMission);
            if (Image* bar = progressBar.Get()) bar->fillAmount = std::clamp(ratio, 0.0f, 1.0f);
            // Runs on each call that gets here with the target met, and returns the entry each
            // time; passing `isUse` for an outfit already won skips it.
            if (ratio >= 1) {
                canUse = true;
                ShowMissionHolder(false);
                Paint(shopSlotImg, unLockColor);
                Paint(nameOutfitTxt, lockColor);
                if (UIManager* ui = UIManager::instance) {
                    // The search keeps a repeated call from adding the same ID twice. The whole
                    // list is then saved, not just the new ID.
                    if (std::find(ui->outfitUnlockeds.begin(), ui->outfitUnlockeds.end(), ID) ==
                        ui->outfitUnlockeds.end())
                        ui->outfitUnlockeds.push_back(ID);
                    PrefsArray::SetIntArray(SaveKeys::OutfitUnlocked, ui->outfitUnlockeds);
                }
                // Needs canUse set above; otherwise it would hide the level label.
                SetLevelOutfit();
                reached = this;
            } else if (!canUse) {
                // Reached only below the target. An entry that is already usable is not locked
                // again when its counter falls short.
                ShowMissionHolder(true);
                Write(mission, std::to_string(valueCurrent) + "/" + std::to_string(countMission));
                Paint(shopSlotImg, lockColor);
                Paint(nameOutfitTxt, unLockColor);
            }
        }
    } else {
        Paint(shopSlotImg, lockColor);
        Paint(nameOutfitTxt, unLockColor);
        ShowMissionHolder(false);
    }
    // A reached mission has already refreshed its label. Ids above 18 keep the name colour painted
    // above.
    if (!reached && ID <= 18) SetLevelOutfit();
    return reached;
}

void AccessoryUI::SetLevelOutfit() {
    Text* label = levelOutfitTxt.Get();
    if (!canUse) {
        if (label) label->node->SetActive(false);
        Paint(nameOutfitTxt, unLockColor);
        return;
    }
    // Without an UpgradeManager the level reads as 0 and the label shows "+0"; without a UIManager
    // the tier colour is white.
    const int level = UpgradeManager::instance ? UpgradeManager::instance->OutfitLevelOf(ID - 1) : 0;
    const Color tier = UIManager::instance ? UIManager::instance->ColorOfLevel(level) : Color::White();
    if (label) {
        label->node->SetActive(true);
        label->text = "+" + std::to_string(level);
        label->color = tier;
    }
    Paint(nameOutfitTxt, tier);
}

void AccessoryUI::SetColorShopSlot() {
    Paint(shopSlotImg, canUse ? unLockColor : lockColor);
}

// A language number other than 1 or 2 gives the first sentence.
const std::string& AccessoryUI::MissionSentence(int language) const {
    if (language == 1) return contentMission2;
    if (language == 2) return contentMission3;
    return contentMission1;
}

// Clearing first leaves the sentences empty for an entry without a mission. The array order below
// must match the language numbers in MissionSentence and the order of the table's languages.
void AccessoryUI::BuildMissionSentences() {
    contentMission1.clear();
    contentMission2.clear();
    contentMission3.clear();
    if (missionToAchiveOutFit == MissionToAchiveOutFit::None) return;
    std::shared_ptr<const ScriptableObjectLanguage> table = LoadLanguageTable();
    std::string* sentences[] = {&contentMission1, &contentMission2, &contentMission3};
    for (int i = 0; i < kLanguageCount; ++i) {
        // A missing table, or one with too few languages, falls back to the English words. `table`
        // must stay alive through the loop because `words` can refer into it.
        const ContentLanguage& words = table && size_t(i) < table->listLanguages.size()
                                           ? table->listLanguages[size_t(i)].contentLanguages
                                           : BuiltInEnglish();
        *sentences[i] = FormatMission(PatternOf(words, missionToAchiveOutFit), countMission);
    }
}

KELVO_REGISTER_COMPONENT(AccessoryUI, "AccessoryUI", [](FieldReader& r, AccessoryUI& c) {
    r.Required("ID", c.ID);
    r.Field("IDAnim", c.IDAnim);
    r.Field("value", c.value);
    r.Field("isBonusRow", c.isBonusRow);
    r.Field("isNoel", c.isNoel);
    r.Ref("shopSlotImg", c.shopSlotImg);
    r.Field("lockColor", c.lockColor);
    r.Field("unLockColor", c.unLockColor);
    r.Ref("character", c.character);
    // The names follow the enum's values from 0 to 6; keep the two in step.
    r.Enum("missionToAchiveOutFit", c.missionToAchiveOutFit,
           {"PlayGameNDays", "ShootNArrow", "HeadshotNTime", "KillNEnemy", "KillNBoss", "EarnGold",
            "None"});
    r.Field("countMission", c.countMission);
    r.Ref("mission", c.mission);
    r.Ref("nameOutfitTxt", c.nameOutfitTxt);
    r.Ref("progressBar", c.progressBar);
    r.Ref("pick", c.pick);
    r.Field("nameOutfit", c.nameOutfit);
    r.Ref("mask", c.mask);
    r.Ref("levelOutfitTxt", c.levelOutfitTxt);
    // An id below 1 would give a negative index in SetLevelOutfit, which looks up ID - 1.
    if (c.ID < 1) r.Fail("ID", "outfit store ids start at 1");
    if (c.missionToAchiveOutFit != MissionToAchiveOutFit::None && c.countMission <= 0)
        r.Fail("countMission", "a mission needs a target above 0");
    // Comes last because the sentences depend on the mission type and target read above. A
    // checking pass builds none.
    if (!r.Checking()) c.BuildMissionSentences();
});

}  // namespace kelvo
