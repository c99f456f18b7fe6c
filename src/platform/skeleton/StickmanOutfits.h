#pragma once
// Bold outfit pieces for the stick-man figure (content/skeletons/stickman.json), built from
// shapes so outfits need no art. The figure's "hat", "hood" and "cape" slots show attachments of
// those same names, and the default skin has none, so a skin only has to hold the pieces:
//
//   data->SetSkinAttachment("set3", "hat", "hat", StickmanOutfits::Helmet(Color::Hex(0x9AA3AD)));
//   data->SetSkinAttachment("set3", "cape", "cape", StickmanOutfits::Cape(Color::Hex(0xE63946)));
//   figure->SetSkin("set3");
#include "platform/Math.h"
#include "platform/skeleton/SkeletonAttachment.h"

namespace kelvo {

class StickmanOutfits {
public:
    /// A domed helmet with a brim and a crest, for the "hat" slot (head bone space).
    static SkeletonAttachment Helmet(Color color);
    /// A pointed crown with jewels, for the "hat" slot.
    static SkeletonAttachment Crown(Color color);
    /// A hood around the back of the head falling to the shoulders, for the "hood" slot (drawn
    /// behind the head).
    static SkeletonAttachment Hood(Color color);
    /// A cape from the shoulders down behind the legs, for the "cape" slot (torso bone space,
    /// drawn behind the whole figure).
    static SkeletonAttachment Cape(Color color);
};

}  // namespace kelvo
