#pragma once
// ModeHalloweenManager: the Halloween mode. This part holds what the mode's opponents pay into:
// the day's counters of coins, heal and shield items earned in the mode (capped per day), the
// count of opponents alive, and the heal and shield items thrown toward the match screen.
#include "combat/ItemEffect.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/content/FieldReader.h"
#include "platform/content/Template.h"

namespace kelvo {

class ModeHalloweenManager : public Component {
public:
    static inline ModeHalloweenManager* instance = nullptr;

    /// Most coins the mode pays in a day ("Goldhalloween").
    static constexpr int kGoldCap = 1000;
    /// Most heal and most shield items it pays in a day.
    static constexpr int kItemCap = 10;

    /// Opponents alive: raised at each spawn, lowered by each death.
    int countEnemy = 0;
    /// The flying heal and shield items (each an ItemEffect).
    TemplatePtr prefabHealItemEffect;
    TemplatePtr prefabShieldItemEffect;

    /// Adds `gold` to the day's coins, never past the cap.
    void AddGold(int gold);
    /// One more heal item earned today, never past the cap.
    void AddHeal();
    /// One more shield item earned today, never past the cap.
    void AddShield();
    /// Throws an item of `type` from `position` toward its button on the match screen.
    void SpawnItemEffect(TypeItemEffect type, Vec3 position);

    static void ReadFields(FieldReader& r, ModeHalloweenManager& m);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace kelvo
