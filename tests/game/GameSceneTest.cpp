// The game's content: every template loads, the game scene builds headless with its managers and
// nodes, the fighters have their twelve body parts, the outfit catalogue is complete and dresses
// a fighter, and the pictures drawn from shapes come out as pictures. Set KELVO_SHOT_DIR to keep
// the renders as PNGs for a person to look at.
#include "game/GameScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "combat/BodyPart.h"
#include "combat/BowScript.h"
#include "combat/CreateEdge.h"
#include "combat/GroundController.h"
#include "combat/Helmet.h"
#include "combat/OufitController.h"
#include "combat/ShakeCamera.h"
#include "combat/StickMan.h"
#include "game/CloudController.h"
#include "game/GameController.h"
#include "GameSceneRig.h"
#include "game/StandInFighter.h"
#include "game/Manager.h"
#include "meta/SoundAndAudioManager.h"
#include "platform/Harness.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Content.h"
#include "platform/content/FieldReader.h"
#include "platform/content/Template.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"

using namespace kelvo;
namespace fs = std::filesystem;

namespace {

// The order is that of StickMan's bodyPart list, which the tests index directly: 0 is the head and
// 1 the torso. The arms list the lower half first and the legs the upper half first, so swapping
// either pair fails the fighter test.
const char* const kPartNames[12] = {"Head",       "Torso",      "R_ArmLower", "R_ArmUpper",
                                    "L_ArmLower", "L_ArmUpper", "R_LegUpper", "R_LegLower",
                                    "R_Foot",     "L_LegUpper", "L_LegLower", "L_Foot"};

// Every template file under content/templates, as content names it ("templates/bows/00_twig").
std::vector<std::string> TemplateNames(const std::string& folder = "templates") {
    std::vector<std::string> names;
    const fs::path root = Content::Root();
    // Walks subfolders too and throws if the folder does not exist. Names are made relative to the
    // content root, lose their extension and use forward slashes on every platform, which is the
    // form Template::Load is given.
    for (const auto& e : fs::recursive_directory_iterator(root / folder))
        if (e.is_regular_file() && e.path().extension() == ".json")
            names.push_back(fs::relative(e.path(), root).replace_extension().generic_string());
    // Directory order is unspecified. The outfit test matches positions in this list to animation
    // identifiers, so it depends on the sort.
    std::sort(names.begin(), names.end());
    return names;
}

std::string Errors(const TemplatePtr& t) {
    std::string all;
    for (const std::string& e : t->Errors()) all += e + "\n";
    return all;
}

// Compares a packed pixel with a colour one channel at a time and ignores alpha. The wanted
// channel is scaled by 255 and cut to a whole number, so 0.5 becomes 127, and with a tolerance of
// 12 the values 115 to 139 pass.
bool Near(uint32_t argb, Color want, int tolerance) {
    const int r = int((argb >> 16) & 0xFF), g = int((argb >> 8) & 0xFF), b = int(argb & 0xFF);
    return std::abs(r - int(want.r * 255)) <= tolerance &&
           std::abs(g - int(want.g * 255)) <= tolerance &&
           std::abs(b - int(want.b * 255)) <= tolerance;
}

class GameSceneTest : public test::GameContentTest {
protected:
    void TearDown() override {
        // The chosen outfit is set through a free function and would carry over to the next test,
        // so it goes back to 0 before the base class cleans up.
        SetFightersSceneOutfit(0);
        test::GameContentTest::TearDown();
    }

    // Keeps a render for a person to look at when KELVO_SHOT_DIR names a folder.
    static void Keep(Renderer& renderer, const std::string& name) {
        const char* dir = std::getenv("KELVO_SHOT_DIR");
        // An unset variable and an empty one both mean that no picture is kept, so ordinary runs
        // write no files.
        if (!dir || !*dir) return;
        fs::create_directories(dir);
        renderer.Screenshot((fs::path(dir) / (name + ".png")).string());
    }

