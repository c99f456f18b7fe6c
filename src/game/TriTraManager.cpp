/*
 * Loads scene 1 when its component starts; the component reads no fields from content.
 */
#include "game/TriTraManager.h"

#include "platform/Scene.h"
#include "platform/content/ComponentRegistry.h"

namespace kelvo {

void TriTraManager::Start() {
    SceneManager::LoadScene(1);
}

KELVO_REGISTER_COMPONENT(TriTraManager, "TriTraManager", [](FieldReader&, TriTraManager&) {});

}  // namespace kelvo
