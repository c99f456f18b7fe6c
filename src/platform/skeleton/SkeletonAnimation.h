#pragma once
// An animated skeletal figure on a node: the stick man in the stores and result panels, a reward
// chest. It loads its data by name from the skeleton library, plays animations on tracks in
// Update (game time, or real time for menus shown while paused), and draws its slots through the
// painter with the node's full world matrix, so a mirrored parent mirrors it and a figure under
// a UI canvas is drawn by the canvas, in the canvas's order, at the canvas's scale.
//
//   auto* figure = node->AddComponent<SkeletonAnimation>();
//   figure->skeletonDataName = "stickman";
//   figure->SetSkin("set12");
//   figure->SetAnimation(0, "shoot", false)->onComplete = [](TrackEntry&) { ... };
//   figure->AddAnimation(0, "idle", true, 0);
#include <memory>
#include <optional>
#include <string>

#include "platform/render/Drawable.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/tween/ColorTarget.h"
#include "platform/ui/UiDrawable.h"

namespace kelvo {

class SkeletonAnimation : public Drawable, public UiDrawable, public ColorTarget {
public:
    /// Library name of the data ("stickman": content/skeletons/stickman.json). Changing it loads
    /// the new data on the next call or update, from the set-up pose with no animation.
    std::string skeletonDataName;
    /// Skin put on when the data is loaded ("" keeps only the default skin).
    std::string initialSkinName;
    /// Animation started on track 0 when the data is loaded ("" starts none).
    std::string initialAnimation;
    /// Whether that first animation loops.
    bool initialLoop = true;
    /// Speed of every track (0 holds the pose).
    float timeScale = 1;
    /// Plays in real time, so the figure moves while the game is paused.
    bool useRealTime = false;
    /// Crossfade given to new entries, in seconds (0: each animation starts at once).
    float defaultMix = 0;
    /// Multiplies every colour of the figure; its alpha fades the whole figure.
    Color color = Color::White();
    /// Body colour: shapes marked tintBySkin take it in place of their own (an outfit's colour).
    std::optional<Color> skinColor;

    /// Puts on a skin by name ("" for the default skin alone); an unknown name logs a warning
    /// and keeps the current skin.
    bool SetSkin(const std::string& skinName);
    /// Name of the skin worn ("" for none).
    std::string SkinName() const;
    /// Bones and slots back to the set-up pose.
    void SetToSetupPose();
    /// Slots back to their set-up attachments and colours (bones keep their pose).
    void SetSlotsToSetupPose();
    /// Bones back to the set-up pose (slots keep what they show).
    void SetBonesToSetupPose();
    /// Shows `attachmentName` on the slot of that name; an empty name shows nothing. An unknown
    /// slot or an attachment that neither the skin nor the default skin has logs a warning and
    /// changes nothing.
    bool SetAttachment(const std::string& slotName, const std::string& attachmentName);
    /// Attachment name a slot shows ("" when nothing or no such slot).
    std::string GetAttachment(const std::string& slotName) const;

    /// Plays `name` on `track` now, replacing what played there and its queue. Returns the entry
    /// (set onComplete on it), or nullptr with a warning when there is no such animation.
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    /// Queues `name` to play `delay` seconds after the last entry on `track` ends (a looping
    /// one at the end of its current pass); nullptr with a warning for an unknown name.
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop,
                                             float delay = 0);
    /// Stops the track(s); the figure holds its pose.
    void ClearTrack(int track);
    /// Stops every track; the figure holds its pose.
    void ClearTracks();
    /// The entry playing on `track`, or nullptr. Valid for this frame; keep the shared pointer
    /// from SetAnimation to hold on to it.
    TrackEntry* GetCurrent(int track);

    /// Moves the animation on by `dt` seconds (timeScale applied) and poses the figure; Update
    /// calls it with the frame time.
    void Advance(float dt);
    /// Poses the figure now from its tracks as they stand (after code changed bones or slots).
    void Refresh();

    /// Uses data made in code instead of a library name.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    /// The live bones and slots (loads the named data first if it changed).
    Skeleton& GetSkeleton();
    const Skeleton& GetSkeleton() const { return skeleton_; }
    /// The tracks, for posing at a chosen time (tools, previews).
    AnimationState& GetState() { return state_; }
    /// World point of a bone's origin (where a bow hand holds), or the node's position when
    /// there is no such bone.
    Vec2 BoneWorldPosition(const std::string& boneName) const;
    /// Bone to world matrix (node matrix times bone matrix).
    Mat23 BoneWorldMatrix(const std::string& boneName) const;

    /// The tint, for colour and fade tweens.
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }

    /// Loads the named data (a figure named later loads on its next call or update).
    void Awake() override;
    /// Advances by the frame time: game time, or real time when useRealTime.
    void Update() override;
    /// World drawing; a figure inside a canvas is left to the canvas.
    void Draw(Painter& painter) const override;
    /// Canvas drawing (with the opacity of the canvas groups above).
    void Draw(UiDrawContext& ctx) const override;

private:
    void EnsureData();
    void UseData(std::shared_ptr<const SkeletonData> data, const std::string& name);
    bool InsideCanvas() const;
    void DrawFigure(Painter& painter, float alpha) const;

    Skeleton skeleton_;
    AnimationState state_;
    std::string loadedName_;
    bool loaded_ = false;
};

}  // namespace kelvo
