// An interceptor takes injected touches away from the frame (an online duel sends them to the
// other side first); delivered touches go past it; a reset removes it.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Input.h"

using namespace kelvo;

TEST(InputInterceptor, TakesInjectedTouchesUntilTheyAreDelivered) {
    Engine::Reset();
    std::vector<int> seen;
    Input::SetInterceptor([&](int id, Input::EventKind, Vec2) { seen.push_back(id); });
    Input::TouchDown(3, {10, 20});
    Engine::Get().Frame(1.0f / 60.0f, false);
    EXPECT_EQ(Input::TouchCount(), 0) << "an intercepted touch does not reach the game by itself";
    EXPECT_EQ(seen, std::vector<int>{3});

    Input::Deliver(3, Input::EventKind::Down, {10, 20});
    Engine::Get().Frame(1.0f / 60.0f, false);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);

    Engine::Reset();
    EXPECT_FALSE(Input::HasInterceptor());
    Input::TouchDown(1, {1, 1});
    Engine::Get().Frame(1.0f / 60.0f, false);
    EXPECT_EQ(Input::TouchCount(), 1);
    Engine::Reset();
}
