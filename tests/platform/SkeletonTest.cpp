// Skeletal figures as the menus use them: the stick man and the chest from content, animations
// set and queued on tracks, skins and attachments switched by name, the set-up pose, broken
// files, and the figures drawn offscreen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "TempDirectory.h"
#include "platform/Harness.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/content/Content.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/SkeletonLibrary.h"
#include "platform/skeleton/SkeletonLoader.h"
#include "platform/skeleton/StickmanOutfits.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

namespace kelvo::test {
namespace {

// An arm of two bones with one-second animations whose values are easy to work out by hand.
constexpr const char* kArmJson = R"({
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "rotation": 10, "length": 1},
    {"name": "hand", "parent": "arm", "x": 1}
  ],
  "slots": [
    {"name": "arm", "bone": "arm", "attachment": "stick"},
    {"name": "hand", "bone": "hand", "attachment": "fist"}
  ],
  "skins": {
    "default": {
      "arm": {"stick": {"shapes": [{"type": "line", "from": [0, 0], "to": [1, 0], "tintBySkin": true}]},
              "club": {"shapes": [{"type": "line", "from": [0, 0], "to": [1, 0], "width": 0.4}]}},
      "hand": {"fist": {"shapes": [{"type": "circle", "radius": 0.2}]},
               "open": {"shapes": [{"type": "ring", "radius": 0.2}]}}
    },
    "gloves": {
      "hand": {"fist": {"shapes": [{"type": "circle", "radius": 0.3, "color": "#FF0000"}]}}
    }
  },
  "animations": {
    "swing": {"bones": {"arm": {
        "rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 40}],
        "translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 2, "y": -1}],
        "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 1, "x": 3, "y": 2}]}}},
    "wave": {"duration": 1, "bones": {"arm": {"rotate": [{"time": 0, "angle": 90}]}},
             "slots": {"hand": {"attachment": [{"time": 0.5, "name": "open"}],
                                "color": [{"time": 0, "color": [1, 1, 1, 1]}, {"time": 1, "color": [1, 0, 0, 0.5]}]}}}
  }
})";

// Parses a new copy on each call, so figures built from it share no data. A parse error fails the
// test with the loader's message and returns null.
std::shared_ptr<SkeletonData> ArmData(const std::string& json = kArmJson) {
    std::string error;
    auto data = SkeletonLoader::Parse(nlohmann::json::parse(json), "arm.json", error);
    EXPECT_TRUE(data) << error;
    if (data) data->name = "arm";
    return data;
}

// The library is shared by all tests in the process and hands out one copy per name, which some
// tests edit. Clearing it before and after keeps such edits, and failed loads, from reaching the
// next test.
class SkeletonTest : public ::testing::Test {
protected:
    void SetUp() override { SkeletonLibrary::Clear(); }
    void TearDown() override { SkeletonLibrary::Clear(); }

    // Only names the data; the figure loads it from the library later, when it is first needed.
    // Errors in the file therefore show up after this call, not in it.
    SkeletonAnimation* Figure(const std::string& dataName, Node* parent = nullptr) {
        Node* n = Node::Create(dataName, parent);
        auto* figure = n->AddComponent<SkeletonAnimation>();
        figure->skeletonDataName = dataName;
        return figure;
    }

    // Hands the parsed arm straight to the figure, so neither the library nor the content
    // directory is involved.
    SkeletonAnimation* Arm() {
        Node* n = Node::Create("arm");
        auto* figure = n->AddComponent<SkeletonAnimation>();
        figure->SetSkeletonData(ArmData());
        return figure;
    }

    // Gives the bone's pose relative to its parent, as a reference into the figure's skeleton: it
    // shows new values after each advance and is valid only while the figure lives. The bone must
    // exist, because a failed lookup gives no usable index.
    static const BonePose& PoseOf(SkeletonAnimation* figure, const std::string& bone) {
        const Skeleton& s = figure->GetSkeleton();
        return s.Pose(s.Data().FindBone(bone));
    }

    Harness harness{3};
};

TEST_F(SkeletonTest, StickmanFromContentHasItsBonesSlotsSkinAndAnimations) {
    auto data = SkeletonLibrary::Get("stickman");
    ASSERT_FALSE(data->IsEmpty());
    for (const char* bone :
         {"root", "hip", "torso", "head", "upperArmFront", "lowerArmFront", "bowHand",
          "upperArmBack", "lowerArmBack", "upperLegFront", "lowerLegFront", "footFront",
          "upperLegBack", "lowerLegBack", "footBack"})
        EXPECT_GE(data->FindBone(bone), 0) << bone;
    for (const char* slot : {"torso", "head", "hat", "hood", "cape", "bow", "stringTop", "arrow",
                             "upperArmFront", "lowerLegBack", "footFront"})
        EXPECT_GE(data->FindSlot(slot), 0) << slot;
    ASSERT_NE(data->DefaultSkin(), nullptr);
    for (const char* name : {"idle", "win", "lose", "shoot"}) {
        const AnimationClip* clip = data->FindAnimation(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_GT(clip->duration, 0.2f) << name;
    }
    // Parents come before children, and the body hangs together: the head sits above the hip.
    for (size_t i = 0; i < data->bones.size(); ++i) EXPECT_LT(data->bones[i].parent, int(i));
    // A skeleton made straight from the data stands in its set-up pose with no figure or node
    // around it. Applying a bone's matrix to (0, 0) gives that bone's origin in skeleton space.
    Skeleton skeleton(data);
    const Vec2 head = skeleton.BoneMatrix(data->FindBone("head")).Apply({0, 0});
    const Vec2 hip = skeleton.BoneMatrix(data->FindBone("hip")).Apply({0, 0});
    EXPECT_GT(head.y, hip.y + 1);

    auto chest = SkeletonLibrary::Get("chest");
    ASSERT_FALSE(chest->IsEmpty());
    EXPECT_NE(chest->FindAnimation("idle"), nullptr);
    EXPECT_NE(chest->FindAnimation("open"), nullptr);
    // Compares the pointers, not the contents: a second Get must return the same object.
    EXPECT_EQ(SkeletonLibrary::Get("stickman"), data) << "one copy is shared by every figure";
}

TEST_F(SkeletonTest, AdvancingFramesMovesBonesToTheInterpolatedKeys) {
    SkeletonAnimation* arm = Arm();
    ASSERT_TRUE(arm->SetAnimation(0, "swing", false));
    harness.Step(30);  // half a second
    const BonePose& pose = PoseOf(arm, "arm");
    // Halfway from 0 to 40 degrees on top of the set-up 10; halfway to the offset (2, -1);
    // halfway from 1 to 3 and from 1 to 2 times the set-up scale.
    EXPECT_NEAR(pose.rotation, 30, 1e-3);
    EXPECT_NEAR(pose.position.x, 1, 1e-4);
    EXPECT_NEAR(pose.position.y, -0.5f, 1e-4);
    EXPECT_NEAR(pose.scale.x, 2, 1e-4);
    EXPECT_NEAR(pose.scale.y, 1.5f, 1e-4);
    // The hand hangs at the end of the arm: (1, -0.5) + 2 units along 30 degrees.
    const Vec2 hand = arm->BoneWorldPosition("hand");
    // The hand sits at x = 1 in the arm's space and the arm's x scale is 2 by now, hence 2 units.
    // That puts it near (1 + 1.732, -0.5 + 1) = (2.732, 0.5).
    EXPECT_NEAR(hand.x, 1 + 2 * std::cos(30 * Deg2Rad), 1e-3);
    EXPECT_NEAR(hand.y, -0.5f + 2 * std::sin(30 * Deg2Rad), 1e-3);
}

TEST_F(SkeletonTest, CurvesShapeTheWayBetweenKeys) {
    struct Case {
        const char* curve;
        float atHalf;  // degrees added at half time, of 40
    };
    // At half time InQuad gives 0.5 * 0.5 = 0.25, so 10 of the 40 degrees, and OutQuad gives 1 -
    // 0.25 = 0.75, so 30. A stepped key holds its value until the next one. The Bezier control
    // points mirror each other around (0.5, 0.5), so that curve passes through the middle and
    // gives 20.
    for (const Case& c : {Case{"\"linear\"", 20}, Case{"\"stepped\"", 0}, Case{"\"InQuad\"", 10},
                          Case{"\"OutQuad\"", 30}, Case{"[0.25, 0.1, 0.75, 0.9]", 20}}) {
        std::string json = kArmJson;
        const std::string key = R"({"time": 0, "angle": 0})";
        // The text occurs once, as the first rotate key of "swing". A curve belongs to the key it
        // starts from, so this one shapes the whole way to the key at one second.
        json.replace(json.find(key), key.size(),
                     std::string(R"({"time": 0, "angle": 0, "curve": )") + c.curve + "}");
        SkeletonAnimation* arm = Arm();
        arm->SetSkeletonData(ArmData(json));
        arm->SetAnimation(0, "swing", false);
        arm->Advance(0.5f);
        EXPECT_NEAR(PoseOf(arm, "arm").rotation, 10 + c.atHalf, 1e-2) << c.curve;
        arm->Advance(0.5f);
        // 10 + 40 = 50 for each curve, the stepped one included, because the last key itself has
        // been reached.
        EXPECT_NEAR(PoseOf(arm, "arm").rotation, 50, 1e-3) << c.curve << " ends on the last key";
    }
}

TEST_F(SkeletonTest, LoopingWrapsAndOnceEndsWithOneCompletionThenTheQueuedAnimationStarts) {
    SkeletonAnimation* looping = Arm();
    int loops = 0;
    looping->SetAnimation(0, "swing", true)->onComplete = [&](TrackEntry&) { ++loops; };
    // 1.25 s into a one-second loop is one finished pass plus a quarter: 10 + 40 * 0.25 = 20
    // degrees.
    looping->Advance(1.25f);
    EXPECT_NEAR(PoseOf(looping, "arm").rotation, 10 + 10, 1e-3) << "a quarter into the second pass";
    EXPECT_EQ(loops, 1);
    looping->Advance(1.0f);
    // 2.25 s in total, so two passes are finished and the third has begun.
    EXPECT_EQ(loops, 2) << "every finished pass completes";

    SkeletonAnimation* once = Arm();
    int completions = 0;
    std::string completedName;
    // The entry is kept so that it can still be asked about its state after another one has taken
    // over the track.
    auto swing = once->SetAnimation(0, "swing", false);
    swing->onComplete = [&](TrackEntry& e) {
        ++completions;
        completedName = e.AnimationName();
    };
    // The delay counts from the end of "swing": 1 s + 0.5 s puts the start of "wave" at 1.5 s.
    auto wave = once->AddAnimation(0, "wave", true, 0.5f);
    ASSERT_TRUE(wave);
    harness.Step(66);  // 1.1 s: past the end, still in the delay
    // The callback fired when "swing" reached its end at 1 s, and the frames spent holding the
    // last pose must not fire it again.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedName, "swing");
    EXPECT_TRUE(swing->IsComplete());
    EXPECT_NEAR(PoseOf(once, "arm").rotation, 50, 1e-3) << "holds its last pose";
    EXPECT_EQ(once->GetCurrent(0)->AnimationName(), "swing");
    // 66 + 30 = 96 frames are 1.6 s, which leaves 0.1 s on the new entry.
    harness.Step(30);  // 1.6 s: the queued one began at 1.5 s
    EXPECT_EQ(completions, 1) << "an animation that does not loop completes once";
    ASSERT_EQ(once->GetCurrent(0), wave.get());
    EXPECT_NEAR(wave->TrackTime(), 0.1f, 1e-3)
        << "the time past the hand-over goes to the new entry";
    // The key of 90 degrees is added to the set-up 10.
    EXPECT_NEAR(PoseOf(once, "arm").rotation, 100, 1e-3);
    EXPECT_FALSE(swing->IsCurrent());
}

// The callback runs inside Advance and replaces the very entry that is calling it. The track has
// to cope with that change in the middle of its update, and the pose must be worked out from the
// new entry before Advance returns: 90 + 10 = 100 degrees, not the 50 on which "swing" ends.
TEST_F(SkeletonTest, CompletionCallbackMaySetTheNextAnimation) {
    SkeletonAnimation* arm = Arm();
    std::shared_ptr<TrackEntry> next;
    arm->SetAnimation(0, "swing", false)->onComplete = [&](TrackEntry&) {
        next = arm->SetAnimation(0, "wave", true);
    };
    arm->Advance(1.0f);
    ASSERT_TRUE(next);
    EXPECT_EQ(arm->GetCurrent(0), next.get());
    EXPECT_NEAR(PoseOf(arm, "arm").rotation, 100, 1e-3) << "the new pose shows at once";
}

TEST_F(SkeletonTest, SlotAttachmentKeysSwitchWhatASlotShows) {
    SkeletonAnimation* arm = Arm();
    arm->SetAnimation(0, "wave", true);
    // The only attachment key is at 0.5 s, so at 0.25 s nothing has replaced the set-up "fist".
    arm->Advance(0.25f);
    EXPECT_EQ(arm->GetAttachment("hand"), "fist");
    arm->Advance(0.5f);
    EXPECT_EQ(arm->GetAttachment("hand"), "open");
    // Slot 1 is the hand. At 0.75 s green has gone three quarters of the way from 1 to 0, which
    // leaves 0.25.
    EXPECT_NEAR(arm->GetSkeleton().SlotColor(1).g, 0.25f, 1e-3)
        << "colour keys blend like any other";
    // 1.25 s in total, so the loop is back at 0.25 s, ahead of the attachment key.
    arm->Advance(0.5f);
    EXPECT_EQ(arm->GetAttachment("hand"), "fist")
        << "before the first key of a new pass the set-up one shows";
}

TEST_F(SkeletonTest, SlotsKeyedByAReplacedAnimationReturnToSetupAndOthersKeepWhatCodeGaveThem) {
    SkeletonAnimation* arm = Arm();
    // Set by code on a slot that neither animation keys, as the counterpart to the hand slot,
    // which "wave" does key.
    ASSERT_TRUE(arm->SetAttachment("arm", "club"));
    arm->SetAnimation(0, "wave", true);
    arm->Advance(0.9f);
    ASSERT_EQ(arm->GetAttachment("hand"), "open");
    arm->SetAnimation(0, "swing", false);
    // Checked without another Advance: the reset of the hand slot is part of SetAnimation itself.
    // At 0.9 s "wave" had both switched the attachment and tinted the colour, so both have
    // something to return from.
    EXPECT_EQ(arm->GetAttachment("hand"), "fist");
    EXPECT_EQ(arm->GetSkeleton().SlotColor(1), Color::White());
    EXPECT_EQ(arm->GetAttachment("arm"), "club") << "no animation keys the arm slot";
}

TEST_F(SkeletonTest, CrossfadeBlendsFromTheOldPoseToTheNew) {
    SkeletonAnimation* arm = Arm();
    arm->defaultMix = 0.5f;
    arm->SetAnimation(0, "wave", true);  // holds the arm at 100 degrees
    arm->Advance(0.1f);
    arm->SetAnimation(0, "swing", false);
    // 0.25 s is half of the 0.5 s mix, so both poses weigh the same. "swing" has run since the
    // fade began and stands at 20, which gives (100 + 20) / 2 = 60 degrees.
    arm->Advance(0.25f);
    // Halfway through the fade: between wave's 100 and swing's 10 + 40 * 0.25.
    EXPECT_NEAR(PoseOf(arm, "arm").rotation, (100 + 20) / 2.0f, 1e-2);
    arm->Advance(0.5f);
    // "swing" is now at 0.75 s, past the end of the fade: 10 + 30 = 40 degrees with nothing left
    // of "wave".
    EXPECT_NEAR(PoseOf(arm, "arm").rotation, 10 + 40 * 0.75f, 1e-2)
        << "after the fade only the new one counts";
}

TEST_F(SkeletonTest, RealTimeFiguresMoveWhileTheGameIsPaused) {
    for (bool realTime : {false, true}) {
        SkeletonAnimation* arm = Arm();
        arm->useRealTime = realTime;
        arm->SetAnimation(0, "swing", false);
        // Thirty frames are half a second of real time but no game time. Only the figure on real
        // time gets halfway, to 10 + 20 = 30 degrees; the other stays on the first key at 10.
        Time::timeScale = 0;
        harness.Step(30);
        // The scale is global, so it goes back to 1 before the checks and the next pass of the
        // loop.
        Time::timeScale = 1;
        EXPECT_NEAR(PoseOf(arm, "arm").rotation, realTime ? 30 : 10, 1e-2)
            << "real time: " << realTime;
        Destroy(arm->node);
    }
}

TEST_F(SkeletonTest, SetSkinSwitchesAttachmentsByNameAndAnUnknownSkinIsWarnedAndIgnored) {
    SkeletonAnimation* arm = Arm();
    const int hand = arm->GetSkeleton().Data().FindSlot("hand");
    const int stick = arm->GetSkeleton().Data().FindSlot("arm");
    EXPECT_FLOAT_EQ(arm->GetSkeleton().SlotAttachment(hand)->shapes[0].shape.radius, 0.2f);
    // "gloves" defines just one attachment, "fist" for the hand slot. The slot keeps the same
    // attachment name, and the name now resolves to the circle of radius 0.3 instead of 0.2.
    ASSERT_TRUE(arm->SetSkin("gloves"));
    EXPECT_EQ(arm->SkinName(), "gloves");
    EXPECT_FLOAT_EQ(arm->GetSkeleton().SlotAttachment(hand)->shapes[0].shape.radius, 0.3f)
        << "the slot's \"fist\" now comes from the gloves";
    EXPECT_NE(arm->GetSkeleton().SlotAttachment(stick), nullptr)
        << "what the skin lacks comes from the default";

    Log::StartCapture();
    EXPECT_FALSE(arm->SetSkin("mittens"));
    auto lines = Log::StopCapture();
    // Exactly one line: the unknown name is reported once, and the checks below show that the skin
    // in use stays.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("mittens"), std::string::npos) << lines[0];
    EXPECT_EQ(arm->SkinName(), "gloves");
    // An empty name is a valid request for the default skin, not an unknown skin, so it returns
    // true.
    EXPECT_TRUE(arm->SetSkin(""));
    EXPECT_FLOAT_EQ(arm->GetSkeleton().SlotAttachment(hand)->shapes[0].shape.radius, 0.2f)
        << "back to the default";
}

TEST_F(SkeletonTest, OutfitSkinBuiltInCodeDressesTheStickman) {
    auto data = SkeletonLibrary::Get("stickman");
    // This edits the shared copy in the library, so the figure created further down sees the
    // outfit without being handed anything. The arguments run skin, slot, attachment name, then
    // the attachment itself.
    ASSERT_TRUE(data->SetSkinAttachment("set3", "hat", "hat",
                                        StickmanOutfits::Helmet(Color::Hex(0x9AA3AD))));
    ASSERT_TRUE(data->SetSkinAttachment("set3", "cape", "cape",
                                        StickmanOutfits::Cape(Color::Hex(0xE63946))));
    Log::StartCapture();
    // A slot name is checked against the skeleton: an unknown one is refused and logged, not
    // added.
    EXPECT_FALSE(data->SetSkinAttachment("set3", "tail", "tail", {})) << "no such slot";
    EXPECT_TRUE(Log::CapturedContains("tail"));
    Log::StopCapture();

    SkeletonAnimation* figure = Figure("stickman");
    const int hat = data->FindSlot("hat");
    EXPECT_EQ(figure->GetSkeleton().SlotAttachment(hat), nullptr)
        << "bare-headed in the default skin";
    // Only the skin changes between the two looks at the hat slot, so the helmet appears through
    // the skin alone, with no call to SetAttachment.
    ASSERT_TRUE(figure->SetSkin("set3"));
    ASSERT_NE(figure->GetSkeleton().SlotAttachment(hat), nullptr);
    EXPECT_NE(figure->GetSkeleton().SlotAttachment(data->FindSlot("cape")), nullptr);
    EXPECT_NE(figure->GetSkeleton().SlotAttachment(data->FindSlot("head")), nullptr)
        << "still has a head";
}

TEST_F(SkeletonTest, SetAttachmentBySlotName) {
    SkeletonAnimation* arm = Arm();
    EXPECT_TRUE(arm->SetAttachment("hand", "open"));
    EXPECT_EQ(arm->GetAttachment("hand"), "open");
    // An empty name counts as a success and clears the slot, unlike the unknown names below.
    EXPECT_TRUE(arm->SetAttachment("hand", ""));
    EXPECT_EQ(arm->GetAttachment("hand"), "");
    EXPECT_EQ(arm->GetSkeleton().SlotAttachment(1), nullptr) << "an empty name shows nothing";

    Log::StartCapture();
    // Two different failures: "claw" is no attachment of a slot that exists, while "tail" is no
    // slot at all. Each logs one line, in call order, naming the part that was not found.
    EXPECT_FALSE(arm->SetAttachment("hand", "claw"));
    EXPECT_FALSE(arm->SetAttachment("tail", "open"));
    auto lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("claw"), std::string::npos);
    EXPECT_NE(lines[1].find("tail"), std::string::npos);
    EXPECT_EQ(arm->GetAttachment("hand"), "") << "a bad name changes nothing";
}

TEST_F(SkeletonTest, SetToSetupPoseRestoresBonesAndSlots) {
    SkeletonAnimation* figure = Figure("stickman");
    const SkeletonData& data = figure->GetSkeleton().Data();
    const int arrow = data.FindSlot("arrow");
    figure->SetAnimation(0, "shoot", false);
    figure->Advance(0.8f);  // just after the release the arrow is gone
    EXPECT_EQ(figure->GetSkeleton().SlotColor(arrow).a, 0);
    // A change made by code, next to the arrow colour changed by the animation, so the reset below
    // has both kinds to undo.
    figure->SetAttachment("bow", "");
    figure->ClearTracks();
    // With the tracks cleared, advancing must not put the arrow back; only the explicit reset does
    // that.
    figure->Advance(0.1f);
    EXPECT_EQ(figure->GetSkeleton().SlotColor(arrow).a, 0)
        << "a cleared track leaves the figure as it stands";
    figure->SetToSetupPose();
    // Each bone and slot is compared with the loaded data, not with fixed numbers, so the check
    // still holds when the figure's content is edited.
    for (size_t i = 0; i < data.bones.size(); ++i) {
        const BonePose& pose = figure->GetSkeleton().Pose(int(i));
        EXPECT_FLOAT_EQ(pose.rotation, data.bones[i].rotation) << data.bones[i].name;
        EXPECT_FLOAT_EQ(pose.position.x, data.bones[i].x) << data.bones[i].name;
        EXPECT_FLOAT_EQ(pose.position.y, data.bones[i].y) << data.bones[i].name;
    }
    for (size_t i = 0; i < data.slots.size(); ++i) {
        EXPECT_EQ(figure->GetSkeleton().SlotAttachmentName(int(i)), data.slots[i].attachment)
            << data.slots[i].name;
        EXPECT_EQ(figure->GetSkeleton().SlotColor(int(i)), data.slots[i].color)
            << data.slots[i].name;
    }
    // With no entry left on a track, advancing has nothing to apply and so must not disturb the
    // restored pose.
    figure->Advance(0.5f);
    EXPECT_FLOAT_EQ(PoseOf(figure, "upperArmFront").rotation,
                    data.bones[size_t(data.FindBone("upperArmFront"))].rotation)
        << "with no track playing the pose stays";
}

TEST_F(SkeletonTest, UnknownAnimationIsWarnedAndTheCurrentOneKeepsPlaying) {
    SkeletonAnimation* arm = Arm();
    arm->SetAnimation(0, "wave", true);
    Log::StartCapture();
    // Both calls report the unknown name by returning null, so a caller has to check the result
    // before setting a callback on it.
    EXPECT_EQ(arm->SetAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(arm->AddAnimation(0, "dance", true), nullptr);
    EXPECT_TRUE(Log::CapturedContains("dance"));
    Log::StopCapture();
    EXPECT_EQ(arm->GetCurrent(0)->AnimationName(), "wave");
}

class BrokenSkeletonTest : public SkeletonTest {
protected:
    // The base set-up empties the library first, so figures made in these tests load from the
    // temporary root. TearDown works in the opposite order, and since the directory is a member,
    // the content root has stopped pointing at it before it is destroyed.
    void SetUp() override {
        SkeletonTest::SetUp();
        std::filesystem::create_directories(dir / "skeletons");
        Content::SetRoot(dir.Path());
    }
    void TearDown() override {
        Content::SetRoot({});
        SkeletonTest::TearDown();
    }
    TempDirectory dir;
};

TEST_F(BrokenSkeletonTest, ErrorNamesTheFileAndTheJsonPathAndTheFigureDrawsNothing) {
    const std::string good = kArmJson;
    // Replaces the first match only, and the text must occur in the arm: for a missing one find
    // gives npos and replace throws. This matters when the arm's JSON is reformatted.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // Each case breaks the arm in one place and gives the path the error must name, with indices
    // from 0. The hand's slot is the second one, so its bad bone is at /slots/1/bone. The second
    // case makes a bone its own parent, and the misspelt "radus" shows that unknown keys are
    // refused, not skipped. The last text does not parse at all, so there is no path to expect.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {with(R"("bone": "hand")", R"("bone": "wrist")"), "/slots/1/bone"},
        {with(R"("parent": "arm")", R"("parent": "hand")"), "/bones/2/parent"},
        {with(R"("color": "#FF0000")", R"("color": "red")"),
         "/skins/gloves/hand/fist/shapes/0/color"},
        {with(R"({"time": 1, "angle": 40})", R"({"time": -1, "angle": 40})"),
         "/animations/swing/bones/arm/rotate/1/time"},
        {with(R"("type": "ring")", R"("type": "ring", "radus": 1)"),
         "/skins/default/hand/open/shapes/0/radus"},
        {with(R"("type": "ring")", R"("type": "star")"), "/skins/default/hand/open/shapes/0/type"},
        {"{\"bones\": [ {\"name\": \"root\"} ", ""},  // not even JSON
    };
    int n = 0;
    for (const auto& [json, where] : cases) {
        // A new name for each case, because the library could answer a repeated name from its
        // cache without reading the new file.
        const std::string name = "broken" + std::to_string(n++);
        WriteFileBytes(dir / ("skeletons/" + name + ".json"), json);
        Log::StartCapture();
        SkeletonAnimation* figure = Figure(name);
        // Asking for an animation makes the figure load its data right away, so the error is
        // logged inside the capture without a frame being run.
        figure->SetAnimation(0, "swing", true);
        auto lines = Log::StopCapture();
        ASSERT_FALSE(lines.empty()) << json;
        // The load error must come first. Later lines are left open, since the request for "swing"
        // on an empty skeleton may add its own.
        EXPECT_NE(lines[0].find("content/skeletons/" + name + ".json"), std::string::npos)
            << lines[0];
        if (!where.empty()) {
            EXPECT_NE(lines[0].find(where), std::string::npos) << lines[0];
        }
        EXPECT_TRUE(figure->GetSkeleton().Data().IsEmpty());
        EXPECT_EQ(figure->GetSkeleton().SlotCount(), 0);
        EXPECT_EQ(figure->GetCurrent(0), nullptr);
        // An empty figure stays in the scene, so it also has to get through ordinary frames.
        harness.Step(2);
    }
    Log::StartCapture();
    SkeletonAnimation* missing = Figure("nowhere");
    harness.Step(1);  // figures load what they name when they first run
    EXPECT_TRUE(Log::CapturedContains("content/skeletons/nowhere.json"));
    Log::StopCapture();
    EXPECT_TRUE(missing->GetSkeleton().Data().IsEmpty());
}

using SkeletonDrawTest = RenderFixture;

// The centre of a stick man's head on screen, from its bones.
Vec2 HeadCentre(SkeletonAnimation* figure) {
    // The bone's origin is where the head joins the body; 0.45 along the bone leads to the middle
    // of the head. Going through the world matrix includes the node's position and mirroring.
    return figure->BoneWorldMatrix("head").Apply({0.45f, 0});
}

TEST_F(SkeletonDrawTest, FiguresDrawWithTheNodeMatrixMirroredAndInTheirSkinColour) {
    // This fixture is not derived from SkeletonTest, so nothing else empties the library here.
    SkeletonLibrary::Clear();
    Node* left = Node::Create("left");
    left->transform.localPosition = {-5, -4.5f, 0};
    auto* plain = left->AddComponent<SkeletonAnimation>();
    plain->skeletonDataName = "stickman";
    Node* right = Node::Create("right");
    right->transform.localPosition = {5, -4.5f, 0};
    // Mirrored by a negative x scale and placed at +5 against -5. A head offset of d gives -5 + d
    // and 5 - d, which is why the two x values below add up to 0.
    right->transform.localScale = {-1, 1, 1};
    auto* mirrored = right->AddComponent<SkeletonAnimation>();
    mirrored->skeletonDataName = "stickman";
    mirrored->skinColor = Color::Hex(0xE63946);
    Node* hidden = Node::Create("faded");
    hidden->transform.localPosition = {0, -4.5f, 0};
    auto* faded = hidden->AddComponent<SkeletonAnimation>();
    faded->skeletonDataName = "stickman";
    faded->color = Color::White().WithAlpha(0);

    auto frame = Render();
    const Vec2 a = HeadCentre(plain), b = HeadCentre(mirrored);
    EXPECT_NEAR(a.x + b.x, 0, 1e-3) << "the mirrored figure is the plain one reflected";
    // The plain figure leaves skinColor alone, so its head shows the near-black of the content.
    EXPECT_TRUE(Near(At(frame, a.x, a.y), {0x1B, 0x1B, 0x1B}));
    EXPECT_TRUE(Near(At(frame, b.x, b.y), ToRgb(Color::Hex(0xE63946))))
        << "the body colour replaces the black";
    const Vec2 c = HeadCentre(faded);
    EXPECT_TRUE(IsBackground(At(frame, c.x, c.y))) << "a fully faded figure draws nothing";
    // The bow is in front of the plain figure, that is to the right of its body.
    const Vec2 grip = plain->BoneWorldPosition("bowHand");
    EXPECT_GT(grip.x, a.x);

    // Runs only when the variable is set, and its value is the path the picture is written to. An
    // ordinary run skips the whole block.
    if (const char* shot = std::getenv("KELVO_SKELETON_SHOT")) {
        // A larger picture of every pose and outfit, to judge the look.
        renderer.reset();
        // The old renderer is released first: assigning alone would build the new one while the
        // old one still existed.
        renderer = std::make_unique<Renderer>(1600, 720);
        camera->backgroundColor = Color::Hex(0xD8F1FF);
        camera->orthographicSize = 6;
        auto data = SkeletonLibrary::Get("stickman");
        data->SetSkinAttachment("knight", "hat", "hat",
                                StickmanOutfits::Helmet(Color::Hex(0x9AA3AD)));
        data->SetSkinAttachment("knight", "cape", "cape",
                                StickmanOutfits::Cape(Color::Hex(0xE63946)));
        data->SetSkinAttachment("king", "hat", "hat", StickmanOutfits::Crown(Color::Hex(0xFFD23F)));
        data->SetSkinAttachment("king", "cape", "cape",
                                StickmanOutfits::Cape(Color::Hex(0x6A3F8F)));
        data->SetSkinAttachment("ranger", "hood", "hood",
                                StickmanOutfits::Hood(Color::Hex(0x2E8B57)));
        // Clears away the figures of the checks above, so that they do not appear in the picture.
        Destroy(left);
        Destroy(right);
        Destroy(hidden);
        struct Pose {
            const char* animation;
            float time;
            const char* skin;
            uint32_t body;
        };
        // An empty skin means the default one, and the body colour 0x1B1B1B means that skinColor
        // is left as it is; the loop skips the call or the assignment in those cases.
        const Pose poses[] = {{"idle", 0.5f, "", 0x1B1B1B},
                              {"shoot", 0.6f, "knight", 0x1B1B1B},
                              {"shoot", 0.8f, "ranger", 0x1B1B1B},
                              {"win", 0.36f, "king", 0x1B1B1B},
                              {"lose", 0.5f, "", 0x3A4A7A}};
        float x = -11;
        for (const Pose& p : poses) {
            Node* n = Node::Create(p.animation);
            n->transform.localPosition = {x, -4, 0};
            auto* f = n->AddComponent<SkeletonAnimation>();
            f->skeletonDataName = "stickman";
            if (*p.skin) f->SetSkin(p.skin);
            if (p.body != 0x1B1B1B) f->skinColor = Color::Hex(p.body);
            f->SetAnimation(0, p.animation, true);
            // A time scale of 0 stops the figure's own clock, so the frame that draws the picture
            // does not move it. The wanted moment is set by updating the animation state directly,
            // and Refresh then carries it over to the bones and slots.
            f->timeScale = 0;
            f->GetState().Update(p.time);
            f->Refresh();
            // Spreads the five figures from -11 to 5.8.
            x += 4.2f;
        }
        Node* chests[3];
        const char* chestAnims[] = {"idle", "open", "open_idle"};
        for (int i = 0; i < 3; ++i) {
            chests[i] = Node::Create("chest");
            chests[i]->transform.localPosition = {-6.0f + 5.5f * float(i), 2.2f, 0};
            auto* chest = chests[i]->AddComponent<SkeletonAnimation>();
            chest->skeletonDataName = "chest";
            // "open" is the one that plays once; the two idle animations loop. It is also shown at
            // 0.3 s instead of 0.4 s.
            chest->SetAnimation(0, chestAnims[i], i != 1);
            chest->timeScale = 0;
            chest->GetState().Update(i == 1 ? 0.3f : 0.4f);
            chest->Refresh();
        }
        harness.Step(1, Harness::kFrame, true);
        EXPECT_TRUE(renderer->Screenshot(shot));
    }
}

TEST_F(SkeletonDrawTest, FigureUnderACanvasIsDrawnByTheCanvasNotTheWorld) {
    SkeletonLibrary::Clear();
    Node* canvasNode = Node::Create("Canvas");
    canvasNode->AddComponent<Canvas>();
    Node* holder = Node::Create("figure", canvasNode);
    auto* inCanvas = holder->AddComponent<SkeletonAnimation>();
    inCanvas->skeletonDataName = "stickman";
    Node* world = Node::Create("world");
    auto* inWorld = world->AddComponent<SkeletonAnimation>();
    inWorld->skeletonDataName = "stickman";
    // One frame lets the figures load their data and the canvas gather what it draws, before the
    // order is read.
    harness.Step(1);

    const auto order = UiSystem::Get().DrawOrder();
    // The list holds pointers to the UiDrawable base, so the figure is converted to that base
    // before comparing.
    auto listed = [&](const SkeletonAnimation* f) {
        return std::find(order.begin(), order.end(), static_cast<const UiDrawable*>(f)) !=
               order.end();
    };
    EXPECT_TRUE(listed(inCanvas));
    EXPECT_FALSE(listed(inWorld));
    // The world pass leaves the canvas figure to the canvas, which draws it with its opacity.
    Painter& painter = renderer->GetPainter();
    painter.Begin(camera->WorldToPixelMatrix(kWidth, kHeight), kWidth, kHeight);
    // Counts the triangles of one draw call. The first flush moves what is still batched into the
    // statistics, so it falls in the "before" count; the second does the same for the new
    // triangles, which would otherwise be missing from the difference.
    auto triangles = [&](auto draw) {
        painter.Flush();
        const int before = painter.FrameStats().triangles;
        draw();
        painter.Flush();
        return painter.FrameStats().triangles - before;
    };
    // The second value is the opacity handed down by the canvas: 1 shows the figure, 0 hides it.
    UiDrawContext shown{&painter, 1}, fadedOut{&painter, 0};
    const int worldPassOfCanvasFigure =
        triangles([&] { static_cast<const Drawable*>(inCanvas)->Draw(painter); });
    const int worldFigure =
        triangles([&] { static_cast<const Drawable*>(inWorld)->Draw(painter); });
    const int canvasFigure =
        triangles([&] { static_cast<const UiDrawable*>(inCanvas)->Draw(shown); });
    const int fadedFigure =
        triangles([&] { static_cast<const UiDrawable*>(inCanvas)->Draw(fadedOut); });
    const int canvasPassOfWorldFigure =
        triangles([&] { static_cast<const UiDrawable*>(inWorld)->Draw(shown); });
    painter.End();
    // Each pass has to skip the other's figures, otherwise a figure under a canvas would be drawn
    // twice. The counts above 0 show that the zeros do not come from a figure that failed to load.
    EXPECT_EQ(worldPassOfCanvasFigure, 0);
    EXPECT_GT(worldFigure, 0);
    EXPECT_GT(canvasFigure, 0);
    EXPECT_EQ(fadedFigure, 0) << "a canvas group at opacity 0 hides it";
    EXPECT_EQ(canvasPassOfWorldFigure, 0);
}

}  // namespace
}  // namespace kelvo::test
