/*
 * Keeps a running average of the unscaled frame time and writes it to the label on each update.
 * The node starts inactive, and SetShown() restarts the average, with zero meaning that no frame
 * has been taken yet.
 */
#include "services/FrameRateDisplay.h"

#include <cmath>
#include <cstdio>

#include "platform/Engine.h"
#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/ui/Text.h"

namespace kelvo {

std::string FrameRateDisplay::Format(float frameSeconds) {
    const double ms = double(frameSeconds) * 1000.0;
    // Zero or less would make the division meaningless, so the rate reads 0. A frame of 0.02 s
    // gives "20.0 ms (50 fps)".
    const double fps = frameSeconds > 0 ? 1.0 / double(frameSeconds) : 0.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", ms, fps);
    return text;
}

void FrameRateDisplay::Awake() {
    if (!ClaimSingleInstance(this)) return;
    node->SetActive(false);
}

void FrameRateDisplay::OnDestroy() {
    ReleaseSingleInstance(this);
}

void FrameRateDisplay::SetShown(bool shown) {
    smooth_ = 0;
    node->SetActive(shown);
}

bool FrameRateDisplay::IsShown() const {
    return node->ActiveSelf();
}

void FrameRateDisplay::Update() {
    // The unscaled frame time, smoothed as the game clock smooths its own: a paused game
    // still shows how fast it draws.
    const float dt = Time::unscaledDeltaTime;
    if (dt <= 0) return;
    // The first frame is taken whole. After that an average of 0.010 and a frame of 0.020 give
    // 0.012.
    smooth_ = smooth_ <= 0 ? dt : smooth_ * 0.8f + dt * 0.2f;
    if (Text* t = label.Get()) t->text = Format(smooth_);
}

KELVO_REGISTER_COMPONENT(FrameRateDisplay, "FrameRateDisplay",
                         [](FieldReader& r, FrameRateDisplay& c) { r.Ref("label", c.label); });

}  // namespace kelvo
