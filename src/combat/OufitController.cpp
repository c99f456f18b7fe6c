/*
 * Hangs an outfit's pieces on a figure's body nodes, and hides, releases or destroys them later.
 * Content fills the piece list; stickMan must point at the wearer before SetOutfit, which matches
 * each piece to a body node by its part's index and then applies the skin. AddHelmet and AddHp are
 * separate steps that pass the outfit's effects to the fighter. Fitted pieces no longer hang where
 * the outfit had them, so the later steps walk the piece list instead of this node's children.
 */
#include "combat/OufitController.h"

#include <initializer_list>
#include <string>

#include "combat/AddOutfitStickMan.h"
#include "combat/Helmet.h"
#include "combat/StickMan.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/physics/Rigidbody2D.h"

namespace kelvo {

namespace {

// The order must match the values of BodyPart_StickMan, since an index found here is cast straight
// to that type.
constexpr const char* kBodyPartNames[kBodyPartCount] = {
    "Head",       "Torso",      "R_ArmLower", "R_ArmUpper", "L_ArmLower", "L_ArmUpper",
    "R_LegUpper", "R_LegLower", "R_Foot",     "L_LegUpper", "L_LegLower", "L_Foot"};

// Takes a number or a name: 2 and "R_ArmLower" give the same part. On failure `out` keeps its
// value.
bool ReadBodyPart(const nlohmann::json& v, BodyPart_StickMan& out) {
    if (v.is_number_integer()) {
        const int i = v.get<int>();
        if (i < 0 || i >= kBodyPartCount) return false;
        out = BodyPart_StickMan(i);
        return true;
    }
    if (!v.is_string()) return false;
    for (int i = 0; i < kBodyPartCount; ++i)
        if (v.get_ref<const std::string&>() == kBodyPartNames[i]) {
            out = BodyPart_StickMan(i);
            return true;
        }
    return false;
}

// Pieces are written in place: [{"bodyPart_StickMan": "Head", "bodyPart": "hat",
// "sprite": "hat"}, ...], with paths from the outfit's root.
void ReadOutfitParts(FieldReader& r, std::vector<OutfitPart>& parts) {
    const nlohmann::json* raw = r.Raw("outfitParts");
    if (!raw) return;
    if (!raw->is_array()) {
        r.Fail("outfitParts", "expected an array of pieces");
        return;
    }
    const std::string base = r.Checking() ? r.PointerOf("outfitParts") : std::string();
    // An array replaces the whole old list, even when it is empty; a missing field or one of
    // another type has already returned and left the list alone. An item that is not an object is
    // dropped, while one with a bad body part is still added with its default part.
    std::vector<OutfitPart> read;
    for (size_t i = 0; i < raw->size(); ++i) {
        const nlohmann::json& item = (*raw)[i];
        const std::string where = base + "/" + std::to_string(i);
        if (!item.is_object()) {
            r.Fail("outfitParts", "piece " + std::to_string(i) + " is not an object");
            continue;
        }
        OutfitPart part;
        for (auto it = item.begin(); it != item.end(); ++it) {
            const std::string& key = it.key();
            if (key == "bodyPart_StickMan") {
                if (!ReadBodyPart(*it, part.bodyPart_StickMan))
                    r.Fail("outfitParts", "piece " + std::to_string(i) +
                                              ": bodyPart_StickMan must name one of the twelve "
                                              "body parts");
            } else if (key == "bodyPart") {
                r.Convert(*it, part.bodyPart, where + "/bodyPart");
            } else if (key == "sprite") {
                r.Convert(*it, part.sprite, where + "/sprite");
            } else {
                r.Fail("outfitParts",
                       "piece " + std::to_string(i) + " has an unknown field \"" + key + "\"");
            }
        }
        read.push_back(part);
    }
    parts = std::move(read);
}

}  // namespace

// The body list may sit on a node below the wearer, while Fighter looks for a StickMan on the
// wearer node itself. A figure without a StickMan can therefore be dressed, but AddHelmet and
// AddHp do nothing for it.
AddOutfitStickMan* OufitController::Wearer() const {
    Node* wearer = stickMan.Get();
    return wearer ? wearer->GetComponentInChildren<AddOutfitStickMan>(true) : nullptr;
}

StickMan* OufitController::Fighter() const {
    Node* wearer = stickMan.Get();
    return wearer ? wearer->GetComponent<StickMan>() : nullptr;
}

void OufitController::SetOutfit() {
    AddOutfitStickMan* wearer = Wearer();
    if (!wearer) {
        Log::Error("outfit \"", nameOutfit, "\" has no figure with body nodes to hang on");
        return;
    }
    for (const OutfitPart& part : outfitParts) {
        Node* piece = part.bodyPart.Get();
        const size_t index = size_t(part.bodyPart_StickMan);
        // A body list too short for the index, or an empty entry in it, gives no target: that
        // piece stays where it is and the rest are still fitted.
        Node* target = index < wearer->body.size() ? wearer->body[index].Get() : nullptr;
        if (piece && target) piece->SetParent(target, false);
    }
    SetSkinStickMan();
}

void OufitController::SetSkinStickMan() {
    if (AddOutfitStickMan* wearer = Wearer()) wearer->SetSkinStickMan(skin);
}

void OufitController::AddHelmet() {
    StickMan* fighter = Fighter();
    if (!fighter) return;
    for (const OutfitPart& part : outfitParts) {
        Node* piece = part.bodyPart.Get();
        // The first head piece with a rigid body counts as the helmet; a hat without one is passed
        // over. If none qualifies, the fighter's helmet stays as it was.
        if (part.bodyPart_StickMan != BodyPart_StickMan::Head || !piece ||
            !piece->GetComponent<Rigidbody2D>())
            continue;
        fighter->helmet = piece;
        if (Helmet* helmet = piece->GetComponent<Helmet>()) helmet->stickMan = fighter;
        return;
    }
}

void OufitController::AddHp() {
    // Adds on every call, so call it once per fitting: 100 hp with hpAdded 20 becomes 120, and a
    // second call makes it 140.
    if (StickMan* fighter = Fighter()) fighter->hp += float(hpAdded);
}

void OufitController::ReleaseOutfit() {
    Node* wearer = stickMan.Get();
    if (!wearer) return;
    for (const OutfitPart& part : outfitParts)
        if (Node* piece = part.bodyPart.Get()) piece->SetParent(wearer, true);
}

void OufitController::SetOutfitUI(int sortingLayer) {
    SetOutfit();
    for (const OutfitPart& part : outfitParts)
        if (Drawable* sprite = part.sprite.Get()) {
            sprite->sortingLayer = LAYER_NAME;
            // Added to each sprite's own order, so the pieces keep their order among themselves: 1
            // and 3 with an argument of 10 become 11 and 13. The argument shifts the order only;
            // the layer itself is LAYER_NAME.
            sprite->orderInLayer += sortingLayer;
        }
}

void OufitController::DeactiveOutfitUI() {
    for (const OutfitPart& part : outfitParts)
        if (Node* piece = part.bodyPart.Get()) piece->SetActive(false);
}

void OufitController::DestroyOutfit() {
    // Fitted pieces hang under the figure's body nodes, so destroying this node alone would leave
    // them on the figure.
    for (const OutfitPart& part : outfitParts) Destroy(part.bodyPart.Get());
    Destroy(node);
}

void OufitController::ReadFields(FieldReader& r, OufitController& o) {
    r.Ref("outfitUI", o.outfitUI);
    r.Field("idAnim", o.idAnim);
    ReadOutfitParts(r, o.outfitParts);
    r.Field("skin", o.skin);
    r.Ref("stickMan", o.stickMan);
    r.Field("nameOutfit", o.nameOutfit);
    r.Field("hpAdded", o.hpAdded);
    r.Field("hpUpgraded", o.hpUpgraded);
    r.Field("costUpgrade", o.costUpgrade);
}

KELVO_REGISTER_COMPONENT(OufitController, "OufitController", &OufitController::ReadFields);

}  // namespace kelvo
