// The Halloween boss and the Halloween kill reward: the draw table of both kinds of opponent, the
// day's caps, the boss's rhythm and first arrow, and what its death leaves (and does not end).
#include <cmath>
#include <string>

#include "combat/Arrow.h"
#include "combat/BowScript.h"
#include "combat/FighterRig.h"
#include "game/SaveKeys.h"
#include "modes/ModeHalloweenManager.h"
#include "opponents/BossHalloweenController.h"
#include "opponents/EnemyController.h"
#include "opponents/HalloweenReward.h"
#include "opponents/OpponentComponents.h"
#include "platform/Engine.h"
#include "platform/EngineComponents.h"
#include "platform/content/ObjectPool.h"
#include "ui/UiComponents.h"

namespace kelvo::test {
namespace {

// Checks the Halloween reward first as a plain lookup from a draw to a kind and a number of coins,
// then as a payment that spawns coins or items and raises the day's counters in PlayerPrefs. The
// fixture builds the boss from its template and puts it in a running scene, where the harness
// moves the clock. MakeBoss raises mode->countEnemy itself, as the tests do the spawning, and a
// kill must lower it again. Template loading has to follow the component registration in SetUp.
TEST(HalloweenRewardTest, EachDrawPaysItsRowForTheArcherAndTheBoss) {
    struct Row {
        int draw;
        HalloweenRewardKind kind;
        int archerCoins, bossCoins;
    };
    using K = HalloweenRewardKind;
    // The draws sit on both sides of the band edges, so an edge moved by one fails: 82 still pays
    // 6 and 5, 83 already pays 12 and 10. The archer gets a fifth more than the boss, as in 50 and
    // 60, except in the lowest band, where both get 2.
    const Row rows[] = {
        {0, K::Coins, 2, 2},    {54, K::Coins, 2, 2},   {55, K::Coins, 6, 5},
        {82, K::Coins, 6, 5},   {83, K::Coins, 12, 10}, {87, K::Coins, 12, 10},
        {88, K::Coins, 24, 20}, {90, K::Coins, 24, 20}, {91, K::Coins, 36, 30},
        {92, K::Coins, 36, 30}, {93, K::Coins, 60, 50}, {94, K::Heal, 0, 0},
        {96, K::Heal, 0, 0},    {97, K::Shield, 0, 0},  {99, K::Shield, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("draw " + std::to_string(row.draw));
        const HalloweenReward archer = HalloweenRewardFor(row.draw, true);
        const HalloweenReward boss = HalloweenRewardFor(row.draw, false);
        EXPECT_EQ(archer.kind, row.kind);
        EXPECT_EQ(boss.kind, row.kind);
        EXPECT_EQ(archer.coins, row.archerCoins);
        EXPECT_EQ(boss.coins, row.bossCoins);
    }
}

class BossHalloweenTest : public FighterTest {
protected:
    ModeHalloweenManager* mode = nullptr;
    TemplatePtr bossTemplate, itemTemplate;

    void SetUp() override {
        FighterTest::SetUp();
        // Registration comes before the templates are read, because their JSON names components by
        // type.
        RegisterEngineComponents();
        RegisterUiComponents();
        RegisterOpponentComponents();
        gc->modePlay = Mode::Halloween;
        mode = Node::Create("ModeHalloween")->AddComponent<ModeHalloweenManager>();
        itemTemplate = Template::FromJson(nlohmann::json::parse(R"({
            "name": "Item", "components": [{"type": "ItemEffect"}, {"type": "TestBody"}]})"));
        ASSERT_TRUE(itemTemplate->Ok()) << itemTemplate->Errors().front();
        // Heal and shield share one template, so InPool("Item") counts either kind.
        mode->prefabHealItemEffect = itemTemplate;
        mode->prefabShieldItemEffect = itemTemplate;
        bossTemplate = Template::Load("templates/fighters/boss_halloween");
        ASSERT_TRUE(bossTemplate->Ok()) << bossTemplate->Errors().front();
        harness.Step();
    }

    BossHalloweenController* MakeBoss(bool withBow = false) {
        Node* copy = bossTemplate->Instantiate(manager->characterTF.Get(), Vec3(8, -4.3f, 0.25f));
        auto* boss = copy->GetComponent<BossHalloweenController>();
        EXPECT_NE(boss, nullptr);
        boss->OnStart(0.5f, 6);
        // The prefabs are set before SpawnHealthBar below, which needs the bar's prefab.
        boss->prefabHealthBar = healthBarPrefab;
        boss->prefabDamageGotTxt = damagePrefab;
        boss->prefabHeadShotTxt = headShotPrefab;
        boss->prefabCoinEffect = coinPrefab;
        if (withBow) {
            TemplatePtr bowTemplate = Template::Load("templates/bows/00_twig_bow");
            EXPECT_TRUE(bowTemplate->Ok());
            auto* bow = bowTemplate->Instantiate(boss->bowParent.Get())->GetComponent<BowScript>();
            // Bow and boss must point at each other before the bow starts, and boss->OnStart has
            // to come earlier still because the bow is started with boss->damage.
            bow->stickMan = boss;
            boss->bow = bow;
            bow->OnStart(boss->damage);
        }
        boss->SpawnHealthBar();
        mode->countEnemy += 1;
        return boss;
    }

    // Counts the active direct children of the pool with this name, so copies resting in the pool
    // do not show up in the number.
    int InPool(const char* name) const {
        int n = 0;
        for (auto& child : manager->poolTF->Children())
            n += child->name == name && child->ActiveSelf();
        return n;
    }
};

TEST_F(BossHalloweenTest, TheDaysCapsStopEachKindOfRewardOnItsOwn) {
    BossHalloweenController* boss = MakeBoss();
    harness.Step();

    // 998 and 5 would make 1003, but the counter must stop at 1000 while all five coins still
    // appear.
    PlayerPrefs::SetInt(SaveKeys::Goldhalloween, 998);
    PayHalloweenRewardFor(*boss, 60, false);
    EXPECT_EQ(InPool("Coin"), 5) << "a boss's 5 is paid as drawn, past the cap's last coins";
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Goldhalloween), 1000);
    PayHalloweenRewardFor(*boss, 0, false);
    EXPECT_EQ(InPool("Coin"), 5) << "at 1000 a coin draw pays nothing";
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Goldhalloween), 1000);

    // Items are still given at the coin cap, while their own counter allows.
    const int heal = gc->heal;
    // Draw 95 lies in the heal band, 94 to 96. Starting at 9 leaves room for one item, so the same
    // draw is first paid and then refused.
    PlayerPrefs::SetInt(SaveKeys::HealHalloween, 9);
    PayHalloweenRewardFor(*boss, 95, false);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::HealHalloween), 10);
    EXPECT_EQ(InPool("Item"), 1);
    PayHalloweenRewardFor(*boss, 95, false);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::HealHalloween), 10);
    EXPECT_EQ(InPool("Item"), 1) << "at 10 a heal draw pays nothing";
    EXPECT_FALSE(PlayerPrefs::HasKey("HealHalloween")) << "the counter's key ends with a space";
    EXPECT_EQ(gc->heal, heal) << "the item is added when it reaches its button";
    // The wait lets the item finish its flight. Two heal draws were made, yet the stock may rise
    // by one, since the second was refused.
    harness.StepSeconds(2.6f);
    EXPECT_EQ(gc->heal, heal + 1);
    EXPECT_EQ(InPool("Item"), 0);

    const int shield = gc->shield;
    // The refused draw comes first and the paid one second, so the final stock of shield + 1 also
    // shows that the draw at the cap added nothing.
    PlayerPrefs::SetInt(SaveKeys::ShieldHalloween, 10);
    PayHalloweenRewardFor(*boss, 98, true);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::ShieldHalloween), 10);
    PlayerPrefs::SetInt(SaveKeys::ShieldHalloween, 3);
    PayHalloweenRewardFor(*boss, 98, true);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::ShieldHalloween), 4);
    harness.StepSeconds(2.6f);
    EXPECT_EQ(gc->shield, shield + 1);
}