    // The steps after the load let the scene be built and its components start before a test looks
    // at them.
    void Load(const char* scene) {
        SceneManager::LoadScene(scene);
        harness.Step(3);
    }

    // Gives a test that loads no scene a camera of its own. The size is half the height of the
    // view, so with the defaults y runs from -10 to 10.
    static Node* Camera16x9(float x = 0, float y = 0, float size = 10) {
        Node* cam = Node::Create("Main Camera");
        cam->transform.localPosition = {x, y, -10};
        cam->AddComponent<Camera>()->orthographicSize = size;
        return cam;
    }

    Harness harness{11};
};

TEST_F(GameSceneTest, EveryTemplateOfTheContentLoads) {
    struct Folder {
        const char* path;
        size_t count;
    };
    // Four backgrounds and four clouds, six fighters and their three parts, the effects with
    // the coin and the hint dot, the match screen's floating pieces, 20 outfits and 35 bows.
    const Folder folders[] = {{"templates/backgrounds", 8}, {"templates/fighters", 9},
                              {"templates/effects", 10},    {"templates/ui", 3},
                              {"templates/outfits", 20},    {"templates/bows", 35}};
    size_t expected = 0;
    // Other parts of the game add their own templates (arrows, panels) beside these.
    for (const Folder& f : folders) {
        EXPECT_GE(TemplateNames(f.path).size(), f.count) << f.path;
        expected += f.count;
    }
    const std::vector<std::string> names = TemplateNames();
    // The six minimums add up to 85. This count covers the whole template tree, including files
    // directly in it or in folders the table does not name.
    EXPECT_GE(names.size(), expected);
    for (const std::string& name : names) {
        TemplatePtr t = Template::Load(name);
        // Not fatal, so one run reports every broken template together with its errors.
        EXPECT_TRUE(t->Ok()) << name << ":\n" << Errors(t);
    }
    for (const char* scene : {"scenes/game", "scenes/fighters"}) {
        // Scenes are loaded by file name with the extension, unlike templates, which are named
        // without it.
        TemplatePtr t = Template::LoadScene(std::string(scene) + ".json");
        EXPECT_TRUE(t->Ok()) << scene << ":\n" << Errors(t);
    }
}

TEST_F(GameSceneTest, GameSceneBuildsWithItsManagersAndNodes) {
    Load("game");
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, 10);
    ASSERT_NE(ShakeCamera::instance, nullptr);
    EXPECT_EQ(ShakeCamera::instance->cam.Get(), Camera::main()->node);

    GameController* gc = GameController::instance;
    ASSERT_NE(gc, nullptr);
    ASSERT_EQ(gc->bg.size(), 4u);
    EXPECT_EQ(gc->cloud1.size(), 4u);
    EXPECT_EQ(gc->cloud2.size(), 4u);
    // The search stops after the first three backgrounds. The fourth is the Halloween one, which
    // must not be drawn at start, so finding bgImg only there counts as a failure.
    EXPECT_NE(std::find(gc->bg.begin(), gc->bg.begin() + 3, gc->bgImg), gc->bg.begin() + 3);
    EXPECT_EQ(gc->outfitOfPlayers.size(), 20u);

