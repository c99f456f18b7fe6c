/*
 * Builds the scene that the fighter tests run in and the fighters that stand in it.
 * FighterTest::SetUp registers the component types, creates the game's manager objects, runs one
 * frame and then parses the prefabs. MakeFighter hands those prefabs to each fighter it assembles,
 * and the small query helpers read the results back from the canvas and the health bar.
 * Registration has to come before parsing, because templates refer to components by name.
 * TestBowDesc stands apart from the fixture and supplies a bow with its arrow as JSON.
 */
#pragma once
// A headless match for the fighter tests: the saved progress, the match record, the UI manager
// with a canvas, and fighters of a small test kind with twelve held body parts, a health bar,
// damage numbers, headshot banners and coins taken from the pool.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "combat/BodyPart.h"
#include "combat/CombatComponents.h"
#include "combat/GroundController.h"
#include "combat/StickMan.h"
#include "game/GameController.h"
#include "game/Manager.h"
#include "platform/Harness.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/content/ObjectPool.h"
#include "platform/content/Template.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"

namespace kelvo::test {

// The smallest kind of fighter: it remembers the rewards asked of it and its removals.
class TestFighter : public StickMan {
public:
    // Part names in the order the rewards were asked for, with repeats kept.
    std::vector<std::string> bonuses;
    int removals = 0;

    // Replaces the real reward, so a test can check which part was credited without any payout
    // happening.
    void CaculateBonus(const std::string& bodyPartName) override {
        bonuses.push_back(bodyPartName);
    }
    // The co_return makes this a coroutine that ends at once without destroying the node, so a
    // test can still inspect a fighter after its removal was requested.
    Routine DestroyGameObject() override {
        ++removals;
        co_return;
    }
};

// The engine parts the test templates are made of, under names of their own.
inline void RegisterTestContentTypes() {
    RegisterCombatComponents();
    ComponentRegistry::Register<Image>("TestImage");
    ComponentRegistry::Register<Text>("TestText");
    // Only these two fields can be set under this name. TestBowDesc uses the plain Rigidbody2D
    // name instead, because it also needs bodyType.
    ComponentRegistry::Register<Rigidbody2D>("TestBody", [](FieldReader& r, Rigidbody2D& b) {
        r.Field("gravityScale", b.gravityScale);
        r.Field("simulated", b.simulated);
    });
    ComponentRegistry::Register<ShapeRenderer>("TestShape");
    ComponentRegistry::Register<AudioSource>("TestAudioSource");
    ComponentRegistry::Register<BoxCollider2D>("TestBox", [](FieldReader& r, BoxCollider2D& b) {
        r.Field("size", b.size);
        r.Field("isTrigger", b.isTrigger);
    });
    ComponentRegistry::Register<ParticleSystem>("TestParticles",
                                                [](FieldReader& r, ParticleSystem& p) {
                                                    r.Field("duration", p.duration);
                                                    r.Field("emissionRate", p.emissionRate);
                                                });
}

// The order matters: MakeFighter turns the index into a grid position and fills bodyPart in the
// same order, so Head is bodyPart[0] and L_Foot is bodyPart[11].
inline const char* const kPartNames[12] = {"Head",       "Torso",      "R_ArmLower", "R_ArmUpper",
                                           "L_ArmLower", "L_ArmUpper", "R_LegUpper", "R_LegLower",
                                           "R_Foot",     "L_LegUpper", "L_LegLower", "L_Foot"};

// Defaults describe an ordinary enemy facing left with 10 health. Tests fill it with designated
// initialisers such as {.hp = 3}, so it must stay an aggregate, and initialisers must follow the
// order of the fields.
struct FighterOptions {
    Vec2 at{-6, 0};
    bool isPlayer = false;
    bool isBoss = false;
    float hp = 10;
    DirectionFire dirFire = DirectionFire::Left;
};

class FighterTest : public ::testing::Test {
protected:
    // Declared first, so it is constructed before the other members and destroyed after them,
    // including the templates.
    Harness harness{11};
    GameController* gc = nullptr;
    Manager* manager = nullptr;
    UIManager* ui = nullptr;
    TemplatePtr healthBarPrefab, damagePrefab, headShotPrefab, coinPrefab, flamePrefab;