TEST_F(BossHalloweenTest, AnArcherPaysItsFifthMoreAndIsCountedOff) {
    PlayerPrefs::SetInt(SaveKeys::Goldhalloween, 0);
    BossHalloweenController* boss = MakeBoss();
    harness.Step();
    // The flag, not the type of the fighter passed in, chooses the archer's amounts: draw 93 pays
    // 60 here although the fighter is a boss.
    PayHalloweenRewardFor(*boss, 93, true);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Goldhalloween), 60);

    TemplatePtr enemyTemplate = Template::Load("templates/fighters/enemy");
    ASSERT_TRUE(enemyTemplate->Ok());
    auto* enemy = enemyTemplate->Instantiate(manager->characterTF.Get(), Vec3(6, -4.3f, 0.25f))
                      ->GetComponent<EnemyController>();
    ASSERT_NE(enemy, nullptr);
    enemy->OnStart(0.2f, 3);
    mode->countEnemy += 1;
    harness.Step();
    ASSERT_EQ(mode->countEnemy, 2);
    // No frame runs between the hit and the check, so the count has to drop inside the killing
    // call.
    enemy->GetHit(5, "Torso", nullptr, nullptr, 0);
    EXPECT_EQ(mode->countEnemy, 1);
}

TEST_F(BossHalloweenTest, WaitsTwoSecondsThenCyclesAndItsFirstArrowFlies) {
    gc->stateGame = StateGame::RunningGame;
    BossHalloweenController* boss = MakeBoss(true);
    harness.StepSeconds(1.9f);
    EXPECT_FALSE(boss->isCountFire) << "no cycle before two seconds";
    harness.StepSeconds(0.2f);
    EXPECT_TRUE(boss->isCountFire);

    Arrow* first = nullptr;
    // At most 1200 frames, ending with the first arrow in flight.
    for (int frame = 0; frame < 60 * 20 && !first; ++frame) {
        harness.Step();
        for (Arrow* a : Engine::Get().FindAll<Arrow>())
            if (a->isFly) first = a;
    }
    ASSERT_NE(first, nullptr) << "one shot in four cycles; twenty seconds is plenty";
    // The sweep went to the aim of this shot, not to an aim still unset: the arrow travels.
    const Vec3 released = first->transform->GetPosition();
    harness.StepSeconds(0.1f);
    // 0.3 units in a tenth of a second asks for an average of more than 3 units a second to the
    // left.
    EXPECT_LT(first->transform->GetPosition().x, released.x - 0.3f)
        << "it flies toward the player on the left";
}

