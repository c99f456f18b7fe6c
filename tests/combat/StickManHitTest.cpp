// Arrow hits and bomb blasts on a fighter: health taken, the numbers and banners players see, the
// camera jolt of a head hit, the end-of-match floor and the ragdoll that death leaves.
#include <cmath>

#include "FighterRig.h"
#include "combat/ShakeCamera.h"
#include "game/Mode.h"
#include "platform/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "CaseNames.h"

namespace kelvo::test {
namespace {

// Strikes fighters built by the fixture's MakeFighter through direct GetHit and GetBomb calls,
// with no arrow in flight, then reads back their fields and the pooled nodes those calls bring
// out. What a call does at once is checked straight away; what plays out over time is checked
// after stepping the harness by a known span. The parameterized suite covers the arithmetic of
// damage and its label, and the other tests take one effect at a time, down to the health bar, the
// patrol and the coins.
constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};

struct HitCase {
    const char* part;
    float damage;
    float hpLeft;
    const char* shown;
    Color color;
};

void PrintTo(const HitCase& c, std::ostream* os) {
    *os << "a hit on the " << c.part << " for " << c.damage;
}

class HitNumberTest : public FighterTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitNumberTest, TakesHealthAndShowsTenTimesTheLossRoundedHalfToEven) {
    const HitCase& c = GetParam();
    TestFighter* enemy = MakeFighter({.hp = 3});
    // No case takes more than 2 of the 3 health, so these hits stay clear of the death path.
    enemy->GetHit(c.damage, c.part, nullptr, nullptr, 0);

    EXPECT_FLOAT_EQ(enemy->curHp, c.hpLeft);
    EXPECT_FALSE(enemy->isDie);
    auto numbers = DamageNumbers();
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0]->text, c.shown);
    EXPECT_EQ(numbers[0]->color, c.color);
    EXPECT_EQ(Shown("HeadShot"), std::string(c.part) == "Head" ? 1 : 0);
}

// A head hit costs double, and the label is ten times the loss. Head for 1 takes 2 from 3 and
// shows -20. An arm hit for 0.25 gives 2.5, which goes to the even 2, while 0.75 gives 7.5, which
// goes to 8. Head for 0.125 loses 0.25, so it lands on 2.5 as well. These fractions are exact in
// binary, so the halves are true ties.
INSTANTIATE_TEST_SUITE_P(BodyParts, HitNumberTest,
                         ::testing::Values(HitCase{"Head", 1, 1, "-20", kYellow},
                                           HitCase{"Torso", 1, 2, "-10", Color::White()},
                                           HitCase{"L_Foot", 1, 2, "-10", Color::White()},
                                           HitCase{"R_ArmLower", 0.25f, 2.75f, "-2",
                                                   Color::White()},
                                           HitCase{"Torso", 0.75f, 2.25f, "-8", Color::White()},
                                           HitCase{"Head", 0.125f, 2.75f, "-2", kYellow}),
                         kelvo::test::ByPrintedCase());

TEST_F(FighterTest, HitsOnAPlayerShowNoNumber) {
    TestFighter* player = MakeFighter({.isPlayer = true, .hp = 10});
    player->GetHit(1, "Head", nullptr, nullptr, 0);
    player->GetHit(1, "Torso", nullptr, nullptr, 0);
    EXPECT_FLOAT_EQ(player->curHp, 7);
    EXPECT_TRUE(DamageNumbers().empty());
    EXPECT_EQ(Shown("HeadShot"), 1);  // the banner still celebrates the shooter
}

TEST_F(FighterTest, DamageNumberFliesBackwardsAndLeavesAfterThreeSeconds) {
    TestFighter* enemy = MakeFighter({.at = {6, 0}, .dirFire = DirectionFire::Left});
    TestFighter* player = MakeFighter({.at = {-6, 0}, .dirFire = DirectionFire::Right});
    enemy->GetHit(1, "Torso", nullptr, nullptr, 0);
    player->isPlayer = false;  // a shown number for a fighter shooting right
    player->GetHit(1, "Torso", nullptr, nullptr, 0);
    auto numbers = DamageNumbers();
    ASSERT_EQ(numbers.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        Node* label = numbers[size_t(i)]->node;
        // Read before any step, so this is the launch velocity with no gravity in it yet. Index 0
        // is the enemy's label, which relies on DamageNumbers listing them in the order of the
        // hits.
        const Vec2 v = label->GetComponent<Rigidbody2D>()->GetVelocity();
        EXPECT_GE(v.y, 15);
        EXPECT_LE(v.y, 19);
        EXPECT_GE(std::fabs(v.x), 4);
        EXPECT_LE(std::fabs(v.x), 7);
        EXPECT_EQ(v.x > 0, i == 0) << "the number flies away from where the fighter shoots";
        EXPECT_EQ(label->transform.localScale, Vec3(0.05f, 0.05f, 1));
        const Vec3 p = label->transform.GetPosition();
        const Vec3 body = (i == 0 ? enemy : player)->FirstChild()->transform.GetPosition();
        EXPECT_LE(std::fabs(p.x - body.x), 1.0f);
        EXPECT_LE(std::fabs(p.y - body.y), 0.3f);
    }
    // The two steps bracket the lifetime: at 2.9 s both labels are still out, at 3.1 s both are
    // back in the pool.
    harness.StepSeconds(2.9f);
    EXPECT_EQ(DamageNumbers().size(), 2u);
    harness.StepSeconds(0.2f);
    EXPECT_TRUE(DamageNumbers().empty());
    EXPECT_EQ(ObjectPool::PooledCount(damagePrefab), 2);
}

