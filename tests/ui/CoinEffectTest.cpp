// Flying coins: a dropped coin tumbles, flies to the coin counter and is credited there.
#include <nlohmann/json.hpp>

#include "UiRig.h"
#include "game/SaveKeys.h"
#include "platform/content/ObjectPool.h"
#include "platform/content/Template.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/Tweens.h"
#include "ui/CoinEffect.h"

namespace kelvo::test {
namespace {

// Spawns coins from a small in-memory template and steps time to follow them from the simulated
// tumble to the flight, marked by isRun, and on to the credit and the pool. Drop() spawns a coin
// and calls OnStartInGame(), which gives it an amount to pay; the last test respawns one without
// that call. Counter() is the point the coins fly to.
class CoinEffectTest : public UiTest {
protected:
    TemplatePtr coinPrefab;

    void SetUp() override {
        UiTest::SetUp();
        coinPrefab = Template::FromJson(nlohmann::json::parse(R"({
            "name": "Coin", "components": [{"type": "CoinEffect", "minSpeed": 18, "maxSpeed": 26},
                                           {"type": "Rigidbody2D", "gravityScale": 0}]})"));
        ASSERT_TRUE(coinPrefab->Ok()) << coinPrefab->Errors().front();
    }
    CoinEffect* Drop(Vec2 at, int coins = 1) {
        Node* n = ObjectPool::Spawn(coinPrefab, manager->poolTF.Get(), Vec3(at, 0));
        auto* coin = n->GetComponent<CoinEffect>();
        coin->OnStartInGame(coins);
        return coin;
    }
    Vec2 Counter() const { return ui->goldMainPanel->transform.GetPosition().xy(); }
};

TEST_F(CoinEffectTest, ACoinTumblesThenFliesToTheCounterAndIsCreditedThere) {
    CoinEffect* coin = Drop({-6, 0});
    EXPECT_GE(coin->speed, 18);
    EXPECT_LE(coin->speed, 26);
    EXPECT_TRUE(coin->GetComponent<Rigidbody2D>()->simulated);
    // At 2.1 s the tumble is over but the flight has not begun; it starts before 2.3 s, so the
    // checks fall on either side of that moment.
    harness.StepSeconds(2.1f);
    EXPECT_FALSE(coin->GetComponent<Rigidbody2D>()->simulated) << "resting before the flight";
    EXPECT_FALSE(coin->isRun);
    harness.StepSeconds(0.2f);
    EXPECT_TRUE(coin->isRun);
    EXPECT_EQ(gc->gold, 0);

    Handle<Node> node = coin->node;
    harness.StepSeconds(2);
    EXPECT_EQ(gc->gold, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::MaxGold), 1);
    EXPECT_TRUE(counterSparkles->IsPlaying());
    EXPECT_TRUE(ObjectPool::IsPooled(node.Get()));
    EXPECT_EQ(node->transform.localScale.x, 1) << "ready for the next drop";
    harness.StepSeconds(0.5f);
    EXPECT_EQ(goldLabel->text, "1") << "through the coin counter";
}

TEST_F(CoinEffectTest, AFlyingCoinMovesAtItsSpeed) {
    // The coin starts far out so that it is still under way after the measured half second, in
    // which it covers at most 26 × 0.5 = 13 units. At speed 20 the distance must shrink by 10,
    // give or take 1.
    CoinEffect* coin = Drop({-20, 4});
    harness.StepSeconds(2.26f);
    ASSERT_TRUE(coin->isRun);
    const float before = Vec2::Distance(coin->transform->GetPosition().xy(), Counter());
    harness.StepSeconds(0.5f);
    const float after = Vec2::Distance(coin->transform->GetPosition().xy(), Counter());
    EXPECT_NEAR(before - after, coin->speed * 0.5f, coin->speed * 0.05f);
}

TEST_F(CoinEffectTest, ACoinWithinATenthOfTheCounterIsCreditedAtOnce) {
    // Body and flag are set by hand to skip the tumble, so a single frame is enough to pay both
    // coins.
    CoinEffect* coin = Drop(Counter() + Vec2{0.05f, 0}, 2);
    coin->GetComponent<Rigidbody2D>()->simulated = false;
    coin->isRun = true;
    harness.Step();
    EXPECT_EQ(gc->gold, 2);
    EXPECT_TRUE(ObjectPool::IsPooled(coin->node));
}

TEST_F(CoinEffectTest, ACoinTakenOffTheFieldInFlightStillPaysOnce) {
    CoinEffect* coin = Drop({-6, 0});
    // After one second the coin is still tumbling, so the payment comes from Recycle() and not
    // from an arrival.
    harness.StepSeconds(1);
    ObjectPool::Recycle(coin->node);
    EXPECT_EQ(gc->gold, 1);
    Node* again = ObjectPool::Spawn(coinPrefab, manager->poolTF.Get(), Vec3(-6, 0, 0));
    EXPECT_EQ(again, coin->node) << "the same coin, reused";
    // Five seconds outlast a tumble and a flight, so a leftover amount would show up as a second
    // payment.
    harness.StepSeconds(5);
    EXPECT_EQ(gc->gold, 1) << "a reused coin that was not dropped pays nothing";
}

}  // namespace
}  // namespace kelvo::test