TEST_F(BossHalloweenTest, ItsDeathPaysOnceReturnsTheBarAndLeavesTheMatchRunning) {
    gc->stateGame = StateGame::RunningGame;
    for (bool byBomb : {false, true}) {
        SCOPED_TRACE(byBomb ? "a blast" : "arrows");
        // The kill draws its own reward, so the test can't know which kind comes. With all three
        // counters at zero, their sum shows a payment of any kind.
        PlayerPrefs::SetInt(SaveKeys::Goldhalloween, 0);
        PlayerPrefs::SetInt(SaveKeys::HealHalloween, 0);
        PlayerPrefs::SetInt(SaveKeys::ShieldHalloween, 0);
        BossHalloweenController* boss = MakeBoss();
        // The handle can still be asked after the body is destroyed, when the raw pointer may no
        // longer be used.
        Handle<BossHalloweenController> handle = boss;
        // The helmet starts under the head, so finding it under the boss's own node later proves
        // that the death moved it.
        Node* helmet = Node::Create("Helmet", boss->headParent.Get());
        boss->helmet = helmet;
        harness.Step();
        // The bar's root is looked up while the boss lives, because the check after the kill is
        // about this very node.
        Node* bar = boss->healthBar ? boss->healthBar->node->Parent() : nullptr;
        ASSERT_NE(bar, nullptr);
        const int alive = mode->countEnemy;

        if (byBomb) {
            boss->GetBomb(10);
        } else {
            boss->GetHit(2, "Torso", nullptr, nullptr, 0);
            EXPECT_FALSE(boss->isDie);
            EXPECT_EQ(mode->countEnemy, alive);
            boss->GetHit(5, "Head", nullptr, nullptr, 0);
        }
        ASSERT_TRUE(boss->isDie);
        EXPECT_EQ(mode->countEnemy, alive - 1);
        EXPECT_TRUE(ObjectPool::IsPooled(bar)) << "its bar goes back to the pool";
        EXPECT_EQ(helmet->Parent(), boss->node) << "the helmet falls free of the head";
        const int paid = PlayerPrefs::GetInt(SaveKeys::Goldhalloween) +
                         PlayerPrefs::GetInt(SaveKeys::HealHalloween) +
                         PlayerPrefs::GetInt(SaveKeys::ShieldHalloween);
        EXPECT_GT(paid, 0) << "the kill paid one reward";

        boss->GetBomb(10);
        EXPECT_EQ(mode->countEnemy, alive - 1) << "a second blast on the body pays nothing";
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Goldhalloween) +
                      PlayerPrefs::GetInt(SaveKeys::HealHalloween) +
                      PlayerPrefs::GetInt(SaveKeys::ShieldHalloween),
                  paid);
        EXPECT_FALSE(manager->isEndGame) << "the mode decides when the match ends";

        // 2.9 and then 3.1 seconds after the kill bracket the three-second removal without relying
        // on an exact frame.
        harness.StepSeconds(2.9f);
        EXPECT_TRUE(handle.IsValid());
        harness.StepSeconds(0.2f);
        EXPECT_FALSE(handle.IsValid()) << "the body goes three seconds after the fall";
        EXPECT_EQ(gc->stateGame, StateGame::RunningGame);
    }
}

}  // namespace
}  // namespace kelvo::test