    Manager* m = Manager::instance;
    ASSERT_NE(m, nullptr);
    EXPECT_GT(m->startExpEnough, 0);
    EXPECT_GT(m->startHp, 0);
    EXPECT_TRUE(m->characterTF.IsValid());
    EXPECT_TRUE(m->poolTF.IsValid());
    EXPECT_EQ(m->bows.size(), 35u);
    EXPECT_EQ(m->outfitOfPlayers.size(), 20u);
    for (const TemplatePtr* t :
         {&m->enemyPrefab, &m->enemyPrefabSurvival, &m->bossPrefab, &m->bossSurvivalPrefab,
          &m->playerPrefab, &m->effectBloodBody, &m->effectBloodHead, &m->effectFireArrow,
          &m->effectIceArrow, &m->effectExplosionArrow, &m->effectSmallFire, &m->effectBigFire}) {
        ASSERT_TRUE(*t);
        EXPECT_TRUE((*t)->Ok()) << (*t)->Name();
    }
    // Unlike the effects in the list above, which are templates to instantiate, this one is a live
    // node of the scene and has to carry its particle system already.
    ASSERT_TRUE(m->effectTeleport.IsValid());
    EXPECT_NE(m->effectTeleport->GetComponent<ParticleSystem>(), nullptr);
    ASSERT_TRUE(m->barrier.IsValid());
    EXPECT_TRUE(m->barrier->CompareTag("Ground"));
    EXPECT_TRUE(m->audioGold.IsValid());
    // The tutorial overlays must exist from the start, so that they can be shown later, yet be
    // hidden now. The hierarchy check also accepts one that is hidden through its parent.
    for (const Handle<Node>* overlay :
         {&m->bgTutorialItem, &m->tutorialItem, &m->tutorialItem1, &m->tutorialItem2}) {
        ASSERT_TRUE(overlay->IsValid());
        EXPECT_FALSE((*overlay)->ActiveInHierarchy());
    }

    UIManager* ui = UIManager::instance;
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->canvas.IsValid());
    EXPECT_NE(ui->canvas->GetComponent<Canvas>(), nullptr);
    EXPECT_TRUE(ui->healTxtModeCampainPanel.IsValid());
    EXPECT_TRUE(ui->shieldTxtModeCampainPanel.IsValid());
    EXPECT_TRUE(ui->goldMainPanel.IsValid());
    EXPECT_TRUE(ui->goldTxtMainPanel.IsValid());
    EXPECT_TRUE(ui->goldEffectMainPanel.IsValid());
    ASSERT_TRUE(ui->EffectGoldGiftPanel.IsValid());
    EXPECT_FALSE(ui->EffectGoldGiftPanel->ActiveInHierarchy());
    EXPECT_TRUE(ui->goldAddEffectGoldGift.IsValid());
    EXPECT_TRUE(ui->effectGoldGoldGift.IsValid());

    SoundAndAudioManager* sound = SoundAndAudioManager::instance;
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->audioSourceBG.IsValid());
    EXPECT_TRUE(sound->otherSource.IsValid());
    EXPECT_NE(sound->headshot, nullptr);

    // The screen edges that catch loose pieces stand just outside the view.
    Scene* scene = SceneManager::GetActiveScene();
    Node* edges = scene->FindRoot("CreateEdge");
    ASSERT_NE(edges, nullptr);
    int edgeCount = 0;
    // Both the tag and the layer have to match, so a child with just one of them right is not
    // counted as an edge.
    for (const auto& c : edges->Children())
        if (c->CompareTag("EdgeScreen") && c->layer == 12) ++edgeCount;
    EXPECT_EQ(edgeCount, 3);

    EXPECT_NE(scene->FindRoot("Background"), nullptr);
    EXPECT_FALSE(Log::CapturedContains("stays empty"));
}

TEST_F(GameSceneTest, CloudsDriftLeftAndComeBackOnTheRight) {
    Load("game");
    Node* clouds = SceneManager::GetActiveScene()->FindRoot("Clouds");
    ASSERT_NE(clouds, nullptr);
    auto* drift = clouds->GetComponent<CloudController>();
    ASSERT_NE(drift, nullptr);
    ASSERT_GE(drift->clouds.size(), 4u);
    Node* first = drift->clouds[0].cloud.Get();
    ASSERT_NE(first, nullptr);
    const float x0 = first->transform.GetPosition().x;
    harness.StepSeconds(1);
    EXPECT_LT(first->transform.GetPosition().x, x0 - 0.1f);

    // The wrap limit is half the view's width plus the margin, taken from the live camera so that
    // it holds for other screen shapes.
    const float edge = Camera::main()->ViewSize().x * 0.5f + CloudController::kWrapMargin;
    // Half a unit past the left limit. After one step the cloud must be beyond the right limit,
    // even with that frame's drift, so it comes back out of sight instead of popping up in view.
    first->transform.SetPosition(Vec3{-edge - 0.5f, 6, 0});
    harness.Step();
    EXPECT_GT(first->transform.GetPosition().x, edge);
}

