#pragma once
// One piece of an outfit: which body part it covers, the piece's node and its sprite. Content
// writes the pieces inside their OufitController, each piece authored in the space of the body
// part it covers (it keeps that local pose when it is hung on the part).
#include "combat/StickManEnums.h"
#include "platform/Handle.h"
#include "platform/render/Drawable.h"

namespace kelvo {

class Node;

struct OutfitPart {
    /// The body part this piece covers.
    BodyPart_StickMan bodyPart_StickMan = BodyPart_StickMan::Head;
    /// The piece's node.
    Handle<Node> bodyPart;
    /// The piece's sprite.
    Handle<Drawable> sprite;
};

}  // namespace kelvo