    void SetUp() override {
        // Comes before the GameController is made, so the progress loaded in the step below is
        // read from memory and not from a real save.
        PlayerPrefs::UseMemory();
        RegisterTestContentTypes();
        gc = Node::Create("GameController")->AddComponent<GameController>();
        Node* canvas = Node::Create("Canvas");
        ui = Node::Create("UIManager")->AddComponent<UIManager>();
        ui->canvas = canvas;
        Node* managerNode = Node::Create("Manager");
        manager = managerNode->AddComponent<Manager>();
        manager->poolTF = Node::Create("Pool", managerNode);
        manager->characterTF = Node::Create("Characters", managerNode);
        // Runs only after the canvas, pool and character nodes are attached, so start-up code
        // finds them set.
        harness.Step();  // the saved progress loads: music on, 1 heal, 1 shield, 0 coins

        healthBarPrefab = Template::FromJson(nlohmann::json::parse(R"({
            "name": "HealthBar", "components": [{"type": "HeathBar"}],
            "children": [{"name": "Fill", "components": [{"type": "TestImage"}]}]})"));
        // DamageNumbers finds copies by the name DamageGot and takes their Text, so both the name
        // and the TestText component must stay. With gravityScale 0, gravity does not pull the
        // number down.
        damagePrefab = Template::FromJson(nlohmann::json::parse(R"({
            "name": "DamageGot", "components": [{"type": "TweenUI", "isScale": true},
                                                {"type": "TestText"},
                                                {"type": "TestBody", "gravityScale": 0}]})"));
        headShotPrefab = Template::FromJson(nlohmann::json::parse(R"({
            "name": "HeadShot", "components": [{"type": "TweenUI", "isScale": true},
                                               {"type": "TestText"}]})"));
        coinPrefab = Template::FromJson(nlohmann::json::parse(R"({
            "name": "Coin", "components": [{"type": "CoinEffect"}, {"type": "TestBody"}]})"));
        flamePrefab = Template::FromJson(nlohmann::json::parse(R"({
            "name": "Flames", "components": [{"type": "TestParticles", "duration": 0.5}]})"));
        // Small and big fire share one template, so a test cannot tell them apart by the node's
        // name.
        manager->effectSmallFire = flamePrefab;
        manager->effectBigFire = flamePrefab;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // broken prefab.
        for (const TemplatePtr& t :
             {healthBarPrefab, damagePrefab, headShotPrefab, coinPrefab, flamePrefab})
            ASSERT_TRUE(t->Ok()) << (t->Errors().empty() ? "" : t->Errors().front());
    }

    // A fighter built the way a template copy is: every field set before anything wakes.
    TestFighter* MakeFighter(const FighterOptions& o = {}) {
        Node* root = Node::Create("Fighter", manager->characterTF.Get());
        // Kept inactive while it is assembled, and switched on only after the last field is set.
        // Activating earlier would let components wake with empty references.
        root->SetActive(false);
        root->transform.localPosition = Vec3(o.at);
        // Facing left is a mirror in x, which also flips the children: a part at local x 0.3 ends
        // up 0.3 to the left of the root.
        if (o.dirFire == DirectionFire::Left) root->transform.localScale = {-1, 1, 1};
        Node* body = Node::Create("Body", root);
        body->transform.localPosition = {0, 1, 0};
        Node* platform = Node::Create("Platform", root);
        platform->AddComponent<GroundController>();
        auto* fighter = root->AddComponent<TestFighter>();
        for (int i = 0; i < 12; ++i) {
            Node* part = Node::Create(kPartNames[i], body);
            part->tag = o.isPlayer ? "Player" : "Enemy";
            // Lays the parts out in rows of three. For i = 7 (R_LegLower) the column is 1 and the
            // row is 2, giving (0.3, 0.8). With the body raised by 1 and the default left-facing
            // fighter at (-6, 0), that lands at (-6.3, 1.8) in the parent's space.
            part->transform.localPosition = {0.3f * float(i % 3), 0.4f * float(i / 3), 0};
            auto* rb = part->AddComponent<Rigidbody2D>();
            // Holds the part in place, so physics cannot move or turn it during a test.
            rb->constraints = RigidbodyConstraints2D::FreezeAll;
            auto* box = part->AddComponent<BoxCollider2D>();
            // Columns are 0.3 apart, so neighbouring boxes just meet, while rows 0.4 apart leave a
            // gap of 0.1.
            box->size = {0.3f, 0.3f};
            box->isTrigger = true;
            part->AddComponent<BodyPart>();
            fighter->bodyPart.push_back(rb);
        }
        // The arm nodes are looked up by name, so this must follow the loop that creates them.
        fighter->armToLineBowLowerParent = body->Find("R_ArmUpper");
        fighter->armToLineBowUpperParent = body->Find("R_ArmLower");
        fighter->armToBowUpperParent = body->Find("L_ArmUpper");
        fighter->armToBowLowerParent = body->Find("L_ArmLower");
        fighter->isPlayer = o.isPlayer;
        fighter->isBoss = o.isBoss;
        fighter->hp = o.hp;
        fighter->dirFire = o.dirFire;
        fighter->prefabHealthBar = healthBarPrefab;
        fighter->prefabDamageGotTxt = damagePrefab;
        fighter->prefabHeadShotTxt = headShotPrefab;
        fighter->prefabCoinEffect = coinPrefab;
        Node* shield = Node::Create("ShieldBubble", root);
        shield->SetActive(false);
        fighter->effectShield = shield;
        Node* freeze = Node::Create("IceBlock", root);
        freeze->SetActive(false);
        fighter->effectFreeze = freeze;
        root->SetActive(true);
        // Fill reads through healthBar, so every fighter made here gets its bar before it is
        // returned.
        fighter->SpawnHealthBar();
        return fighter;
    }

