// Fire, ice and the two items on a fighter, ticked on the real frame clock (one 0.02 s physics
// step per frame).
#include "FighterRig.h"
#include "game/SaveKeys.h"
#include "platform/Log.h"
#include "platform/render/ParticleSystem.h"

namespace kelvo::test {
namespace {

// With one burn tick per frame, frame counts below are tick counts, and 50 of them make one
// second.
constexpr float kStep = 0.02f;

class FighterEffectTest : public FighterTest {
protected:
    // Frames (of one burn tick each) until the fighter is dead; -1 if it survives `limit`.
    int TicksUntilDeath(TestFighter* f, int limit) {
        // Steps before it looks, so a result of n means the fighter died during the nth frame. A
        // fighter that was already dead would give 1, not 0.
        for (int tick = 1; tick <= limit; ++tick) {
            harness.Step(1, kStep);
            if (f->isDie) return tick;
        }
        return -1;
    }
};

TEST_F(FighterEffectTest, BurningOrdinaryEnemyWithOneHealthDiesOnTheNinetyFirstTick) {
    TestFighter* enemy = MakeFighter({.hp = 1});
    // An ordinary fighter loses 0.011 a tick whatever the arrow's damage; the overlap test below
    // sees the same rate with an arrow of 1. After 90 ticks 0.99 is gone and the fighter lives,
    // after 91 it is 1.001.
    enemy->GetFireArrow(4);
    ASSERT_TRUE(enemy->effectSmallFire);
    EXPECT_TRUE(enemy->effectSmallFire->IsPlaying());
    EXPECT_EQ(TicksUntilDeath(enemy, 100), 91);

    // Death by fire is rewarded as a torso kill, and once.
    EXPECT_EQ(enemy->bonuses, std::vector<std::string>{"Torso"});
    // The small flame has stopped emitting, which is a different state from not playing: particles
    // already in the air may still fade out.
    EXPECT_FALSE(enemy->effectSmallFire->IsEmitting());
    ASSERT_TRUE(enemy->effectDeadFire) << "burned to death: the big flames";
    EXPECT_TRUE(enemy->effectDeadFire->IsPlaying());
    EXPECT_FALSE(enemy->healthBar) << "an ordinary fighter's bar goes back to the pool";
    EXPECT_EQ(ObjectPool::PooledCount(healthBarPrefab), 1);
    EXPECT_EQ(enemy->bodyPart[1]->constraints, RigidbodyConstraints2D::None);
    EXPECT_GT(enemy->bodyPart[1]->GetVelocity().x, 0) << "pushed by the burn's last blow";
}

TEST_F(FighterEffectTest, BurningBossLosesTheArrowDamageOverTwoSeconds) {
    TestFighter* boss = MakeFighter({.isBoss = true, .hp = 10});
    // A boss takes the arrow's damage spread over a hundred ticks: 4 / 100 = 0.04 each, so 9.96
    // after the first and 6 after the last.
    boss->GetFireArrow(4);
    harness.Step(1, kStep);
    EXPECT_NEAR(boss->curHp, 9.96f, 1e-4);
    EXPECT_NEAR(Fill(boss), 0.996f, 1e-4) << "the bar follows each tick without animation";
    harness.Step(99, kStep);
    EXPECT_NEAR(boss->curHp, 6, 1e-3);
    harness.Step(10, kStep);
    EXPECT_NEAR(boss->curHp, 6, 1e-3) << "the burn is over after its hundred ticks";
    EXPECT_FALSE(boss->isDie);
    EXPECT_FALSE(boss->effectDeadFire);
}

TEST_F(FighterEffectTest, ABossBurnedToDeathKeepsItsBar) {
    TestFighter* boss = MakeFighter({.isBoss = true, .hp = 1});
    boss->GetFireArrow(3);
    // 33 ticks take 0.99 of the single point of health, the 34th makes it 1.02. Unlike an ordinary
    // fighter, the boss does not give its bar back on death.
    EXPECT_EQ(TicksUntilDeath(boss, 100), 34);  // 0.03 a tick
    EXPECT_TRUE(boss->healthBar);
}

TEST_F(FighterEffectTest, TwoBurnsAtOnceEachRunTheirOwnHundredTicks) {
    TestFighter* enemy = MakeFighter({.hp = 10});
    enemy->GetFireArrow(1);
    harness.Step(50, kStep);
    EXPECT_NEAR(enemy->curHp, 10 - 50 * 0.011f, 1e-4);
    // The second arrow neither restarts nor replaces the first burn. Frames 51 to 100 carry two
    // ticks each, so 50 + 100 = 150 ticks have cost 1.65 by then.
    enemy->GetFireArrow(1);
    harness.Step(50, kStep);
    EXPECT_NEAR(enemy->curHp, 10 - 150 * 0.011f, 1e-4) << "both burn during the overlap";
    // The second burn has 50 ticks left here. The ten spare frames show that the total stops at
    // 200 ticks, a loss of 2.2.
    harness.Step(60, kStep);
    EXPECT_NEAR(enemy->curHp, 10 - 200 * 0.011f, 1e-4);
    EXPECT_FALSE(enemy->isDie);
}

TEST_F(FighterEffectTest, APlayerCannotBurnToDeathOnceTheMatchIsDecided) {
    manager->isEndGame = true;
    TestFighter* player = MakeFighter({.isPlayer = true, .hp = 0.5f});
    player->GetFireArrow(4);
    harness.Step(110, kStep);
    // The floor is a value that health is set to, not just a stop: it lifts a player who began at
    // 0.5 up to 1.
    EXPECT_FLOAT_EQ(player->curHp, 1);
    EXPECT_FALSE(player->isDie);
    EXPECT_TRUE(player->bonuses.empty());
}

TEST_F(FighterEffectTest, IceFreezesForItsTimeAndShowsTheIceBlock) {
    TestFighter* enemy = MakeFighter();
    enemy->GetIceArrow(1.5f);
    EXPECT_TRUE(enemy->isFreeze);
    EXPECT_TRUE(enemy->effectFreeze->ActiveSelf());
    // 1.5 s is 75 frames of 0.02 s, so the ice must hold through the 74th and go on the 75th.
    harness.Step(74, kStep);
    EXPECT_TRUE(enemy->isFreeze);
    harness.Step(1, kStep);
    EXPECT_FALSE(enemy->isFreeze);
    EXPECT_FALSE(enemy->effectFreeze->ActiveSelf());

    enemy->GetIceArrow(5);
    // The hit is larger than the fighter's health. Death must end the five-second freeze inside
    // GetHit, as no frame runs before the checks.
    enemy->GetHit(20, "Torso", nullptr, nullptr, 0);
    EXPECT_FALSE(enemy->isFreeze) << "a ragdoll is never frozen";
    EXPECT_FALSE(enemy->effectFreeze->ActiveSelf());
}

TEST_F(FighterEffectTest, ASecondShieldCountsItsOwnTime) {
    TestFighter* player = MakeFighter({.isPlayer = true});
    // The true makes the shield free, so the stock checked at the end must be what it was at the
    // start.
    player->GetShieldItem(2, true);
    EXPECT_TRUE(player->isShield);
    EXPECT_TRUE(player->effectShield->ActiveSelf());
    harness.Step(50, kStep);  // 1 s
    // Taken at 1 s, this shield lasts until 3 s. When the first one runs out at 2 s it must not
    // switch off the state both share.
    player->GetShieldItem(2, true);
    harness.Step(70, kStep);  // 2.4 s: the first shield would have ended at 2 s
    EXPECT_TRUE(player->isShield);
    EXPECT_TRUE(player->effectShield->ActiveSelf());
    harness.Step(31, kStep);  // 3.02 s
    EXPECT_FALSE(player->isShield);
    EXPECT_FALSE(player->effectShield->ActiveSelf());
    EXPECT_EQ(gc->shield, 1) << "free shields take nothing from stock";
}

// One row of the payment table: stock, gold and isRevive are the situation before the item is
// used, the rest is what must be true after it.
struct ItemCase {
    const char* name;
    bool shield;
    int stock, gold;
    bool isRevive;
    bool used;
    int stockAfter, goldAfter, counterAfter;
};

class ItemPaymentTest : public FighterEffectTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(ItemPaymentTest, PaysFromStockElseAHundredCoinsElseDoesNothing) {
    const ItemCase& c = GetParam();
    const char* stockKey = c.shield ? SaveKeys::Shield : SaveKeys::Heal;
    const char* counterKey = c.shield ? SaveKeys::UseNShield : SaveKeys::UseNHeal;
    // A reference to the live counter, so setting up the stock and checking it later go to the
    // same field.
    int& stock = c.shield ? gc->shield : gc->heal;
    stock = c.stock;
    // Memory and saved values start out equal, so the checks below can tell whether a payment
    // updated both.
    PlayerPrefs::SetInt(stockKey, c.stock);
    gc->gold = c.gold;
    PlayerPrefs::SetInt(SaveKeys::Gold, c.gold);
    const int maxGold = gc->maxGold;
    TestFighter* player = MakeFighter({.isPlayer = true, .hp = 10});
    // Below full health, so a heal shows. A player is healed to the full 10, not by a fixed
    // amount.
    player->curHp = 4;

