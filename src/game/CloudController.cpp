/*
 * Moves each listed cloud node left every frame and mirrors its x once it is far enough left of
 * the camera. ReadClouds fills the list from the component's data, and Update then works from that
 * list, holding no other state between frames.
 */
#include "game/CloudController.h"

#include "game/GameController.h"
#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/render/Camera.h"

namespace kelvo {

namespace {

// The right edge of the screen in world units. GameController measures it once the scene has
// a camera; until then (or in a sandbox without one) the camera's own view says it.
float HalfWidth(const Camera* camera) {
    // A width of 0 counts as not yet measured. With no camera either, the result is 0 and clouds
    // wrap at the margin alone.
    if (GameController* gc = GameController::instance; gc && gc->width > 0) return gc->width;
    return camera ? camera->ViewSize().x * 0.5f : 0.0f;
}

// Clouds are written in place: [{"cloud": "Clouds/cloud1", "speed": 0.5}, ...].
void ReadClouds(FieldReader& r, std::vector<Cloud>& out) {
    const nlohmann::json* list = r.Raw("clouds");
    if (!list) return;
    if (!list->is_array()) {
        r.Fail("clouds", "expected a list of {\"cloud\": path, \"speed\": number}");
        return;
    }
    // Pointer texts are built only while checking; otherwise they stay empty to spare the string
    // work.
    const std::string base = r.Checking() ? r.PointerOf("clouds") : std::string();
    std::vector<Cloud> clouds;
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& item = (*list)[i];
        const std::string where = r.Checking() ? base + "/" + std::to_string(i) : std::string();
        if (!item.is_object() || !item.contains("cloud")) {
            r.Fail("clouds", "entry " + std::to_string(i) + " needs a \"cloud\"");
            // Only this entry is dropped; the ones after it are still read.
            continue;
        }
        Cloud cloud;
        for (auto it = item.begin(); it != item.end(); ++it) {
            if (it.key() == "cloud")
                r.Convert(*it, cloud.cloud, where + "/cloud");
            else if (it.key() == "speed")
                r.Convert(*it, cloud.speed, where + "/speed");
            else
                r.Fail("clouds",
                       "entry " + std::to_string(i) + " has an unknown field \"" + it.key() + "\"");
        }
        clouds.push_back(cloud);
    }
    // The finished list replaces the old one whole. A missing or non-array field returns earlier
    // and leaves the old list as it was.
    out = std::move(clouds);
}

}  // namespace

void CloudController::Update() {
    const Camera* camera = Camera::main();
    const float cameraX = camera ? camera->transform->GetPosition().x : 0.0f;
    const float limit = HalfWidth(camera) + kWrapMargin;
    for (const Cloud& c : clouds) {
        Node* n = c.cloud.Get();
        // A cloud whose handle gives no node is skipped, and the others keep moving.
        if (!n) continue;
        Vec3 p = n->transform.GetPosition();
        p.x -= c.speed * Time::smoothDeltaTime;
        // With the camera at x 0 and a half width of 9, the limit is 14: a cloud reaching -14.1
        // reappears at 14.1, as far outside the right edge as it was outside the left.
        if (cameraX - p.x > limit) p.x = -p.x;
        n->transform.SetPosition(p);
    }
}

KELVO_REGISTER_COMPONENT(CloudController, "CloudController",
                         [](FieldReader& r, CloudController& c) { ReadClouds(r, c.clouds); });

}  // namespace kelvo
