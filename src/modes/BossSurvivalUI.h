#pragma once
// BossSurvivalUI: one opponent figure of the survival strip (or of the face-off card): the
// stick-man figure in an outfit with a bow, or, for a stage not reached yet, a blacked-out
// figure under a question-mark cover.
#include <optional>
#include <string>

#include "modes/SurvivalBlock.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

class SkeletonAnimation;

class BossSurvivalUI : public Component {
public:
    /// The cover over a figure not revealed yet.
    Handle<Node> hideObj;
    /// What the figure shows now, for the screens and tests: the skin and the bow attachment.
    std::string skinShown;
    std::string bowShown;
    bool isEmptyShown = true;

    static void ReadFields(FieldReader& r, BossSurvivalUI& b);

    void Awake() override;

    /// Dresses the figure: the empty one (blacked bow and arrow, cover shown), or the outfit
    /// skin `idSkin` with the bow `idWeapon`, cover hidden.
    void SetSkinAndWeapon(const std::string& idSkin, const std::string& idWeapon, bool isEmpty);
    /// Dresses the figure as a block opponent (outfit index and bow id of the catalogues), or as
    /// the empty figure when there is none.
    void SetOpponent(const std::optional<SurvivalBlock::Entry>& entry);
    /// The skin id (OufitController.idAnim) of outfit `index`, "" for none.
    static std::string OutfitAnimId(int index);
    /// The bow id (BowScript.idAnim) of bow `id`.
    static std::string BowAnimId(int id);

private:
    SkeletonAnimation* Figure() const;
};

}  // namespace kelvo
