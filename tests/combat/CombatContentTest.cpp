// Fighters, their companions and the scene objects they talk to, read from content under the
// names the game's templates use.
#include "FighterRig.h"
#include "combat/AddOutfitStickMan.h"
#include "combat/CreateEdge.h"
#include "combat/ShakeCamera.h"
#include "combat/Shield.h"
#include "combat/StickManAnimation.h"
#include "platform/audio/AudioSource.h"
#include "ui/CoinEffect.h"
#include "ui/TweenUI.h"

namespace kelvo::test {
namespace {

// Adds a content reader for TestFighter to the rig, so that JSON can name the fighter kind
// directly. Each test then builds a node tree from text and checks the live components.
class CombatContentTest : public FighterTest {
protected:
    void SetUp() override {
        FighterTest::SetUp();
        // Hands the work to StickMan::ReadFields, so these tests exercise the real fighter reader.
        // The bonuses and removals that TestFighter adds are not content fields and stay at their
        // defaults.
        ComponentRegistry::Register<TestFighter>(
            "TestFighter", [](FieldReader& r, TestFighter& f) { StickMan::ReadFields(r, f); });
    }
    // Returns null when the template has errors, after reporting the first one. EXPECT is used
    // because ASSERT can only return from a void function, so callers must check the result for
    // null themselves. Text that is not valid JSON throws from parse before any of this.
    static Node* Build(const char* json) {
        TemplatePtr t = Template::FromJson(nlohmann::json::parse(json));
        EXPECT_TRUE(t->Ok()) << (t->Errors().empty() ? "" : t->Errors().front());
        return t->Ok() ? t->Instantiate() : nullptr;
    }
};

TEST_F(CombatContentTest, FighterTemplateFillsEveryFieldAndItsCompanionsFindIt) {
    Node* root = Build(R"({
      "name": "Archer",
      "components": [{
        "type": "TestFighter", "ID": 7, "isPlayer": false, "isBoss": true, "isClick": false,
        "dirFire": "Left", "isReady": false,
        "bodyPart": ["Body/Head", "Body/Torso"], "audioSource": "",
        "stickManAnimation": "", "headParent": "Body/Head", "armToBowParent": "Body/BowArm",
        "armToLineBowUpperParent": "Body/StringArm/Upper",
        "armToLineBowLowerParent": "Body/StringArm", "armToBowUpperParent": "Body/BowArm",
        "armToBowLowerParent": "Body/BowArm", "bowParent": "Body/BowArm",
        "minXAndMinY": [3, -4], "maxXAndMaxY": [12, 1], "isMove": true, "speed": 1.5,
        "isShield": false, "hp": 24, "isFreeze": false, "isJump": false, "bow": null,
        "helmet": null, "canFire": false, "ice": "Ice", "effectFreeze": "Ice",
        "effectSmallFire": "Body/Fire", "effectDeadFire": "Body/Fire", "effectHeal": "Body/Fire",
        "effectShield": "ShieldBubble", "healthBar": null,
        "prefabHealthBar": {"name": "Bar"}, "prefabHeadShotTxt": {"name": "Banner"},
        "prefabDamageGotTxt": {"name": "Number"}, "prefabCoinEffect": {"name": "Coin"},
        "headShottxt": null, "effectSmallFireParent": "Body", "effectDeadFireParent": "Body"
      }, {"type": "TestAudioSource"},
         {"type": "StickManAnimation", "stateStickMan": "Idle", "torso": "Body/Torso",
          "L_LegLower": "Body/Torso", "L_LegUpper": "Body/Torso", "R_LegLower": "Body/Torso",
          "R_LegUpper": "Body/Torso", "speed": 0.5, "speedAngle": 0.2},
         {"type": "AddOutfitStickMan", "spriteBody": ["Body/Head"], "torsoSprite": "Body/Torso",
          "body": ["Body/Head", "Body/Torso"]}],
      "children": [
        {"name": "Body", "children": [
          {"name": "Head", "components": [{"type": "TestBody"}, {"type": "BodyPart"},
                                          {"type": "TestShape"}]},
          {"name": "Torso", "components": [{"type": "TestBody"}, {"type": "BodyPart"},
                                           {"type": "TestShape"}]},
          {"name": "BowArm"},
          {"name": "StringArm", "children": [{"name": "Upper", "position": [0, -1.5]}]},
          {"name": "Fire", "components": [{"type": "TestParticles"}]}
        ]},
        {"name": "Platform", "components": [{"type": "GroundController"}]},
        {"name": "Ice"},
        {"name": "ShieldBubble", "components": [{"type": "Shield"}]}
      ]
    })");
    // Build has already reported the reason for a null root. This stops the test before the lines
    // below dereference it.
    ASSERT_NE(root, nullptr);
    auto* f = root->GetComponent<TestFighter>();
    EXPECT_EQ(f->ID, 7);
    EXPECT_TRUE(f->isBoss);
    EXPECT_EQ(f->dirFire, DirectionFire::Left);
    ASSERT_EQ(f->bodyPart.size(), 2u);
    // The second path in the list must land at index 1, so the list keeps its written order.
    EXPECT_EQ(f->bodyPart[1]->node->name, "Torso");
    // TestAudioSource is only a content name for AudioSource, so the lookup by C++ type finds the
    // same component that the fighter's field must point to.
    EXPECT_EQ(f->audioSource.Get(), root->GetComponent<AudioSource>());
    EXPECT_EQ(f->stickManAnimation.Get(), root->GetComponent<StickManAnimation>());
    EXPECT_EQ(f->minXAndMinY, Vec2(3, -4));
    EXPECT_EQ(f->maxXAndMaxY, Vec2(12, 1));
    EXPECT_TRUE(f->isMove);
    EXPECT_FLOAT_EQ(f->speed, 1.5f);
    EXPECT_FLOAT_EQ(f->hp, 24);
    // The content gives hp but no curHp, and no frame has run yet, so the 24 must have been copied
    // from hp while the fighter was being created.
    EXPECT_FLOAT_EQ(f->curHp, 24) << "full health when created";
    // Upper sits at (0, -1.5) under StringArm, and these two nodes are the upper and lower
    // string-arm parents. The distance between them is sqrt(0 + 2.25) = 1.5.
    EXPECT_FLOAT_EQ(f->r0, 1.5f) << "string-arm segment measured when created";
    EXPECT_EQ(f->effectShield.Get(), root->Find("ShieldBubble"));
    EXPECT_EQ(f->effectSmallFire->node, root->Find("Body/Fire"));
    EXPECT_TRUE(f->prefabHealthBar && f->prefabCoinEffect);
    // None of the companions names a stickMan in the content, so each has to find the fighter on
    // its own. The head sits two levels below the root, while the platform and the shield bubble
    // are direct children.
    EXPECT_EQ(root->Find("Body/Head")->GetComponent<BodyPart>()->stickMan.Get(), f);
    EXPECT_EQ(root->Find("Platform")->GetComponent<GroundController>()->stickMan.Get(), f);
    EXPECT_EQ(root->Find("ShieldBubble")->GetComponent<Shield>()->stickMan.Get(), f);
    auto* look = root->GetComponent<AddOutfitStickMan>();
    EXPECT_EQ(look->body.size(), 2u);
    EXPECT_TRUE(look->torsoSprite);
    // The first frame is held back until here so that the checks above see the state at creation.
    // The content sets canFire to false, so finding it true afterwards shows that starting the
    // fighter changed it.
    harness.Step();
    EXPECT_TRUE(f->canFire) << "ready to shoot once started";
}

// No frame is stepped in this test, so everything it checks must already hold when Build returns.
TEST_F(CombatContentTest, SceneObjectsReadTheirFields) {
    Node* root = Build(R"({
      "name": "Scene",
      "components": [
        {"type": "ShakeCamera", "cam": "Cam", "smoothTimeX": 0.2, "smoothTimeY": 0.3,
         "velocity": [0, 0], "shakeTimer": 0, "shakeAmount": [0, 0]},
        {"type": "CreateEdge", "colDepth": 6, "zPosition": 1}
      ],
      "children": [
        {"name": "Canvas", "children": [
          {"name": "Heal", "components": [{"type": "TestText"}]},
          {"name": "Shield", "components": [{"type": "TestText"}]},
          {"name": "Gold"},
          {"name": "Label", "components": [{"type": "TweenUI", "isScale": true, "isLeft": true,
                                            "timeTweenY": 0.4, "timeEndTween": 1}]},
          {"name": "Coin", "components": [{"type": "CoinEffect", "minSpeed": 3, "maxSpeed": 4}]}
        ]},
        {"name": "Cam"}
      ]
    })");
    ASSERT_NE(root, nullptr);
    auto* shake = root->GetComponent<ShakeCamera>();
    // The shared instance has to be set during instantiation, without waiting for a frame.
    EXPECT_EQ(ShakeCamera::instance, shake);
    EXPECT_EQ(shake->cam.Get(), root->Find("Cam"));
    EXPECT_FLOAT_EQ(shake->smoothTimeY, 0.3f);
    // The content writes 0 here, so reading -1 proves that the enable step runs after the fields
    // are read and overwrites them.
    EXPECT_EQ(shake->shakeTimer, -1) << "cleared when enabled";
    auto* edge = root->GetComponent<CreateEdge>();
    EXPECT_FLOAT_EQ(edge->colDepth, 6);
    EXPECT_FLOAT_EQ(edge->zPosition, 1);
    auto* tween = root->Find("Canvas/Label")->GetComponent<TweenUI>();
    EXPECT_TRUE(tween->isScale && tween->isLeft);
    EXPECT_FLOAT_EQ(tween->timeTweenY, 0.4f);
    EXPECT_FLOAT_EQ(root->Find("Canvas/Coin")->GetComponent<CoinEffect>()->maxSpeed, 4);
}