// One fighter template and what it must show. facesLeft is checked twice, against the firing
// direction and against the mirrored scale, because a figure that disagrees with itself would look
// one way and shoot the other.
struct FighterCase {
    const char* file;
    const char* kind;
    const char* tag;
    bool facesLeft;
    bool isBoss;
};

TEST_F(GameSceneTest, FightersHaveTwelveHeldBodyPartsOnABodyAndAPlatform) {
    const FighterCase cases[] = {
        {"templates/fighters/player", "PlayerController", "Player", false, false},
        {"templates/fighters/enemy", "EnemyController", "Enemy", true, false},
        {"templates/fighters/enemy_survival", "EnemySurvivalController", "Enemy", true, false},
        {"templates/fighters/boss", "BossController", "Enemy", true, true},
        {"templates/fighters/boss_survival", "BossSurvivalController", "Enemy", true, true},
        {"templates/fighters/boss_halloween", "BossHalloweenController", "Enemy", true, true},
    };
    for (const FighterCase& c : cases) {
        SCOPED_TRACE(c.file);
        TemplatePtr t = Template::Load(c.file);
        ASSERT_TRUE(t->Ok()) << Errors(t);
        Node* f = t->Instantiate();
        auto* s = f->GetComponent<StickMan>();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->typeName, c.kind);
        EXPECT_EQ(s->dirFire, c.facesLeft ? DirectionFire::Left : DirectionFire::Right);
        EXPECT_EQ(s->isBoss, c.isBoss);
        // A fighter is turned by a negative x scale, not by a rotation.
        EXPECT_EQ(f->transform.localScale.x < 0, c.facesLeft);
        EXPECT_GT(s->hp, 0);
        EXPECT_GT(s->speed, 0);
        // The two corners bound the area of the patrol; equal or swapped corners would leave no
        // room to move.
        EXPECT_LT(s->minXAndMinY.x, s->maxXAndMaxY.x);
        EXPECT_LT(s->minXAndMinY.y, s->maxXAndMaxY.y);

        ASSERT_GE(f->ChildCount(), 2);
        // Children are found by position: 0 is the body, which FirstChild must return as well, and
        // 1 is the platform. Reordering them in a template breaks this.
        Node* body = f->GetChild(0);
        EXPECT_EQ(s->FirstChild(), body);
        Node* platform = f->GetChild(1);
        EXPECT_NE(platform->GetComponent<GroundController>(), nullptr);
        EXPECT_TRUE(platform->CompareTag("Ground"));
        // The reference has to lead to this very instance, which shows that links inside a
        // template are rebound for each fighter made from it.
        EXPECT_EQ(platform->GetComponent<GroundController>()->stickMan.Get(), s);

        ASSERT_EQ(s->bodyPart.size(), 12u);
        for (size_t i = 0; i < 12; ++i) {
            SCOPED_TRACE(kPartNames[i]);
            Rigidbody2D* rb = s->bodyPart[i].Get();
            ASSERT_NE(rb, nullptr);
            EXPECT_EQ(rb->node->name, kPartNames[i]);
            // The parts start fully frozen, so physics does not pull the figure apart while it
            // stands.
            EXPECT_EQ(rb->constraints, RigidbodyConstraints2D::FreezeAll);
            EXPECT_TRUE(rb->node->CompareTag(c.tag));
            auto* part = rb->node->GetComponent<BodyPart>();
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(part->stickMan.Get(), s);
            auto* collider = rb->node->GetComponent<Collider2D>();
            ASSERT_NE(collider, nullptr);
            EXPECT_TRUE(collider->isTrigger);
            // Climbs from the part towards the root and stops at the body. A part that hangs
            // elsewhere runs out of parents, leaves up null and fails with the message below.
            Node* up = rb->node;
            while (up && up != body) up = up->Parent();
            EXPECT_EQ(up, body) << "a body part outside the body does not follow the patrol";
        }
        for (const Handle<Node>* rig :
             {&s->headParent, &s->armToBowParent, &s->armToLineBowUpperParent,
              &s->armToLineBowLowerParent, &s->armToBowUpperParent, &s->armToBowLowerParent,
              &s->bowParent, &s->effectFreeze, &s->effectShield, &s->effectSmallFireParent,
              &s->effectDeadFireParent})
            EXPECT_TRUE(rig->IsValid());
        EXPECT_TRUE(s->effectHeal.IsValid());
        EXPECT_TRUE(s->effectShield->CompareTag("Shield"));
        EXPECT_NEAR(s->r0, 1.0f, 1e-3);  // the string arm's segments, measured when made
        for (const TemplatePtr* p : {&s->prefabHealthBar, &s->prefabHeadShotTxt,
                                     &s->prefabDamageGotTxt, &s->prefabCoinEffect})
            ASSERT_TRUE(*p && (*p)->Ok());
        // Destruction takes effect during the step, so the next fighter is made after this one has
        // gone.
        Destroy(f);
        harness.Step();
    }
}

