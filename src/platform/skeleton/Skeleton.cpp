/*
 * Poses a figure and draws it: local bone poses are combined into skeleton-space matrices, and
 * each slot's attachment name is looked up in the skins at draw time. The pose, matrix and slot
 * arrays are sized once from the data and share its indices, so index i means the same bone or
 * slot in both. Changing poses leaves the matrices as they were until UpdateWorldTransforms runs,
 * and Draw reads those matrices.
 */
#include "platform/skeleton/Skeleton.h"

#include "platform/render/Painter.h"

namespace kelvo {

namespace {
// One shared empty instance stands in for missing data, so a new Skeleton has a data_ it can read
// without a null check.
std::shared_ptr<const SkeletonData> EmptyData() {
    static const auto empty = std::make_shared<const SkeletonData>();
    return empty;
}
}  // namespace

Skeleton::Skeleton() : Skeleton(EmptyData()) {}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data)
    : data_(data ? std::move(data) : EmptyData()) {
    poses_.resize(data_->bones.size());
    world_.resize(data_->bones.size());
    slots_.resize(data_->slots.size());
    SetToSetupPose();
    UpdateWorldTransforms();
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (size_t i = 0; i < poses_.size(); ++i) {
        const BoneData& b = data_->bones[i];
        poses_[i] = {{b.x, b.y}, b.rotation, {b.scaleX, b.scaleY}};
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].attachment = data_->slots[i].attachment;
        slots_[i].color = data_->slots[i].color;
    }
}

bool Skeleton::SetSkin(const std::string& skinName) {
    if (skinName.empty()) {
        skin_ = nullptr;
        return true;
    }
    // A bare pointer is enough here because data_ shares ownership of the object that owns the
    // skins.
    const SkeletonSkin* skin = data_->FindSkin(skinName);
    if (!skin) return false;
    skin_ = skin;
    return true;
}

void Skeleton::SetSlotAttachmentName(int slot, const std::string& attachmentName) {
    slots_[size_t(slot)].attachment = attachmentName;
}

SkeletonSkin::AttachmentPtr Skeleton::FindAttachment(int slot,
                                                     const std::string& attachmentName) const {
    if (attachmentName.empty()) return nullptr;
    if (skin_)
        if (auto found = skin_->GetAttachment(slot, attachmentName)) return found;
    const SkeletonSkin* fallback = data_->DefaultSkin();
    // The comparison avoids searching the default skin twice when it is also the one worn.
    if (fallback && fallback != skin_) return fallback->GetAttachment(slot, attachmentName);
    return nullptr;
}

SkeletonSkin::AttachmentPtr Skeleton::SlotAttachment(int slot) const {
    return FindAttachment(slot, slots_[size_t(slot)].attachment);
}

void Skeleton::UpdateWorldTransforms() {
    for (size_t i = 0; i < poses_.size(); ++i) {
        const BonePose& p = poses_[i];
        const Mat23 local = Mat23::TRS(p.position, p.rotation, p.scale);
        const int parent = data_->bones[i].parent;
        // The parent's matrix must already be finished, so bones have to be listed parents first.
        // With unrotated, unscaled bones, a root at (10,0) and a child at (5,0) put the child's
        // origin at (15,0).
        world_[i] = parent >= 0 ? world_[size_t(parent)] * local : local;
    }
}

void Skeleton::Draw(Painter& painter, const Mat23& model, Color tint,
                    const std::optional<Color>& skinColor) const {
    for (size_t i = 0; i < slots_.size(); ++i) {
        const SlotState& slot = slots_[i];
        if (slot.attachment.empty() || slot.color.a <= 0) continue;
        auto attachment = SlotAttachment(int(i));
        if (!attachment) continue;
        painter.SetModel(model * world_[size_t(data_->slots[i].bone)]);
        const Color c{slot.color.r * tint.r, slot.color.g * tint.g, slot.color.b * tint.b,
                      slot.color.a * tint.a};
        attachment->Draw(painter, c, skinColor);
    }
}

}  // namespace kelvo
