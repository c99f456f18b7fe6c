/*
 * Adds up frame time and restarts the particles and sound at each interval; showing the object
 * again starts the count from zero.
 */
#include "game/FireWorkController.h"

#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/render/ParticleSystem.h"

namespace kelvo {

void FireWorkController::OnEnable() {
    sinceLast_ = 0;
    if (playOnShow) Play();
}

void FireWorkController::Update() {
    if (interval <= 0) return;
    sinceLast_ += Time::deltaTime;
    if (sinceLast_ < interval) return;
    // Subtracting keeps the overshoot: at interval 3, a count of 3.2 leaves 0.2. Update plays one
    // firework per frame at most, so a count of 7 leaves 4 and fires again next frame.
    sinceLast_ -= interval;
    Play();
}

void FireWorkController::Play() {
    // Counted even when neither handle is set.
    ++played_;
    if (ParticleSystem* p = firework.Get()) {
        p->Clear();
        p->Play();
    }
    if (AudioSource* s = sound.Get()) s->Play();
}

KELVO_REGISTER_COMPONENT(FireWorkController, "FireWorkController",
                         [](FieldReader& r, FireWorkController& c) {
                             r.Ref("firework", c.firework);
                             r.Ref("sound", c.sound);
                             r.Field("playOnShow", c.playOnShow);
                             r.Field("interval", c.interval);
                         });

}  // namespace kelvo
