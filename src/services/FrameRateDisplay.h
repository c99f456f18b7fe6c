#pragma once
// FrameRateDisplay: the frame time and rate in the upper left corner, over every scene, from
// the smoothed unscaled frame time ("16.7 ms (60 fps)"). The services bridge shows and hides it
// (the first touch's three-finger gesture, F3).
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace kelvo {

class Node;
class Text;

class FrameRateDisplay : public Component {
public:
    /// The one shown over every scene (the bridge builds it).
    static inline FrameRateDisplay* instance = nullptr;
    /// The yellow line.
    Handle<Text> label;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void SetShown(bool shown);
    bool IsShown() const;
    /// "{0:0.0} ms ({1:0.} fps)" of a frame time in seconds.
    static std::string Format(float frameSeconds);

private:
    float smooth_ = 0;
};

}  // namespace kelvo
