/*
 * Hooks the stop callback of the particle system found at or below its node, so that a finished
 * effect is handed back to the object pool.
 */
#include "combat/ParticleCallBack.h"

#include "platform/Handle.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ObjectPool.h"
#include "platform/render/ParticleSystem.h"

namespace kelvo {

void ParticleCallBack::Awake() {
    ParticleSystem* particles = node->GetComponentInChildren<ParticleSystem>(true);
    if (!particles) {
        Log::Error("ParticleCallBack on \"", node->Path(), "\" has no particle effect to wait for");
        return;
    }
    // The handle is looked up only when the effect stops, so a node that is gone by then is
    // skipped.
    particles->onStopped = [effect = Handle<Node>(node)] {
        if (Node* n = effect.Get()) ObjectPool::Recycle(n);
    };
}

KELVO_REGISTER_COMPONENT(ParticleCallBack, "ParticleCallBack");

}  // namespace kelvo
