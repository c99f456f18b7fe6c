/*
 * Repaints a bow's store entry whenever its state changes. UpdateMission stores whether the bow is
 * usable in canUse, and SetInfoBow turns that flag, the bow's level and its piece count into label
 * texts and colours. SetColorBeforeRandom paints over the entry without touching canUse, so
 * SetColorBow can bring the true look back afterwards.
 */
#include "ui/BowUI.h"

#include <algorithm>
#include <string>

#include "meta/LanguageManager.h"
#include "platform/Node.h"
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

void ShowLabel(const Handle<Text>& label, bool shown) {
    if (Text* t = label.Get()) t->node->SetActive(shown);
}

}  // namespace

void BowUI::UpdateMission(bool isUse) {
    Paint(shopSlotImg, isUse ? unLockColor : lockColor);
    // Must be set before SetInfoBow, which reads it to choose between the locked and the usable
    // look.
    canUse = isUse;
    SetInfoBow();
}

void BowUI::SetInfoBow() {
    if (!canUse) {
        ShowLabel(levelBowTxt, false);
        ShowLabel(pieceBowTxt, false);
        // A locked bow's name is dimmed so the owned ones stand out.
        Paint(nameBowTxt, lockColorTxt);
        // The hidden labels keep their old text; the usable path below rewrites both before it
        // shows them again.
        return;
    }
    const UpgradeManager* upgrades = UpgradeManager::instance;
    const int level = upgrades ? upgrades->BowLevelOf(ID) : 0;
    // A special bow holds no piece of its own: it reads 0, never -1.
    const int pieces = upgrades ? std::max(0, upgrades->BowPieceOf(ID) - 1) : 0;
    Write(levelBowTxt, "+" + std::to_string(level));
    // At the top level there is no next upgrade to count towards, so words replace the count.
    // Below it, a stored count of 2 with 9 needed reads "1/9".
    if (level >= UpgradeManager::kMaxLevel) {
        const ContentLanguage* words =
            LanguageManager::instance ? &LanguageManager::instance->Current() : nullptr;
        Write(pieceBowTxt, words ? words->storeComingSoon : "COMING SOON");
    } else {
        Write(pieceBowTxt,
              std::to_string(pieces) + "/" + std::to_string(UpgradeManager::PiecesForUpgrade(level)));
    }
    ShowLabel(levelBowTxt, true);
    ShowLabel(pieceBowTxt, true);
    // The name shares the level's colour, which also replaces the dimmed colour left by a locked
    // spell or by the random unlock.
    const Color tier = UIManager::instance ? UIManager::instance->ColorOfLevel(level) : unLockColorTxt;
    Paint(levelBowTxt, tier);
    Paint(nameBowTxt, tier);
}

void BowUI::SetColorBeforeRandom() {
    Paint(shopSlotImg, lockColor);
    Paint(nameBowTxt, lockColorTxt);
}

void BowUI::SetColorBow() {
    Paint(shopSlotImg, canUse ? unLockColor : lockColor);
    SetInfoBow();
}

KELVO_REGISTER_COMPONENT(BowUI, "BowUI", [](FieldReader& r, BowUI& c) {
    r.Required("ID", c.ID);
    r.Field("IDAnim", c.IDAnim);
    r.Field("isBonusRow", c.isBonusRow);
    r.Field("isDailyMission", c.isDailyMission);
    r.Field("isNoel", c.isNoel);
    r.Ref("shopSlotImg", c.shopSlotImg);
    r.Ref("nameBowTxt", c.nameBowTxt);
    r.Field("lockColor", c.lockColor);
    r.Field("unLockColor", c.unLockColor);
    r.Field("lockColorTxt", c.lockColorTxt);
    r.Field("unLockColorTxt", c.unLockColorTxt);
    r.Ref("character", c.character);
    r.Ref("pick", c.pick);
    r.Field("damage", c.damage);
    r.Field("range", c.range);
    r.Field("nameBow", c.nameBow);
    r.Ref("mask", c.mask);
    r.Ref("levelBowTxt", c.levelBowTxt);
    r.Ref("pieceBowTxt", c.pieceBowTxt);
    // The ID is the key for the level and piece lookups.
    if (c.ID < 0) r.Fail("ID", "must not be negative");
});

}  // namespace kelvo