TEST_F(FighterTest, HeadShotBannerPopsUpBesideTheHeadAndGoesBackAfterASecond) {
    TestFighter* enemy = MakeFighter({.at = {6, 0}, .dirFire = DirectionFire::Left});
    enemy->GetHit(1, "Head", nullptr, nullptr, 0);
    Node* banner = enemy->headShottxt.Get();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->transform.localScale, Vec3(0.05f, 0.05f, 1));
    const Vec3 p = banner->transform.GetPosition();
    // The fighter shoots left, so the banner sits 3.5 to the left of x = 6, and it starts 3 above
    // the body's y = 1.
    EXPECT_FLOAT_EQ(p.x, 6 - 3.5f);
    EXPECT_FLOAT_EQ(p.y, 1 + 3);
    // By 0.6 s it has grown from 0.05 to full size and risen from 4 to 4.5; at 1.1 s in all it
    // must be pooled again.
    harness.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(banner->transform.localScale.x, 1);
    EXPECT_NEAR(banner->transform.GetPosition().y, 4.5f, 1e-4);
    harness.StepSeconds(0.5f);
    EXPECT_TRUE(ObjectPool::IsPooled(banner));
}

TEST_F(FighterTest, HeadHitOnAnOpponentJoltsTheCameraForOneFrameThenItSettlesBack) {
    Node* camera = Node::Create("Camera");
    auto* shake = camera->AddComponent<ShakeCamera>();
    TestFighter* enemy = MakeFighter();
    TestFighter* player = MakeFighter({.isPlayer = true});
    // The player is hit first, while the timer still holds its negative idle value; after the
    // enemy's hit this check would read 0.1.
    player->GetHit(1, "Head", nullptr, nullptr, 0);
    EXPECT_LT(shake->shakeTimer, 0) << "a player's head hit does not shake";

    // The last argument is the direction of the hit in degrees. At 90 the x part vanishes and the
    // whole 0.2 goes into y, downward.
    enemy->GetHit(1, "Head", nullptr, nullptr, 90);
    EXPECT_FLOAT_EQ(shake->shakeTimer, 0.1f);
    EXPECT_NEAR(shake->shakeAmount.x, 0, 1e-6);
    EXPECT_FLOAT_EQ(shake->shakeAmount.y, -0.2f);
    harness.Step(1, 0.02f);
    EXPECT_FLOAT_EQ(camera->transform.localPosition.y, -0.2f);
    float previous = -0.2f;
    // Fifty frames of 0.02 s give the camera one second, in which it may rest or rise from frame
    // to frame but not dip again.
    for (int i = 0; i < 50; ++i) {
        harness.Step(1, 0.02f);
        const float y = camera->transform.localPosition.y;
        EXPECT_GE(y, previous) << "frame " << i;
        EXPECT_LE(y, 0) << "the spring never overshoots";
        previous = y;
    }
    EXPECT_GT(previous, -0.001f);
}

TEST_F(FighterTest, SpringBackFollowsACriticallyDampedSpring) {
    // x(t) = (x0 + (v0 + w x0) t) e^(-w t) with w = 2 / smoothTime.
    const float smoothTime = 0.3f, dt = 0.02f, w = 2 / smoothTime;
    // v carries the spring's speed from one call to the next. If it were reset to 0 each step, x
    // would lose only about 0.8 percent a step and stand near 0.72 after 40 steps, where the
    // formula gives about 0.03.
    float x = 1, v = 0;
    for (int step = 1; step <= 40; ++step) {
        x = ShakeCamera::SmoothDamp(x, 0, v, smoothTime, dt);
        const float t = float(step) * dt;
        EXPECT_NEAR(x, (1 + w * t) * std::exp(-w * t), 2e-3) << "step " << step;
    }
}