    // Every damage number out on the canvas, in the order they were shown.
    std::vector<Text*> DamageNumbers() const {
        std::vector<Text*> out;
        // Follows the order of the canvas children. Numbers that have been switched off are
        // skipped, even though their nodes may still be there.
        for (auto& child : ui->canvas->Children())
            if (child->name == "DamageGot" && child->ActiveSelf())
                out.push_back(child->GetComponent<Text>());
        return out;
    }
    // Counts the active canvas children with this name by adding each true comparison as 1, so the
    // result is 0 when nothing matches.
    int Shown(const std::string& name) const {
        int n = 0;
        for (auto& child : ui->canvas->Children()) n += child->name == name && child->ActiveSelf();
        return n;
    }
    static float Fill(const StickMan* f) { return f->healthBar->fillAmount; }
};

// A bow hung upside down, as the game's bows are, with an arrow whose nock is 1.25 behind it.
inline nlohmann::json TestBowDesc() {
    // Returned as plain JSON, so a caller can change a field before making a template from it. The
    // draw anchors run from x 0.95 to 0.05 on the shaft, a full draw of 0.9 that ends level with
    // the grip. The negative y scale puts the anchor named top below the centre. The string node
    // sits at that same anchor, and its line uses local space.
    return nlohmann::json::parse(R"({
      "name": "TestBow", "scale": [1, -1, 1],
      "components": [
        {"type": "BowScript", "rigid": "", "damage": 2, "maxAngle": 60, "centre": "centre",
         "BowShaft": "BowShaft", "armFollow": "BowShaft/grip", "TopAnchor": "BowShaft/top",
         "BottomAnchor": "BowShaft/bottom", "MinDrawAnchor": "BowShaft/minDraw",
         "MaxDrawAnchor": "BowShaft/maxDraw", "bowStringLineRenderer1": "BowShaft/string",
         "range": 12, "ratioPerForce": 6, "maxForce": 5, "diffYToTrippleArrow": 0.3,
         "diffAngleToTrippleArrow": 2, "timeDie": 2, "timeFreeze": 1.5, "damageFreeze": 0,
         "hintFire": {"name": "dot", "tag": "HintFire"},
         "Arrow": {"name": "TestArrow", "tag": "Arrow",
                   "components": [{"type": "Arrow", "rigid": "", "gravity": 30},
                                  {"type": "Rigidbody2D", "bodyType": "Kinematic",
                                   "simulated": false},
                                  {"type": "BoxCollider2D", "isTrigger": true,
                                   "size": [0.4, 0.1], "offset": [0.1, 0]}],
                   "children": [{"name": "head", "position": [0.3, 0]},
                                {"name": "tail", "position": [-1.25, 0]}]}},
        {"type": "Rigidbody2D", "simulated": false}
      ],
      "children": [
        {"name": "centre"},
        {"name": "BowShaft", "position": [1.8, 0], "children": [
          {"name": "grip", "position": [0.05, 0]},
          {"name": "top", "position": [-0.3, 0.9]},
          {"name": "bottom", "position": [-0.3, -0.9]},
          {"name": "minDraw", "position": [0.95, 0]},
          {"name": "maxDraw", "position": [0.05, 0]},
          {"name": "string", "position": [-0.3, 0.9],
           "components": [{"type": "LineRenderer", "useWorldSpace": false}]}
        ]}
      ]
    })");
}

}  // namespace kelvo::test
