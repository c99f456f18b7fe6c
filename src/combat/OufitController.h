#pragma once
// OufitController: an outfit, a template of clothes pieces fitted onto a fighter or a menu
// figure. Fitting hangs every piece on the body part it covers and tints the body with the
// outfit's skin; a head piece with a body becomes the fighter's helmet; the outfit adds health.
#include <string>
#include <vector>

#include "combat/OutfitPart.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

class AddOutfitStickMan;
class StickMan;

class OufitController : public Component {
public:
    /// The outfit's store picture.
    Handle<Node> outfitUI;
    /// Skin name of the outfit in the skeletal-animation pictures.
    std::string idAnim;
    std::vector<OutfitPart> outfitParts;
    /// Body colour while wearing it.
    Color skin = Color::White();
    /// Drawing layer of the pieces when shown in menus.
    static constexpr const char* LAYER_NAME = "UI";
    /// The fighter (or menu figure) wearing it.
    Handle<Node> stickMan;
    std::string nameOutfit;
    /// Health the outfit adds.
    int hpAdded = 0;
    /// Health added per upgrade level.
    float hpUpgraded = 0;
    /// Coin cost of an upgrade.
    int costUpgrade = 0;

    static void ReadFields(FieldReader& r, OufitController& o);

    /// Hangs every piece on its body part and tints the body with `skin`.
    void SetOutfit();
    /// The first head piece with a body becomes the wearer's helmet.
    void AddHelmet();
    /// The wearer's full health grows by hpAdded.
    void AddHp();
    /// Unhangs every piece onto the wearer's root, where it no longer follows the body.
    void ReleaseOutfit();
    void SetSkinStickMan();
    /// Fits the outfit on a menu figure, its sprites on the "UI" layer above `sortingLayer`.
    void SetOutfitUI(int sortingLayer);
    /// Hides every piece.
    void DeactiveOutfitUI();
    /// Destroys every piece and the outfit itself.
    void DestroyOutfit();

private:
    AddOutfitStickMan* Wearer() const;
    StickMan* Fighter() const;
};

}  // namespace kelvo
