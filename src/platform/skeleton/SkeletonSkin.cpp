#include "platform/skeleton/SkeletonSkin.h"

namespace kelvo {

void SkeletonSkin::SetAttachment(int slotIndex, const std::string& attachmentName,
                                 SkeletonAttachment attachment) {
    attachment.name = attachmentName;
    // Figures already showing the old picture keep their copy until they look it up again.
    attachments_[slotIndex][attachmentName] =
        std::make_shared<const SkeletonAttachment>(std::move(attachment));
}

SkeletonSkin::AttachmentPtr SkeletonSkin::GetAttachment(int slotIndex,
                                                        const std::string& attachmentName) const {
    auto slot = attachments_.find(slotIndex);
    if (slot == attachments_.end()) return nullptr;
    auto it = slot->second.find(attachmentName);
    return it == slot->second.end() ? nullptr : it->second;
}

}  // namespace kelvo
