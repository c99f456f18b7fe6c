// The rotator: a steady turn about the screen axis.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Harness.h"
#include "platform/Node.h"
#include "platform/Time.h"
#include "ui/UIUpdate.h"

namespace kelvo::test {
namespace {

// Steps one rotator through running, paused and resumed game time, checking its angle after each
// stretch.
TEST(UIUpdateTest, TurnsAtItsSpeedInGameTimeAndStaysWithinOneTurn) {
    Harness harness;
    auto* rays = Node::Create("rays")->AddComponent<UIUpdate>();
    rays->speed = -90;
    harness.StepSeconds(1);
    EXPECT_NEAR(rays->transform->localRotation, -90, 0.5f);
    Time::timeScale = 0;
    harness.StepSeconds(1);
    EXPECT_NEAR(rays->transform->localRotation, -90, 0.5f) << "paused with the game";
    Time::timeScale = 1;
    harness.StepSeconds(7);
    const float angle = rays->transform->localRotation;
    // Eight running seconds at -90 degrees make -720. The cosine accepts any whole turn, whether
    // just above or below zero, and the last check requires the stored angle to be wrapped.
    EXPECT_NEAR(std::cos(angle * 3.14159265f / 180), 1, 1e-3f) << "two full turns, " << angle;
    EXPECT_LT(std::fabs(angle), 360);
}

}  // namespace
}  // namespace kelvo::test
