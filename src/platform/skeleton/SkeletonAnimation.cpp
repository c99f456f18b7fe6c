/*
 * Ties skeleton data, animation tracks and drawing together for one node. EnsureData compares the
 * wanted name with the loaded one and hands a change to UseData, which rebuilds the skeleton and
 * starts the initial skin and animation. Each frame Update passes the time to Advance, which moves
 * the tracks, poses the bones and then sends events. The const methods load nothing and read the
 * skeleton as it stands. Both Draw overloads end in DrawFigure, and the canvas test lets one of
 * them through.
 */
#include "platform/skeleton/SkeletonAnimation.h"

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/ui/Canvas.h"

namespace kelvo {

void SkeletonAnimation::Awake() {
    EnsureData();
}

void SkeletonAnimation::EnsureData() {
    // loaded_ tells "nothing loaded yet" apart from "loaded under the empty name", since
    // loadedName_ starts out empty too.
    if (loaded_ && loadedName_ == skeletonDataName) return;
    if (skeletonDataName.empty()) {
        UseData(nullptr, "");
        return;
    }
    UseData(SkeletonLibrary::Get(skeletonDataName), skeletonDataName);
}

void SkeletonAnimation::UseData(std::shared_ptr<const SkeletonData> data, const std::string& name) {
    // Both marks are set before the rest because SetSkin and SetAnimation below call EnsureData;
    // with the old marks it would come back here and recurse.
    loaded_ = true;
    loadedName_ = name;
    state_.Reset();
    skeleton_ = Skeleton(std::move(data));
    if (!initialSkinName.empty()) SetSkin(initialSkinName);
    if (!initialAnimation.empty()) SetAnimation(0, initialAnimation, initialLoop);
}

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    // The name is copied before data is moved from. Storing it in skeletonDataName as well makes
    // the next EnsureData see a match, so it does not ask the library and replace this data.
    const std::string name = data ? data->name : "";
    skeletonDataName = name;
    UseData(std::move(data), name);
}

Skeleton& SkeletonAnimation::GetSkeleton() {
    EnsureData();
    return skeleton_;
}

bool SkeletonAnimation::SetSkin(const std::string& skinName) {
    EnsureData();
    if (!skeleton_.SetSkin(skinName)) {
        Log::Warn("skeleton \"", skeleton_.Data().name, "\" has no skin \"", skinName, "\"; \"",
                  SkinName(), "\" stays on");
        return false;
    }
    return true;
}

std::string SkeletonAnimation::SkinName() const {
    return skeleton_.Skin() ? skeleton_.Skin()->name : "";
}

void SkeletonAnimation::SetToSetupPose() {
    EnsureData();
    skeleton_.SetToSetupPose();
    skeleton_.UpdateWorldTransforms();
}

void SkeletonAnimation::SetSlotsToSetupPose() {
    EnsureData();
    skeleton_.SetSlotsToSetupPose();
}

void SkeletonAnimation::SetBonesToSetupPose() {
    EnsureData();
    skeleton_.SetBonesToSetupPose();
    skeleton_.UpdateWorldTransforms();
}

bool SkeletonAnimation::SetAttachment(const std::string& slotName,
                                      const std::string& attachmentName) {
    EnsureData();
    const int slot = skeleton_.Data().FindSlot(slotName);
    if (slot < 0) {
        Log::Warn("skeleton \"", skeleton_.Data().name, "\" has no slot \"", slotName, "\"");
        return false;
    }
    // The empty name skips the search: it is how a slot is hidden, and FindAttachment returns
    // nullptr for it.
    if (!attachmentName.empty() && !skeleton_.FindAttachment(slot, attachmentName)) {
        Log::Warn("skeleton \"", skeleton_.Data().name, "\" has no attachment \"", attachmentName,
                  "\" for slot \"", slotName, "\" in skin \"", SkinName(),
                  "\" or the default skin");
        return false;
    }
    skeleton_.SetSlotAttachmentName(slot, attachmentName);
    return true;
}