TEST_F(FighterTest, TwoPlayerHeadShotsCountForTheShooterOnTheOtherSide) {
    struct Case {
        float x;
        int control;
        int headShot1, headShot2;
    };
    // With control 0 the left side is player 1, so a head hit at x = -6 adds to headShot2 and one
    // at 6 to headShot1; control 1 swaps them. A fighter at x = 0 is on neither side and nobody
    // scores.
    for (const Case& c : {Case{-6, 0, 0, 1}, Case{6, 0, 1, 0}, Case{-6, 1, 1, 0}, Case{6, 1, 0, 1},
                          Case{0, 0, 0, 0}}) {
        gc->modePlay = Mode::PvP;
        gc->control = c.control;
        gc->headShot1 = gc->headShot2 = 0;
        TestFighter* f = MakeFighter({.at = {c.x, 0}, .isPlayer = true});
        f->GetHit(0.1f, "Head", nullptr, nullptr, 0);
        f->GetHit(0.1f, "Torso", nullptr, nullptr, 0);
        EXPECT_EQ(gc->headShot1, c.headShot1) << "x " << c.x << " control " << c.control;
        EXPECT_EQ(gc->headShot2, c.headShot2) << "x " << c.x << " control " << c.control;
    }
    gc->modePlay = Mode::Endless;
    gc->headShot2 = 0;
    MakeFighter({.at = {-6, 0}})->GetHit(0.1f, "Head", nullptr, nullptr, 0);
    EXPECT_EQ(gc->headShot2, 0) << "only the two-player mode counts headshots";
}

TEST_F(FighterTest, AfterTheMatchIsDecidedAPlayerKeepsOneHealth) {
    manager->isEndGame = true;
    // The player starts below the floor: a hit for 3 leaves 1, so the floor sets the health and
    // can even raise it from 0.5.
    TestFighter* player = MakeFighter({.isPlayer = true, .hp = 0.5f});
    player->GetHit(3, "Torso", nullptr, nullptr, 0);
    EXPECT_FLOAT_EQ(player->curHp, 1);
    EXPECT_FALSE(player->isDie);

    TestFighter* enemy = MakeFighter({.hp = 0.5f});
    enemy->GetHit(3, "Torso", nullptr, nullptr, 0);
    EXPECT_TRUE(enemy->isDie) << "the floor is the player's only";

    player->GetBomb(3);
    EXPECT_TRUE(player->isDie) << "a bomb is not held back by the end of the match";
}

TEST_F(FighterTest, KillingHitMakesARagdollThatFallsUnderPhysics) {
    TestFighter* enemy = MakeFighter({.hp = 1});
    // The arm bodies start unsimulated, so the loop after the hit proves that death switches them
    // on as well.
    for (const char* arm : {"R_ArmUpper", "R_ArmLower", "L_ArmUpper", "L_ArmLower"})
        enemy->FirstChild()->Find(arm)->GetComponent<Rigidbody2D>()->simulated = false;
    enemy->armToLineBowLowerParent->transform.localRotation = 40;
    Node* torso = enemy->bodyPart[1]->node;
    const float startY = torso->transform.GetPosition().y;
    harness.Step(20, 0.02f);
    EXPECT_FLOAT_EQ(torso->transform.GetPosition().y, startY) << "held while alive";

    enemy->GetHit(1, "Torso", nullptr, nullptr, 0);
    ASSERT_TRUE(enemy->isDie);
    for (const Handle<Rigidbody2D>& part : enemy->bodyPart) {
        EXPECT_EQ(part->constraints, RigidbodyConstraints2D::None) << part->node->name;
        EXPECT_TRUE(part->simulated) << part->node->name;
    }
    // The 40 degrees were set on the lower arm's parent; death carries them over to the upper
    // arm's parent.
    EXPECT_FLOAT_EQ(enemy->armToLineBowUpperParent->transform.localRotation, 40);
    EXPECT_TRUE(enemy->bonuses.empty()) << "rewards are the kind's, after the base hit";
    harness.Step(30, 0.02f);
    EXPECT_LT(torso->transform.GetPosition().y, startY - 1);
}

TEST_F(FighterTest, BombTakesItsDamageAndShowsANumberOnlyOnABoss) {
    TestFighter* enemy = MakeFighter({.hp = 10});
    enemy->GetBomb(2);
    EXPECT_FLOAT_EQ(enemy->curHp, 8);
    EXPECT_TRUE(DamageNumbers().empty());

    // A bomb's 2 damage shows as -20, on the same scale as an arrow's. The 9 that follows exceeds
    // the 8 left and kills, and the body is released as it is after a deadly arrow.
    TestFighter* boss = MakeFighter({.isBoss = true, .hp = 10});
    boss->GetBomb(2);
    auto numbers = DamageNumbers();
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0]->text, "-20");
    EXPECT_EQ(numbers[0]->color, Color::White());
    boss->GetBomb(9);
    EXPECT_TRUE(boss->isDie);
    EXPECT_EQ(boss->bodyPart[0]->constraints, RigidbodyConstraints2D::None);
}