    if (c.shield)
        player->GetShieldItem(5, c.isRevive);
    else
        player->GetHealItem(c.isRevive);

    // The conditional picks the sign of success for the item: a raised shield, or health back at
    // 10.
    EXPECT_EQ(c.shield ? player->isShield : player->curHp == 10, c.used);
    if (!c.used) {
        EXPECT_FLOAT_EQ(player->curHp, 4);
    }
    EXPECT_EQ(stock, c.stockAfter);
    EXPECT_EQ(PlayerPrefs::GetInt(stockKey), c.stockAfter);
    EXPECT_EQ(gc->gold, c.goldAfter);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Gold), c.goldAfter);
    EXPECT_EQ(gc->maxGold, maxGold) << "spending never lowers the coins ever earned";
    EXPECT_EQ(PlayerPrefs::GetInt(counterKey), c.counterAfter);
}

// Stock goes first, leaving 500 coins untouched; without stock, 150 coins become 50. The price is
// exactly 100, so 100 coins suffice and 99 do not. A free heal works with nothing in hand and is
// not added to the usage counter.
INSTANTIATE_TEST_SUITE_P(
    Items, ItemPaymentTest,
    ::testing::Values(ItemCase{"HealFromStock", false, 2, 500, false, true, 1, 500, 1},
                      ItemCase{"HealBoughtWithCoins", false, 0, 150, false, true, 0, 50, 1},
                      ItemCase{"HealWithNothingToPay", false, 0, 99, false, false, 0, 99, 0},
                      ItemCase{"FreeHealOfARevive", false, 0, 0, true, true, 0, 0, 0},
                      ItemCase{"ShieldFromStock", true, 1, 0, false, true, 0, 0, 1},
                      ItemCase{"ShieldBoughtWithCoins", true, 0, 100, false, true, 0, 0, 1},
                      ItemCase{"ShieldWithNothingToPay", true, 0, 99, false, false, 0, 99, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FighterEffectTest, ItemButtonsShowTheStockLeft) {
    Node* labels = Node::Create("ItemLabels", ui->canvas.Get());
    ui->healTxtModeCampainPanel = Node::Create("HealCount", labels)->AddComponent<Text>();
    ui->shieldTxtModeCampainPanel = Node::Create("ShieldCount", labels)->AddComponent<Text>();
    gc->heal = 2;
    gc->shield = 1;
    TestFighter* player = MakeFighter({.isPlayer = true});
    // One of two heals is left, so the label reads "1". Using the last shield below leaves an
    // empty label rather than a "0".
    player->GetHealItem(false);
    EXPECT_EQ(ui->healTxtModeCampainPanel->text, "1");
    player->GetShieldItem(5, false);
    EXPECT_EQ(ui->shieldTxtModeCampainPanel->text, "");
}

TEST_F(FighterEffectTest, OpponentsHealFiveUpToFullAndThePlayersTutorialCloses) {
    TestFighter* enemy = MakeFighter({.hp = 10});
    enemy->curHp = 3;
    // An opponent gains 5, from 3 to 8, and the second heal stops at the maximum of 10 instead of
    // reaching 13. Neither is added to the player's usage counter.
    enemy->GetHealItem(true);
    EXPECT_FLOAT_EQ(enemy->curHp, 8);
    EXPECT_FLOAT_EQ(Fill(enemy), 0.8f);
    enemy->GetHealItem(true);
    EXPECT_FLOAT_EQ(enemy->curHp, 10);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::UseNHeal), 0);

    manager->tutorialItem = Node::Create("TutorialItem");
    manager->bgTutorialItem = Node::Create("BgTutorialItem");
    TestFighter* player = MakeFighter({.isPlayer = true, .hp = 10});
    player->curHp = 1;
    // From 1 health an opponent's heal would reach 6; the player's fills the bar. The same call
    // hides both tutorial nodes.
    player->GetHealItem(true);
    EXPECT_FLOAT_EQ(player->curHp, 10);
    EXPECT_FALSE(manager->tutorialItem->ActiveSelf());
    EXPECT_FALSE(manager->bgTutorialItem->ActiveSelf());
}

TEST_F(FighterEffectTest, TheDeadTakeNoItems) {
    gc->heal = 3;
    TestFighter* player = MakeFighter({.isPlayer = true, .hp = 1});
    player->GetBomb(5);
    ASSERT_TRUE(player->isDie);
    // Neither call is free, so an item wrongly used by a dead player would also show up as a
    // payment from stock.
    player->GetHealItem(false);
    player->GetShieldItem(5, false);
    EXPECT_EQ(gc->heal, 3);
    EXPECT_FALSE(player->isShield);
    EXPECT_LE(player->curHp, 0);
}

}  // namespace
}  // namespace kelvo::test
