#include "ui/UIUpdate.h"

#include <cmath>

#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

void UIUpdate::Update() {
    // Kept within one turn, so a menu left open for hours still turns smoothly.
    transform->localRotation =
        std::fmod(transform->localRotation + speed * Time::deltaTime, 360.0f);
}

KELVO_REGISTER_COMPONENT(UIUpdate, "UIUpdate",
                         [](FieldReader& r, UIUpdate& c) { r.Field("speed", c.speed); });

}  // namespace kelvo
