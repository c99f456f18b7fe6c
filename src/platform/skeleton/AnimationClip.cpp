/*
 * Writes an animation's keyed values for one moment into a skeleton, and can put the slots it keys
 * back to their set-up state. Bone values are worked out from the set-up pose, not the current
 * one, so applying the same time twice gives the same bones. Channels without keys stay as they
 * are, which lets AnimationState lay one clip over another.
 */
#include "platform/skeleton/AnimationClip.h"

#include <algorithm>

#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"

namespace kelvo {

void AnimationClip::Apply(Skeleton& skeleton, float time) const {
    const SkeletonData& data = skeleton.Data();
    for (const BoneTimelines& t : bones) {
        const BoneData& setup = data.bones[size_t(t.bone)];
        BonePose& pose = skeleton.Pose(t.bone);
        // Evaluate needs at least one key, hence the Empty checks. A set-up rotation of 30 with a
        // keyed 15 gives 45.
        if (!t.rotate.Empty()) pose.rotation = setup.rotation + t.rotate.Evaluate(time)[0];
        if (!t.translate.Empty()) {
            const auto v = t.translate.Evaluate(time);
            pose.position = {setup.x + v[0], setup.y + v[1]};
        }
        if (!t.scale.Empty()) {
            const auto v = t.scale.Evaluate(time);
            pose.scale = {setup.scaleX * v[0], setup.scaleY * v[1]};
        }
    }
    for (const SlotTimelines& t : slots) {
        if (!t.attachment.empty()) {
            // Finds the first key later than time, so a key takes effect exactly at its own time:
            // with keys at 0.5 and 1, time 0.5 shows the first key and 0.2 the set-up attachment.
            auto next =
                std::upper_bound(t.attachment.begin(), t.attachment.end(), time,
                                 [](float tm, const AttachmentKey& k) { return tm < k.time; });
            const std::string& shown = next == t.attachment.begin()
                                           ? data.slots[size_t(t.slot)].attachment
                                           : (next - 1)->attachment;
            skeleton.SetSlotAttachmentName(t.slot, shown);
        }
        if (!t.color.Empty()) {
            const auto v = t.color.Evaluate(time);
            skeleton.SetSlotColor(t.slot, {v[0], v[1], v[2], v[3]});
        }
    }
}

void AnimationClip::SetKeyedSlotsToSetupPose(Skeleton& skeleton) const {
    const SkeletonData& data = skeleton.Data();
    for (const SlotTimelines& t : slots) {
        const SlotData& setup = data.slots[size_t(t.slot)];
        if (!t.attachment.empty()) skeleton.SetSlotAttachmentName(t.slot, setup.attachment);
        if (!t.color.Empty()) skeleton.SetSlotColor(t.slot, setup.color);
    }
}

float AnimationClip::LastKeyTime() const {
    float last = 0;
    // Empty timelines report 0, so a clip without keys gives 0.
    for (const BoneTimelines& t : bones)
        last = std::max({last, t.rotate.EndTime(), t.translate.EndTime(), t.scale.EndTime()});
    for (const SlotTimelines& t : slots) {
        if (!t.attachment.empty()) last = std::max(last, t.attachment.back().time);
        last = std::max(last, t.color.EndTime());
    }
    return last;
}

}  // namespace kelvo
