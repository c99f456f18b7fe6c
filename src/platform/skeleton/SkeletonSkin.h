#pragma once
// A skin: for each slot, attachments by name. A figure shows the attachment its slot names,
// looked up in the figure's skin first and in the skeleton's "default" skin after, so an outfit
// skin only holds what it adds or replaces.
#include <map>
#include <memory>
#include <string>

#include "platform/skeleton/SkeletonAttachment.h"

namespace kelvo {

class SkeletonSkin {
public:
    using AttachmentPtr = std::shared_ptr<const SkeletonAttachment>;

    explicit SkeletonSkin(std::string n) : name(std::move(n)) {}
    /// The name figures put it on by ("default", "set12").
    const std::string name;

    /// Puts `attachment` in slot `slotIndex` under `attachmentName` (replacing one of that name).
    void SetAttachment(int slotIndex, const std::string& attachmentName,
                       SkeletonAttachment attachment);
    /// The attachment of that name in that slot, or nullptr.
    AttachmentPtr GetAttachment(int slotIndex, const std::string& attachmentName) const;
    /// Every attachment of this skin, slot by slot.
    const std::map<int, std::map<std::string, AttachmentPtr>>& Attachments() const {
        return attachments_;
    }

private:
    std::map<int, std::map<std::string, AttachmentPtr>> attachments_;
};

}  // namespace kelvo