// Rows and areas drive where the spawning rules place opponents: on the right of the middle,
// each row's left end not past its right end, the enemy starting in row 0.
TEST_F(GameSceneTest, EnemyRowsLieOnTheOpponentSide) {
    for (const char* file :
         {"templates/fighters/enemy.json", "templates/fighters/enemy_survival.json"}) {
        SCOPED_TRACE(file);
        ContentJson doc = Content::ReadJson(file);
        ASSERT_TRUE(doc) << doc.error;
        // The fighter's own component must stay first in the file's list, as it is read here by
        // position and not by type.
        const nlohmann::json& kind = (*doc.doc)["components"][0];
        const nlohmann::json& rows = kind["postionEnemys"];
        ASSERT_EQ(rows.size(), 3u);
        for (const nlohmann::json& row : rows) {
            // Points are stored as x, then y. Equal ends are allowed, so a row may be a single
            // spot, but its left end must lie strictly right of the middle.
            const float lo = row["minXAndY"][0], hi = row["maxXAndY"][0];
            EXPECT_GT(lo, 0);
            EXPECT_LE(lo, hi);
            // A row's height has to lie within the fighter's own patrol area, or an enemy placed
            // there would start outside its bounds.
            EXPECT_GE(float(row["minXAndY"][1]), float(kind["minXAndMinY"][1]));
            EXPECT_LE(float(row["minXAndY"][1]), float(kind["maxXAndMaxY"][1]));
        }
        EXPECT_FLOAT_EQ(float((*doc.doc)["position"][1]), float(rows[0]["minXAndY"][1]));
    }
}

