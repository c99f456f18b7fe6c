#pragma once
// One named animation of a skeleton: keyed bone rotations, offsets and scales, and keyed slot
// attachments and colours. Bone keys are relative to the set-up pose: a rotation key adds
// degrees to the bone's set-up rotation, a translate key adds to its set-up position, a scale
// key multiplies its set-up scale.
#include <string>
#include <vector>

#include "platform/skeleton/CurveTimeline.h"

namespace kelvo {

class Skeleton;

/// The keyed channels of one bone (an empty timeline leaves that channel alone).
struct BoneTimelines {
    int bone = 0;
    /// values[0]: degrees added to the set-up rotation.
    CurveTimeline rotate;
    /// values[0..1]: offset added to the set-up position.
    CurveTimeline translate;
    /// values[0..1]: factors of the set-up scale.
    CurveTimeline scale;
};

/// An attachment switch: from `time` on the slot shows `attachment` (empty: nothing).
struct AttachmentKey {
    float time = 0;
    std::string attachment;
};

struct SlotTimelines {
    int slot = 0;
    /// Keys in rising time order; before the first one the slot shows its set-up attachment.
    std::vector<AttachmentKey> attachment;
    /// values[0..3]: the slot colour, red, green, blue and alpha.
    CurveTimeline color;
};

class AnimationClip {
public:
    std::string name;
    /// Seconds of one pass.
    float duration = 0;
    std::vector<BoneTimelines> bones;
    std::vector<SlotTimelines> slots;

    /// Poses `skeleton` at `time` seconds into the animation (the caller wraps looping time).
    /// Keyed bones are set from their set-up pose; keyed slots get their attachment and colour.
    void Apply(Skeleton& skeleton, float time) const;
    /// Puts the slot channels this animation keys (attachment, colour) back to the set-up
    /// state, so an animation that hid an arrow does not leave it hidden once it stops.
    void SetKeyedSlotsToSetupPose(Skeleton& skeleton) const;
    /// Time of the last key of any timeline.
    float LastKeyTime() const;
};

}  // namespace kelvo