TEST_F(FighterTest, HealthBarHangsUnderTheBodyAndStepsDownAfterAHit) {
    TestFighter* enemy = MakeFighter({.at = {5, 0}, .hp = 10});
    Node* bar = enemy->healthBar->node->Parent();
    EXPECT_EQ(bar->transform.localScale, Vec3(0.5f, 0.6f, 1));
    EXPECT_EQ(bar->transform.GetPosition(), Vec3(5, 1 - 3, 0));
    EXPECT_FLOAT_EQ(Fill(enemy), 1);

    enemy->GetHit(5, "Torso", nullptr, nullptr, 0);
    // The bar drops 0.1 in the call itself and 0.1 more on each step until it meets 5 / 10 = 0.5,
    // then holds. One reading from the hit and six from the steps make the seven expected.
    std::vector<float> fills{Fill(enemy)};
    for (int i = 0; i < 6; ++i) {
        harness.Step(1, 0.02f);
        fills.push_back(Fill(enemy));
    }
    const std::vector<float> expected{0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.5f, 0.5f};
    ASSERT_EQ(fills.size(), expected.size());
    for (size_t i = 0; i < fills.size(); ++i) EXPECT_NEAR(fills[i], expected[i], 1e-5) << i;

    // 4.75 of 10 health is 0.475. A full step would take the bar from 0.5 to 0.4, so this one is
    // cut short.
    enemy->GetHit(0.25f, "Torso", nullptr, nullptr, 0);
    EXPECT_NEAR(Fill(enemy), 0.475f, 1e-5) << "never lowered below the health left";
}

TEST_F(FighterTest, FighterWithoutABarIgnoresBarUpdates) {
    TestFighter* enemy = MakeFighter();
    enemy->RecycleHealthBar();
    EXPECT_FALSE(enemy->healthBar);
    enemy->GetHit(1, "Torso", nullptr, nullptr, 0);
    enemy->SetHealthBar(false);
    EXPECT_FLOAT_EQ(enemy->curHp, 9);
}

TEST_F(FighterTest, PatrolTurnsAtTheEdgesOfItsAreaAndCarriesTheBar) {
    TestFighter* enemy = MakeFighter({.at = {4, 0}});
    enemy->isMove = true;
    enemy->speed = 3;
    enemy->minXAndMinY = {0, 0.5f};
    enemy->maxXAndMaxY = {0, 2};
    Node* body = enemy->FirstChild();
    Node* bar = enemy->healthBar->node->Parent();
    float lowest = 10, highest = -10;
    for (int i = 0; i < 120; ++i) {
        harness.Step();
        const float y = body->transform.GetPosition().y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
        EXPECT_NEAR(bar->transform.GetPosition().y, y - 3, 1e-4);
    }
    EXPECT_GT(highest, 1.95f);
    // At speed 3 a frame covers 3 / 60 = 0.05, so the body may pass an edge by that much before it
    // turns.
    EXPECT_LT(highest, 2 + 3.0f / 60 + 1e-4f);
    EXPECT_LT(lowest, 0.55f);
    EXPECT_GT(lowest, 0.5f - 3.0f / 60 - 1e-4f);

    enemy->isJump = true;
    const float y = body->transform.GetPosition().y;
    harness.Step(10);
    EXPECT_FLOAT_EQ(body->transform.GetPosition().y, y) << "no patrol during an entrance";
}

TEST_F(FighterTest, CoinsFlyToTheCounterAndAreCreditedOnLanding) {
    Node* counter = Node::Create("GoldCounter", ui->canvas.Get());
    counter->transform.localPosition = {8, 4, 0};
    ui->goldMainPanel = counter;
    TestFighter* enemy = MakeFighter({.at = {4, 0}});
    enemy->SpawnCoinEffect(3);
    ASSERT_EQ(manager->poolTF->ChildCount(), 3);
    harness.StepSeconds(1.0f);
    // One second in, no coin has landed. Six seconds in, the three have added 3, the save holds
    // the sum and the coins are back in the pool.
    EXPECT_EQ(gc->gold, 0);
    harness.StepSeconds(5.0f);
    EXPECT_EQ(gc->gold, 3);
    EXPECT_EQ(gc->maxGold, 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Gold"), 3);
    EXPECT_EQ(ObjectPool::PooledCount(coinPrefab), 3);
}

}  // namespace
}  // namespace kelvo::test
