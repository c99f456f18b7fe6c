#pragma once
// BowUI: one entry of the bow store, a slot with the bow's picture, its name, level and pieces.
// Entries are listed in the store in catalogue order; a special entry (bonus, seasonal, mission
// reward) has a mask that covers it while it is not usable.
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/content/Template.h"

namespace kelvo {

class Image;
class Text;

class BowUI : public Component {
public:
    int ID = 0;
    std::string IDAnim;
    /// Usable: owned, or a special bow that is open to the player.
    bool canUse = false;
    bool isBonusRow = false;
    bool isDailyMission = false;
    bool isNoel = false;
    Handle<Image> shopSlotImg;
    Handle<Text> nameBowTxt;
    Color lockColor = Color::Hex(0x2A3550);
    Color unLockColor = Color::Hex(0x3A4F7A);
    Color lockColorTxt = Color::Hex(0x8A93A8);
    Color unLockColorTxt = Color::White();
    /// The bow's picture, copied into the preview holders and the new weapon panel.
    TemplatePtr character;
    /// Where the info bubble points at.
    Handle<Node> pick;
    int damage = 0;
    int range = 0;
    std::string nameBow;
    Handle<Node> mask;
    Handle<Text> levelBowTxt;
    Handle<Text> pieceBowTxt;

    /// Any of the special marks: the bow is not sold in the store.
    bool IsSpecial() const { return isBonusRow || isDailyMission || isNoel; }

    /// Usable or locked: the slot's colour, `canUse` and the labels.
    void UpdateMission(bool isUse);
    /// Level and piece labels of a usable entry ("+2", "1/9"); hidden on a locked one.
    void SetInfoBow();
    /// The slot and name as locked, while the random unlock runs over the entry.
    void SetColorBeforeRandom();
    /// The slot and name coloured as the entry stands.
    void SetColorBow();
};

}  // namespace kelvo
