/*
 * Dresses one stick-man figure for the survival screens, as a known opponent or as an unrevealed
 * one. SetOpponent turns the catalogue numbers of a block entry into animation ids and hands them
 * to SetSkinAndWeapon, which records what is shown, switches the cover and redresses the skeleton.
 * Awake and SetSkinAndWeapon both bring in the figure data first, so the figure can be dressed
 * before or after it wakes.
 */
#include "modes/BossSurvivalUI.h"

#include "game/Manager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/content/Template.h"
#include "platform/content/TemplateFields.h"
#include "platform/content/TemplateDesc.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "ui/StickManFigureData.h"

namespace kelvo {

namespace {

constexpr const char* kArrowSlot = "arrow";
constexpr const char* kBowSlot = "bow";
constexpr const char* kBlackedArrow = "arrow/blacked";
constexpr const char* kBlackedBow = "bowl/blacked";

// A figure dressed before its panel first shows has not woken yet: it takes the figure data now,
// so the outfit's skin and the bow are there to put on, and waking later keeps what it wears.
void EnsureFigureData(SkeletonAnimation* figure) {
    std::shared_ptr<const SkeletonData> data = StickManFigureData::Get();
    // A matching name is not enough: the skeleton must also stand on this very data object. A null
    // `data` ends the test before data->name is read.
    if (!data || figure->skeletonDataName.empty() || figure->skeletonDataName != data->name ||
        &figure->GetSkeleton().Data() != data.get())
        figure->SetSkeletonData(data);
}

}  // namespace

void BossSurvivalUI::ReadFields(FieldReader& r, BossSurvivalUI& b) {
    r.Ref("hideObj", b.hideObj);
}

KELVO_REGISTER_COMPONENT(BossSurvivalUI, "BossSurvivalUI", &BossSurvivalUI::ReadFields);

void BossSurvivalUI::Awake() {
    if (SkeletonAnimation* figure = Figure())
        EnsureFigureData(figure);
    else
        Log::Error("survival figure \"", node->Path(), "\" has no SkeletonAnimation");
}

SkeletonAnimation* BossSurvivalUI::Figure() const {
    // A strip slot holds its figure in a child, over the slot's card; a face-off figure is one.
    if (auto* own = GetComponent<SkeletonAnimation>()) return own;
    auto inside = node->GetComponentsInChildren<SkeletonAnimation>(true);
    return inside.empty() ? nullptr : inside.front();
}

// With no Manager or an index outside the list the id is "", which SetSkinAndWeapon turns into the
// empty skin.
std::string BossSurvivalUI::OutfitAnimId(int index) {
    const Manager* m = Manager::instance;
    if (!m || index < 0 || index >= int(m->outfitOfPlayers.size())) return {};
    return TemplateRootText(m->outfitOfPlayers[size_t(index)], "OufitController", "idAnim");
}

std::string BossSurvivalUI::BowAnimId(int id) {
    const Manager* m = Manager::instance;
    if (m && id >= 0 && id < int(m->bows.size())) {
        std::string anim = TemplateRootText(m->bows[size_t(id)], "BowScript", "idAnim");
        if (!anim.empty()) return anim;
    }
    // Falls back to the number itself: id 7 without a template or an idAnim becomes "7", so a bow
    // id is never empty.
    return std::to_string(id);
}

void BossSurvivalUI::SetSkinAndWeapon(const std::string& idSkin, const std::string& idWeapon,
                                      bool isEmpty) {
    std::string skin = StickManFigureData::kEmptySkin;
    std::string arrow = kBlackedArrow, bow = kBlackedBow;
    if (!isEmpty) {
        skin = idSkin.empty() ? std::string(StickManFigureData::kEmptySkin)
                              : StickManFigureData::SkinNameFor(idSkin);
        auto weapons = StickManFigureData::WeaponAttachmentsFor(idWeapon);
        arrow = weapons.first;
        bow = weapons.second;
    }
    // Recorded before the figure is looked up, so these fields and the cover follow the call even
    // when there is no skeleton.
    skinShown = skin;
    bowShown = bow;
    isEmptyShown = isEmpty;
    if (Node* cover = hideObj.Get()) cover->SetActive(isEmpty);
    SkeletonAnimation* figure = Figure();
    if (!figure) return;
    EnsureFigureData(figure);
    figure->SetSkin(skin);
    // The skin goes on first so that the setup pose is taken from it. The pose reset also puts
    // back the slots' own attachments, so the arrow and bow must be set after it or they would be
    // lost.
    figure->SetSlotsToSetupPose();
    figure->SetAttachment(kArrowSlot, arrow);
    figure->SetAttachment(kBowSlot, bow);
    figure->Refresh();
}

void BossSurvivalUI::SetOpponent(const std::optional<SurvivalBlock::Entry>& entry) {
    if (!entry) {
        SetSkinAndWeapon("", "", true);
        return;
    }
    // An entry with an unknown outfit still counts as revealed: it gets the empty skin, but its
    // own bow and no cover.
    SetSkinAndWeapon(OutfitAnimId(entry->outfit), BowAnimId(entry->bow), false);
}

}  // namespace kelvo
