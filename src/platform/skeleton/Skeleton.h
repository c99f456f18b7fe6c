#pragma once
// One figure's live state on top of shared SkeletonData: the local pose of every bone, the
// bones' matrices in skeleton space, and what each slot shows (attachment name and colour)
// under the current skin. Skeleton space is the owning node's local space.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/skeleton/SkeletonData.h"

namespace kelvo {

class Painter;

/// A bone's local pose: position in the parent's space, rotation in degrees, scale.
struct BonePose {
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
};

class Skeleton {
public:
    /// An empty skeleton (no bones) until data is given.
    Skeleton();
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    /// The shared description this figure poses (empty data when none was given).
    const SkeletonData& Data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& DataPtr() const { return data_; }
    /// Number of bones and slots (0 for an empty skeleton).
    int BoneCount() const { return int(poses_.size()); }
    int SlotCount() const { return int(slots_.size()); }

    /// Bones back to their set-up pose and slots to their set-up attachments and colours.
    void SetToSetupPose();
    /// Bones alone back to their set-up pose (matrices follow on UpdateWorldTransforms).
    void SetBonesToSetupPose();
    /// Slots alone back to their set-up attachments and colours.
    void SetSlotsToSetupPose();

    /// The current skin, or nullptr (then only the default skin is looked in).
    const SkeletonSkin* Skin() const { return skin_; }
    /// Switches skin; slots keep their attachment names, which now find the new skin's
    /// pictures. "" takes the skin off (only the default skin is looked in). False (and no
    /// change) when the data has no skin of that name.
    bool SetSkin(const std::string& skinName);

    /// The slot's attachment name ("" when it shows nothing).
    const std::string& SlotAttachmentName(int slot) const {
        return slots_[size_t(slot)].attachment;
    }
    /// Sets a slot's attachment name without checking that a picture of that name exists.
    void SetSlotAttachmentName(int slot, const std::string& attachmentName);
    /// The slot's colour, which multiplies its attachment's colours.
    Color SlotColor(int slot) const { return slots_[size_t(slot)].color; }
    void SetSlotColor(int slot, Color color) { slots_[size_t(slot)].color = color; }
    /// The picture the slot shows: its attachment name in the current skin, else in the default
    /// skin; nullptr when it shows nothing.
    SkeletonSkin::AttachmentPtr SlotAttachment(int slot) const;
    /// The picture of `attachmentName` for `slot` under the current skin (default skin after).
    SkeletonSkin::AttachmentPtr FindAttachment(int slot, const std::string& attachmentName) const;

    /// A bone's local pose, for reading or for posing by hand (then UpdateWorldTransforms).
    BonePose& Pose(int bone) { return poses_[size_t(bone)]; }
    const BonePose& Pose(int bone) const { return poses_[size_t(bone)]; }
    /// Every bone's local pose, in bone order.
    std::vector<BonePose>& Poses() { return poses_; }
    /// Bone to skeleton space, as of the last UpdateWorldTransforms.
    const Mat23& BoneMatrix(int bone) const { return world_[size_t(bone)]; }
    /// Recomputes every bone's matrix from the local poses (parents come before children).
    void UpdateWorldTransforms();

    /// Draws every slot in draw order, in the space `model` (skeleton to world) maps from.
    void Draw(Painter& painter, const Mat23& model, Color tint,
              const std::optional<Color>& skinColor) const;

private:
    struct SlotState {
        std::string attachment;
        Color color;
    };
    std::shared_ptr<const SkeletonData> data_;
    const SkeletonSkin* skin_ = nullptr;
    std::vector<BonePose> poses_;
    std::vector<Mat23> world_;
    std::vector<SlotState> slots_;
};

}  // namespace kelvo
