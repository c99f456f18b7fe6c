// The match record read from scene content, and its single instance.
#include "game/Manager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "combat/CombatComponents.h"
#include "combat/StickMan.h"
#include "platform/Harness.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Template.h"

namespace kelvo {
namespace {

// Builds a scene from inline JSON and compares the record field by field. Strings such as "Pool"
// or "Tutorial/Bg" are paths from the root, so each reference is checked against what Find returns
// for the same path, while the inline objects with a name become templates.
TEST(ManagerTest, RecordReadsItsTemplatesNodesAndValuesFromContent) {
    Harness h(3);
    RegisterCombatComponents();
    // Registered before the content is parsed, under the type name that the Gold child uses, so
    // that audioGold has a component to point at.
    ComponentRegistry::Register<AudioSource>("TestAudioSource");
    TemplatePtr scene = Template::FromJson(nlohmann::json::parse(R"({
      "name": "Manager",
      "components": [{
        "type": "Manager", "startExpEnough": 5, "startHp": 20, "isEndGame": false,
        "poolTF": "Pool", "characterTF": "Characters",
        "bows": [{"name": "Bow0"}, {"name": "Bow1"}, {"name": "Bow2"}],
        "outfitOfPlayers": [{"name": "Outfit0"}],
        "enemyPrefab": {"name": "Enemy"}, "enemyPrefabSurvival": {"name": "EnemySurvival"},
        "bossPrefab": {"name": "Boss"}, "bossSurvivalPrefab": {"name": "BossSurvival"},
        "playerPrefab": {"name": "Player"},
        "effectBloodBody": {"name": "BloodBody"}, "effectBloodHead": {"name": "BloodHead"},
        "effectFireArrow": {"name": "FireArrow"}, "effectIceArrow": {"name": "IceArrow"},
        "effectExplosionArrow": {"name": "Explosion"},
        "effectSmallFire": {"name": "SmallFire"}, "effectBigFire": {"name": "BigFire"},
        "effectTeleport": "Teleport", "barrier": "Barrier", "audioGold": "Gold",
        "autoExactly": 1,
        "bgTutorialItem": "Tutorial/Bg", "tutorialItem": "Tutorial",
        "tutorialItem1": "Tutorial/Card1", "tutorialItem2": "Tutorial/Card2"
      }],
      "children": [
        {"name": "Pool"}, {"name": "Characters"}, {"name": "Teleport"}, {"name": "Barrier"},
        {"name": "Gold", "components": [{"type": "TestAudioSource"}]},
        {"name": "Tutorial", "children": [{"name": "Bg"}, {"name": "Card1"}, {"name": "Card2"}]}
      ]
    })"));
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // the error list of a template that parsed well.
    ASSERT_TRUE(scene->Ok()) << scene->Errors().front();
    Node* root = scene->Instantiate();
    auto* m = root->GetComponent<Manager>();
    // No frame has been stepped yet: the record must have made itself the instance while the tree
    // was being instantiated.
    ASSERT_EQ(Manager::instance, m);
    EXPECT_FLOAT_EQ(m->startExpEnough, 5);
    EXPECT_FLOAT_EQ(m->startHp, 20);
    EXPECT_EQ(m->poolTF.Get(), root->Find("Pool"));
    EXPECT_EQ(m->characterTF.Get(), root->Find("Characters"));
    // A fatal check, because the next line indexes the third bow and would read past the end of a
    // shorter list.
    ASSERT_EQ(m->bows.size(), 3u);
    EXPECT_TRUE(m->bows[2]->Ok());
    ASSERT_EQ(m->outfitOfPlayers.size(), 1u);
    // The list holds addresses, so the check runs on the record's own fields. Each pointer is
    // tested for null before Ok() is called through it, which makes a template that was not read a
    // plain test failure instead of a crash.
    for (const TemplatePtr* t :
         {&m->enemyPrefab, &m->enemyPrefabSurvival, &m->bossPrefab, &m->bossSurvivalPrefab,
          &m->playerPrefab, &m->effectBloodBody, &m->effectBloodHead, &m->effectFireArrow,
          &m->effectIceArrow, &m->effectExplosionArrow, &m->effectSmallFire, &m->effectBigFire})
        EXPECT_TRUE(*t && (*t)->Ok());
    EXPECT_EQ(m->effectTeleport.Get(), root->Find("Teleport"));
    EXPECT_EQ(m->barrier.Get(), root->Find("Barrier"));
    // The content names a node here, but the field holds a component: the path "Gold" resolves to
    // the AudioSource on that node.
    EXPECT_EQ(m->audioGold.Get(), root->Find("Gold")->GetComponent<AudioSource>());
    EXPECT_EQ(m->autoExactly, 1);
    EXPECT_EQ(m->tutorialItem.Get(), root->Find("Tutorial"));
    EXPECT_EQ(m->bgTutorialItem.Get(), root->Find("Tutorial/Bg"));
    EXPECT_EQ(m->tutorialItem2.Get(), root->Find("Tutorial/Card2"));
    // Between matches there is no player fighter to act on.
    EXPECT_FALSE(m->player1);
    EXPECT_FALSE(m->player2);
    EXPECT_FALSE(m->isSpawnBoss);
}

TEST(ManagerTest, ASecondManagerRemovesItselfAndTheFirstStays) {
    Harness h(3);
    auto* first = Node::Create("Manager")->AddComponent<Manager>();
    Node* secondNode = Node::Create("Manager (copy)");
    // A handle, not a raw pointer, because the node is expected to be gone after the step; the
    // handle then tests false, where a raw pointer would dangle.
    Handle<Node> second = secondNode;
    secondNode->AddComponent<Manager>();
    h.Step();
    EXPECT_EQ(Manager::instance, first);
    EXPECT_FALSE(second);
    // Removing the node that holds the instance must also clear the static pointer, or later code
    // would follow it to a destroyed component.
    Destroy(first->node);
    h.Step();
    EXPECT_EQ(Manager::instance, nullptr);
}

}  // namespace
}  // namespace kelvo