TEST_F(GameSceneTest, TwentyOutfitsEachWithItsOwnNameAndColour) {
    const std::vector<std::string> names = TemplateNames("templates/outfits");
    ASSERT_EQ(names.size(), 20u);
    // Sets drop duplicates, so a size of 20 after the loop proves that no two outfits share a name
    // or a skin colour.
    std::set<std::string> outfitNames, skins;
    int helmets = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        TemplatePtr t = Template::Load(names[i]);
        ASSERT_TRUE(t->Ok()) << Errors(t);
        Node* outfit = t->Instantiate();
        auto* o = outfit->GetComponent<OufitController>();
        ASSERT_NE(o, nullptr);
        outfitNames.insert(o->nameOutfit);
        // The skin becomes a text key of red, green and blue. Alpha is left out, so two skins that
        // differ in alpha alone count as the same.
        skins.insert(std::to_string(o->skin.r) + "," + std::to_string(o->skin.g) + "," +
                     std::to_string(o->skin.b));
        EXPECT_GT(o->hpAdded, 0);
        EXPECT_GT(o->hpUpgraded, 0);
        EXPECT_GT(o->costUpgrade, 0);
        EXPECT_TRUE(o->outfitUI.IsValid());
        // Identifiers count from 1 while the index counts from 0: the first file has "1", the
        // nineteenth "19", and the last has a name instead. A file that sorts in between would
        // shift all those after it.
        EXPECT_EQ(o->idAnim, i == 19 ? "noel_santa" : std::to_string(i + 1));
        ASSERT_FALSE(o->outfitParts.empty());
        for (const OutfitPart& part : o->outfitParts) {
            ASSERT_TRUE(part.bodyPart.IsValid());
            EXPECT_TRUE(part.sprite.IsValid());
            // A rigid body on the part marks it as a helmet. The other parts are plain pictures
            // and skip the checks below.
            const bool isHelmet = part.bodyPart->GetComponent<Rigidbody2D>() != nullptr;
            if (!isHelmet) continue;
            ++helmets;
            EXPECT_EQ(part.bodyPart_StickMan, BodyPart_StickMan::Head);
            EXPECT_TRUE(part.bodyPart->CompareTag("Helmet"));
            EXPECT_NE(part.bodyPart->GetComponent<Helmet>(), nullptr);
            EXPECT_EQ(part.bodyPart->GetComponent<Rigidbody2D>()->constraints,
                      RigidbodyConstraints2D::FreezeAll);
        }
        Destroy(outfit);
    }
    EXPECT_EQ(outfitNames.size(), 20u);
    EXPECT_EQ(skins.size(), 20u);
    EXPECT_GE(helmets, 5);
}

TEST_F(GameSceneTest, FightersSceneDressesThePlayerFacingTheEnemy) {
    // The outfit is chosen before the load because the player is already dressed when the loading
    // frames are over.
    SetFightersSceneOutfit(0);  // the knight: a helmet that stops arrows
    Load("fighters");
    Scene* scene = SceneManager::GetActiveScene();
    Node* player = scene->FindPath("Fighters/Player");
    Node* enemy = scene->FindPath("Fighters/Enemy");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(enemy, nullptr);
    EXPECT_LT(player->transform.GetPosition().x, 0);
    EXPECT_GT(enemy->transform.GetPosition().x, 0);
    auto* fighter = player->GetComponent<StickMan>();
    ASSERT_NE(fighter, nullptr);
    ASSERT_TRUE(fighter->helmet.IsValid());
    Node* head = fighter->bodyPart[0]->node;
    // The helmet must hang from the head itself, so that it follows the head's movement.
    EXPECT_EQ(fighter->helmet->Parent(), head);
    auto* helmet = fighter->helmet->GetComponent<Helmet>();
    ASSERT_NE(helmet, nullptr);
    EXPECT_EQ(helmet->stickMan.Get(), fighter);
    auto* outfit = player->GetComponentInChildren<OufitController>(true);
    ASSERT_NE(outfit, nullptr);
    // The outfit's bonus is added to the fighter's own health, which is 6 in this scene.
    EXPECT_FLOAT_EQ(fighter->hp, 6 + float(outfit->hpAdded));
    // Dressing recolours the head to the outfit's skin. The enemy wears none, so its head keeps
    // the near-black body colour checked next.
    EXPECT_EQ(head->GetComponent<ShapeRenderer>()->color, outfit->skin);
    EXPECT_EQ(
        enemy->GetComponent<StickMan>()->bodyPart[0]->node->GetComponent<ShapeRenderer>()->color,
        Color::Hex(0x1B1B1B));
}