// The rig's SetUp has already made one UIManager, so the same content is built twice: first while
// that one lives, then after it is gone.
TEST_F(CombatContentTest, UiManagerReadsItsLabelsAndASecondCopyRemovesItself) {
    const char* json = R"({"components": [{"type": "UIManager", "canvas": "Canvas",
        "healTxtModeCampainPanel": "Canvas/Heal", "shieldTxtModeCampainPanel": "Canvas/Shield",
        "goldMainPanel": "Canvas/Gold"}],
      "children": [{"name": "Canvas", "children": [
        {"name": "Heal", "components": [{"type": "TestText"}]},
        {"name": "Shield", "components": [{"type": "TestText"}]}, {"name": "Gold"}]}]})";
    // Held through a Handle because the node is expected to disappear. The handle then tests
    // false, where a raw pointer would be left dangling.
    Handle<Node> copy = Build(json);
    harness.Step();
    EXPECT_FALSE(copy) << "the scene's first UIManager stays the one";
    EXPECT_EQ(UIManager::instance, ui);

    // Frees the shared instance for the next build, with the step letting the removal take effect.
    // The rig's ui pointer must not be used after this.
    Destroy(ui->node);
    harness.Step();
    Node* root = Build(json);
    auto* fromContent = root->GetComponent<UIManager>();
    // The new manager claims the instance during instantiation, with no frame in between.
    EXPECT_EQ(UIManager::instance, fromContent);
    EXPECT_EQ(fromContent->canvas.Get(), root->Find("Canvas"));
    EXPECT_EQ(fromContent->healTxtModeCampainPanel->node, root->Find("Canvas/Heal"));
    EXPECT_EQ(fromContent->shieldTxtModeCampainPanel->node, root->Find("Canvas/Shield"));
    EXPECT_EQ(fromContent->goldMainPanel.Get(), root->Find("Canvas/Gold"));
}

// Each entry breaks one rule: hP differs from hp only in case, Up is not an accepted direction,
// countBlockArrows is not a Helmet field, and r0 belongs to the fighter and not to its animation.
TEST_F(CombatContentTest, MisspeltFieldsFailToLoad) {
    for (const char* json : {R"({"components": [{"type": "TestFighter", "hP": 3}]})",
                             R"({"components": [{"type": "TestFighter", "dirFire": "Up"}]})",
                             R"({"components": [{"type": "Helmet", "countBlockArrows": 1}]})",
                             R"({"components": [{"type": "StickManAnimation", "r0": 1}]})"}) {
        // The error must show up at parsing, so nothing is instantiated. A misspelt name is
        // therefore caught before any object exists, instead of quietly leaving a default value in
        // place.
        TemplatePtr t = Template::FromJson(nlohmann::json::parse(json));
        EXPECT_FALSE(t->Ok()) << json;
    }
}

}  // namespace
}  // namespace kelvo::test
