/*
 * Looks up the parts of a figure by exact name and adds skins and attachments to it. Searches run
 * front to back and return the first match, so a second entry of the same name is out of reach.
 * Bones and slots come back as indices, skins and animations as pointers.
 */
#include "platform/skeleton/SkeletonData.h"

#include "platform/Log.h"

namespace kelvo {

int SkeletonData::FindBone(const std::string& boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == boneName) return int(i);
    return -1;
}

int SkeletonData::FindSlot(const std::string& slotName) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == slotName) return int(i);
    return -1;
}

SkeletonSkin* SkeletonData::FindSkin(const std::string& skinName) {
    for (auto& skin : skins_)
        if (skin->name == skinName) return skin.get();
    return nullptr;
}

const SkeletonSkin* SkeletonData::FindSkin(const std::string& skinName) const {
    for (auto& skin : skins_)
        if (skin->name == skinName) return skin.get();
    return nullptr;
}

// The pointer aims into the animations vector, so adding or removing clips can leave it dangling.
const AnimationClip* SkeletonData::FindAnimation(const std::string& animationName) const {
    for (const AnimationClip& clip : animations)
        if (clip.name == animationName) return &clip;
    return nullptr;
}

SkeletonSkin& SkeletonData::AddSkin(const std::string& skinName) {
    if (SkeletonSkin* existing = FindSkin(skinName)) return *existing;
    // Each skin has its own allocation, so growing the vector moves the pointers and not the
    // skins.
    skins_.push_back(std::make_unique<SkeletonSkin>(skinName));
    return *skins_.back();
}

bool SkeletonData::SetSkinAttachment(const std::string& skinName, const std::string& slotName,
                                     const std::string& attachmentName,
                                     SkeletonAttachment attachment) {
    // The slot is checked before AddSkin, so a wrong slot name does not leave an empty skin
    // behind.
    const int slot = FindSlot(slotName);
    if (slot < 0) {
        Log::Warn("skeleton \"", name, "\" has no slot \"", slotName, "\"; skin \"", skinName,
                  "\" does not get \"", attachmentName, "\"");
        return false;
    }
    AddSkin(skinName).SetAttachment(slot, attachmentName, std::move(attachment));
    return true;
}

}  // namespace kelvo
