#pragma once
// AddOutfitStickMan: on every fighter and menu figure, the body nodes outfit pieces hang on and
// the sprites (or UI images) that take the outfit's skin colour.
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace kelvo {

class Image;
class OufitController;
class ShapeRenderer;

class AddOutfitStickMan : public Component {
public:
    std::vector<Handle<ShapeRenderer>> spriteBody;
    Handle<ShapeRenderer> torsoSprite;
    std::vector<Handle<Image>> imgBody;
    Handle<Image> torsoImg;
    /// The body node of each body part, by BodyPart_StickMan index.
    std::vector<Handle<Node>> body;
    /// The outfit worn, if any.
    Handle<OufitController> outfit;

    /// Tints every body sprite with the skin colour.
    void SetSkinStickMan(Color skin);
    /// Tints every body image of a menu figure with the skin colour.
    void SetSkinStickManUI(Color skin);
};

}  // namespace kelvo