std::string SkeletonAnimation::GetAttachment(const std::string& slotName) const {
    const int slot = skeleton_.Data().FindSlot(slotName);
    return slot < 0 ? "" : skeleton_.SlotAttachmentName(slot);
}

std::shared_ptr<TrackEntry> SkeletonAnimation::SetAnimation(int track, const std::string& name,
                                                            bool loop) {
    EnsureData();
    const AnimationClip* clip = skeleton_.Data().FindAnimation(name);
    if (!clip) {
        Log::Warn("skeleton \"", skeleton_.Data().name, "\" has no animation \"", name, "\"");
        return nullptr;
    }
    auto entry = state_.SetAnimation(track, *clip, loop, defaultMix);
    // The new pose shows at once, also when this runs after the figure's own update.
    Refresh();
    return entry;
}

std::shared_ptr<TrackEntry> SkeletonAnimation::AddAnimation(int track, const std::string& name,
                                                            bool loop, float delay) {
    EnsureData();
    const AnimationClip* clip = skeleton_.Data().FindAnimation(name);
    if (!clip) {
        Log::Warn("skeleton \"", skeleton_.Data().name, "\" has no animation \"", name, "\"");
        return nullptr;
    }
    // Unlike SetAnimation, queueing does not pose the figure; that waits for the next Advance or
    // Refresh.
    return state_.AddAnimation(track, *clip, loop, delay, defaultMix);
}

void SkeletonAnimation::ClearTrack(int track) {
    state_.ClearTrack(track);
}

void SkeletonAnimation::ClearTracks() {
    state_.ClearTracks();
}

TrackEntry* SkeletonAnimation::GetCurrent(int track) {
    return state_.GetCurrent(track);
}

void SkeletonAnimation::Refresh() {
    // The tracks are applied to the skeleton first, because the matrices are computed from the
    // local poses.
    state_.Apply(skeleton_);
    skeleton_.UpdateWorldTransforms();
}

void SkeletonAnimation::Advance(float dt) {
    EnsureData();
    // The tracks move first, then the figure is posed, and events go out last, so whatever handles
    // them finds the bones already at the new time.
    state_.Update(dt * timeScale);
    Refresh();
    state_.DispatchEvents();
}

void SkeletonAnimation::Update() {
    Advance(useRealTime ? Time::unscaledDeltaTime : Time::deltaTime);
}

Mat23 SkeletonAnimation::BoneWorldMatrix(const std::string& boneName) const {
    const int bone = skeleton_.Data().FindBone(boneName);
    const Mat23 world = transform->WorldMatrix();
    // The bone matrix applies first and the node's second; swapping the factors would misplace
    // bones under a turned or scaled node.
    return bone < 0 ? world : world * skeleton_.BoneMatrix(bone);
}

Vec2 SkeletonAnimation::BoneWorldPosition(const std::string& boneName) const {
    return BoneWorldMatrix(boneName).Apply({0, 0});
}

bool SkeletonAnimation::InsideCanvas() const {
    return node->GetComponentInParent<Canvas>() != nullptr;
}

void SkeletonAnimation::DrawFigure(Painter& painter, float alpha) const {
    if (skeleton_.SlotCount() == 0) return;
    // The opacities multiply: a colour alpha of 0.5 under a canvas alpha of 0.5 draws at 0.25.
    const Color tint = color.WithAlpha(color.a * alpha);
    if (tint.a <= 0) return;
    skeleton_.Draw(painter, transform->WorldMatrix(), tint, skinColor);
}

void SkeletonAnimation::Draw(Painter& painter) const {
    if (InsideCanvas()) return;
    DrawFigure(painter, 1);
}

void SkeletonAnimation::Draw(UiDrawContext& ctx) const {
    if (!ctx.painter || !InsideCanvas()) return;
    DrawFigure(*ctx.painter, ctx.alpha);
}

}  // namespace kelvo
