// The geometry the fighter and the bow share, against values worked out by hand.
#include "combat/GamePlayProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/Random.h"

namespace kelvo {
namespace {

void ExpectNear(Vec2 got, Vec2 want, float tolerance = 1e-5f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
}

TEST(GamePlayProcessTest, CaculateAngleMirrorsAcrossTheVerticalAxis) {
    EXPECT_FLOAT_EQ(GamePlayProcess::CaculateAngle(0.5f), kPi - 0.5f);
    EXPECT_FLOAT_EQ(GamePlayProcess::CaculateAngle(kPi / 2), kPi / 2);
    EXPECT_FLOAT_EQ(GamePlayProcess::CaculateAngle(-0.5f), 0.5f - kPi);
    EXPECT_FLOAT_EQ(GamePlayProcess::CaculateAngle(0), -kPi);
    // A pull down and back, (-1, -1) at -135 degrees, aims forward and up at -45 degrees.
    EXPECT_NEAR(GamePlayProcess::CaculateAngle(std::atan2(-1.0f, -1.0f)), -kPi / 4, 1e-6f);
}

TEST(GamePlayProcessTest, FindCircleIntersectionPicksTheSideAsked) {
    // Circles of 5 around (0, 0) and (8, 0) meet at (4, 3) and (4, -3).
    ExpectNear(GamePlayProcess::FindCircleIntersection(0, 0, 5, 8, 0, 5, true), {4, -3});
    ExpectNear(GamePlayProcess::FindCircleIntersection(0, 0, 5, 8, 0, 5, false), {4, 3});
    // A leg: hip at the origin, foot 2 below, segments of 1.27. a = 1, h = sqrt(1.27^2 - 1).
    const float h = std::sqrt(1.27f * 1.27f - 1);
    ExpectNear(GamePlayProcess::FindCircleIntersection(0, 0, 1.27f, 0, -2, 1.27f, false), {h, -1});
    ExpectNear(GamePlayProcess::FindCircleIntersection(0, 0, 1.27f, 0, -2, 1.27f, true), {-h, -1});
    // Off the axes: centres (1, 1) and (1 + 6, 1 + 8), d = 10; radii 10 and 10 give a = 5,
    // h = sqrt(75), and the side vector h * (8, -6) / 10.
    const float k = std::sqrt(75.0f) / 10;
    ExpectNear(GamePlayProcess::FindCircleIntersection(1, 1, 10, 7, 9, 10, true),
               {1 + 3 + 8 * k, 1 + 4 - 6 * k}, 1e-4f);
}

TEST(GamePlayProcessTest, CirclesTooFarApartMeetOnTheLineBetweenThem) {
    ExpectNear(GamePlayProcess::FindCircleIntersection(0, 0, 1, 10, 0, 1, true), {5, 0});
    ExpectNear(GamePlayProcess::FindCircleIntersection(0, 0, 1, 10, 0, 1, false), {5, 0});
    // Unequal radii: (r0^2 - r1^2 + d^2) / (2d) = (4 - 1 + 100) / 20 from the first centre.
    ExpectNear(GamePlayProcess::FindCircleIntersection(0, 0, 2, 0, 10, 1, true), {0, 5.15f});
    // Both ends on one point: the first centre, never a NaN.
    ExpectNear(GamePlayProcess::FindCircleIntersection(3, 4, 1, 3, 4, 1, true), {3, 4});
}

TEST(GamePlayProcessTest, ShuffleDrawsEachSwapFromTheRestOfTheList) {
    // Three items: the first swap partner comes from [0, 3), the second from [1, 3).
    Random::Seed(42);
    const int first = Random::Range(0, 3);
    const int second = Random::Range(1, 3);
    std::vector<char> expected{'a', 'b', 'c'};
    std::swap(expected[0], expected[size_t(first)]);
    std::swap(expected[1], expected[size_t(second)]);
    Random::Seed(42);
    std::vector<char> list{'a', 'b', 'c'};
    GamePlayProcess::Shuffle(list);
    EXPECT_EQ(list, expected);

    // Nothing to shuffle draws nothing.
    Random::Seed(9);
    const uint64_t next = Random::NextBits();
    Random::Seed(9);
    std::vector<int> one{7}, none;
    GamePlayProcess::Shuffle(one);
    GamePlayProcess::Shuffle(none);
    EXPECT_EQ(Random::NextBits(), next);
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST(GamePlayProcessTest, ShuffleMakesEveryOrderEquallyLikely) {
    // Drawing partners from the whole list instead would make some orders 25% likelier.
    Random::Seed(5);
    std::map<std::vector<int>, int> seen;
    const int rounds = 60000;
    for (int i = 0; i < rounds; ++i) {
        std::vector<int> list{0, 1, 2};
        GamePlayProcess::Shuffle(list);
        ++seen[list];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (auto& [order, count] : seen) EXPECT_NEAR(count, rounds / 6, 400);
}

}  // namespace
}  // namespace kelvo
