#pragma once
// The description of a figure, shared by every copy of it: bones (a tree, parents listed before
// their children), slots in draw order, skins and animations. Loaded from
// content/skeletons/NAME.json through SkeletonLibrary; outfits add skins to it from code.
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/skeleton/AnimationClip.h"
#include "platform/skeleton/SkeletonSkin.h"

namespace kelvo {

/// A bone's set-up pose, relative to its parent (x along the parent bone, y to its left).
struct BoneData {
    std::string name;
    /// Index of the parent bone; -1 for the root.
    int parent = -1;
    float x = 0, y = 0;
    /// Degrees, counter-clockwise.
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    /// Length along the bone's x axis; attachments use it, the pose does not.
    float length = 0;
};

/// A place where an attachment is drawn, fixed to one bone.
struct SlotData {
    std::string name;
    int bone = 0;
    /// Attachment shown in the set-up pose; empty for none.
    std::string attachment;
    /// Multiplies the attachment's colours.
    Color color = Color::White();
};

class SkeletonData {
public:
    /// Name the data was loaded under ("stickman"), for log lines.
    std::string name;
    std::vector<BoneData> bones;
    /// In draw order, back to front.
    std::vector<SlotData> slots;
    std::vector<AnimationClip> animations;

    /// True when there is nothing to show (a file that failed to load).
    bool IsEmpty() const { return bones.empty(); }
    /// Index of the bone of that name, or -1.
    int FindBone(const std::string& boneName) const;
    /// Index of the slot of that name, or -1.
    int FindSlot(const std::string& slotName) const;
    /// The skin of that name, or nullptr.
    SkeletonSkin* FindSkin(const std::string& skinName);
    const SkeletonSkin* FindSkin(const std::string& skinName) const;
    /// The skin every lookup falls back to ("default"), or nullptr.
    const SkeletonSkin* DefaultSkin() const { return FindSkin("default"); }
    /// The animation of that name, or nullptr.
    const AnimationClip* FindAnimation(const std::string& animationName) const;
    /// Every skin, in the order they were made.
    const std::vector<std::unique_ptr<SkeletonSkin>>& Skins() const { return skins_; }

    /// The skin of that name, made empty if it does not exist yet. Skins are never removed, so
    /// the reference stays valid as long as the data.
    SkeletonSkin& AddSkin(const std::string& skinName);
    /// Puts an attachment into a skin (made if missing) on the slot of that name; false with a
    /// warning when there is no such slot.
    bool SetSkinAttachment(const std::string& skinName, const std::string& slotName,
                           const std::string& attachmentName, SkeletonAttachment attachment);

private:
    std::vector<std::unique_ptr<SkeletonSkin>> skins_;
};

}  // namespace kelvo
