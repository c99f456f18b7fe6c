/*
 * Gives a plain fighter to each kind on a fixed list that the component registry cannot find, so a
 * kind registered before the call keeps its own type. After death such a fighter stays for a
 * moment before its node is destroyed.
 */
#include "game/StandInFighter.h"

#include <string>

#include "platform/Log.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

Routine StandInFighter::DestroyGameObject() {
    // Long enough to watch the ragdoll land.
    co_await Wait(3.0f);
    Destroy(node);
}

void StandInForMissingKinds() {
    std::string missing;
    for (const char* kind : {"PlayerController", "EnemyController", "EnemySurvivalController", "BossController",
                             "BossSurvivalController"}) {
        if (ComponentRegistry::Find(kind)) continue;
        ComponentRegistry::Register<StandInFighter>(kind, [](FieldReader& r, StandInFighter& f) {
            r.AllowUnknownFields();  // the real kind's own fields
            StickMan::ReadFields(r, f);
        });
        // The first name goes in bare and later ones bring their own comma, as in "BossController,
        // BossSurvivalController".
        missing += missing.empty() ? kind : std::string(", ") + kind;
    }
    if (!missing.empty()) Log::Info("plain fighters stand in for ", missing);
}

}  // namespace kelvo