TEST_F(GameSceneTest, FightersSceneRendersTwoArchersOnTheMeadow) {
    auto renderer = std::make_unique<Renderer>(1600, 720);
    SetFightersSceneOutfit(17);  // the king: a golden crown
    Load("fighters");
    harness.Step(1, Harness::kFrame, true);
    Keep(*renderer, "fighters");
    Renderer::Image img = renderer->ReadFrame();
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    auto pixelAt = [&](Vec2 world) {
        Vec2 s = cam->WorldToScreenPoint(world, {1600, 720});
        // Screen points count up from the bottom and image rows count down from the top, hence the
        // flip from 719. With a view from -10 to 10, y = 9.8 gives 712.8 on screen, cut to 712,
        // and so row 7. The size must match the renderer's.
        return img.At(int(s.x), 719 - int(s.y));
    };
    // The sky at the top, the brown earth at the bottom.
    EXPECT_TRUE(Near(pixelAt({0, 9.8f}), Color::Hex(0x6EC1F0), 40));
    EXPECT_TRUE(Near(pixelAt({0, -9.8f}), Color::Hex(0x8B5A2B), 30));
    // Each fighter stands on planks, its torso drawn in its body colour.
    Scene* scene = SceneManager::GetActiveScene();
    for (const char* path : {"Fighters/Player", "Fighters/Enemy"}) {
        SCOPED_TRACE(path);
        auto* f = scene->FindPath(path)->GetComponent<StickMan>();
        Node* torso = f->bodyPart[1]->node;
        const Color body = torso->GetComponent<ShapeRenderer>()->color;
        // The sample point is given in the torso's own space, so it lands on the torso wherever
        // the fighter stands. Its x of 0 lies on the midline, where the enemy's mirroring makes no
        // difference.
        EXPECT_TRUE(Near(pixelAt(torso->transform.TransformPoint({0, 0.7f})), body, 12));
        // Child 1 is the platform, sampled just above its origin.
        EXPECT_TRUE(Near(pixelAt(f->node->GetChild(1)->transform.TransformPoint({0, 0.1f})),
                         Color::Hex(0xA06A3A), 40));
    }
}

TEST_F(GameSceneTest, BackgroundsDrawTheirSkyAndEarth) {
    struct Case {
        const char* name;
        Color top, bottom;
    };
    const Case cases[] = {
        {"meadow", Color::Hex(0x6EC1F0), Color::Hex(0x8B5A2B)},
        {"forest", Color::Hex(0x6EC1F0), Color::Hex(0x8B5A2B)},
        {"mountains", Color::Hex(0x63B6EC), Color::Hex(0x8B5A2B)},
        {"halloween", Color::Hex(0x2B1D4A), Color::Hex(0x1B1230)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every background gets a world of its own, so the one before is not drawn beneath it; the
        // scenes and component kinds are registered again for it. Locals are destroyed in reverse
        // order, so the renderer goes before this harness.
        Harness h(3);
        RegisterGameScenes();
        StandInForMissingKinds();
        auto renderer = std::make_unique<Renderer>(1600, 720);
        Camera16x9();
        TemplatePtr bg = Template::Load(std::string("templates/backgrounds/") + c.name);
        ASSERT_TRUE(bg->Ok()) << Errors(bg);
        bg->Instantiate();
        // Wrapping the literal in a string compares the text; two plain character pointers would
        // compare addresses. The night background gets the dusk cloud.
        Template::Load(c.name == std::string("halloween") ? "templates/backgrounds/cloud_big_dusk"
                                                          : "templates/backgrounds/cloud_big")
            ->Instantiate(nullptr, Vec3{-4, 5, 0});
        h.Step(1, Harness::kFrame, true);
        Keep(*renderer, std::string("bg_") + c.name);
        Renderer::Image img = renderer->ReadFrame();
        // The view is 20 units high over 720 rows, or 36 pixels a unit. Column 1400 is therefore x
        // = (1400 - 800) / 36, about 16.7, far from the cloud placed at x = -4, and row 2 is just
        // under the top edge.
        EXPECT_TRUE(Near(img.At(1400, 2), c.top, 24));
        // Row 716 is about y = -9.9, close to the bottom edge, where the earth has to fill the
        // view.
        EXPECT_TRUE(Near(img.At(800, 716), c.bottom, 24));
    }
}

}  // namespace
