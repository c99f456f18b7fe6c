/*
 * Restarts particle effects and starts the present's skeleton animations through handles that
 * content fills by name; a call whose handle is empty does nothing.
 */
#include "game/EventAnimation.h"

#include "platform/Node.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/render/ParticleSystem.h"
#include "platform/skeleton/SkeletonAnimation.h"

namespace kelvo {

namespace {

void Replay(ParticleSystem* effect) {
    if (!effect) return;
    // Switched on first, so an effect hidden in the scene shows; nothing here hides it again.
    effect->node->SetActive(true);
    effect->Clear();
    effect->Play();
}

}  // namespace

void EventAnimation::PlayTeleport() {
    Replay(teleportEffect.Get());
}

void EventAnimation::PlayGlow() {
    Replay(glowEffect.Get());
}

void EventAnimation::OpenPresent() {
    SkeletonAnimation* figure = present.Get();
    if (!figure) return;
    figure->SetAnimation(0, "in-time_open", false);
    // Queued on the same track, so it follows the opening instead of cutting it off.
    figure->AddAnimation(0, "open_idle", true, 0);
}

KELVO_REGISTER_COMPONENT(EventAnimation, "EventAnimation", [](FieldReader& r, EventAnimation& c) {
    r.Ref("teleportEffect", c.teleportEffect);
    r.Ref("glowEffect", c.glowEffect);
    r.Ref("present", c.present);
});

}  // namespace kelvo
