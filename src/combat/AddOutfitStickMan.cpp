/*
 * Tints a figure by writing one colour into its listed parts, with one method for world sprites
 * and one for UI images, and registers the component with a reader that fills those lists from
 * content.
 */
#include "combat/AddOutfitStickMan.h"

#include "combat/OufitController.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Image.h"

namespace kelvo {

// A handle that resolves to null is skipped, so a figure lacking some sprites is still tinted.
void AddOutfitStickMan::SetSkinStickMan(Color skin) {
    for (const Handle<ShapeRenderer>& sprite : spriteBody)
        if (ShapeRenderer* s = sprite.Get()) s->color = skin;
    if (ShapeRenderer* s = torsoSprite.Get()) s->color = skin;
}

void AddOutfitStickMan::SetSkinStickManUI(Color skin) {
    for (const Handle<Image>& image : imgBody)
        if (Image* i = image.Get()) i->color = skin;
    if (Image* i = torsoImg.Get()) i->color = skin;
}

KELVO_REGISTER_COMPONENT(AddOutfitStickMan, "AddOutfitStickMan",
                         [](FieldReader& r, AddOutfitStickMan& c) {
                             r.Ref("spriteBody", c.spriteBody);
                             r.Ref("torsoSprite", c.torsoSprite);
                             r.Ref("imgBody", c.imgBody);
                             r.Ref("torsoImg", c.torsoImg);
                             // List order matters here, because the entries are looked up by
                             // index.
                             r.Ref("body", c.body);
                             r.Ref("outfit", c.outfit);
                         });

}  // namespace kelvo
