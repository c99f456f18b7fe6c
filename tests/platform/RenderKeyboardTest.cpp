// Keys and typed text as a text field and the debug keys see them.
#include <gtest/gtest.h>

#include "platform/Harness.h"
#include "platform/render/Keyboard.h"

namespace kelvo {
namespace {

// Feeds Keyboard with injected events and moves time on with harness steps. An injected event
// shows only after the next Step; key-down, key-up, typed text and the pressed-key list then last
// for that one frame, while GetKey stays true until a release has been stepped in. Keyboard is
// used through static calls, so its state would carry over between tests without the resets around
// each one.
class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override { Keyboard::Reset(); }
    void TearDown() override { Keyboard::Reset(); }
    Harness harness{3};
};

TEST_F(KeyboardTest, AKeyIsDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
    harness.Step();
    EXPECT_FALSE(Keyboard::GetKey(Key::P));
    Keyboard::InjectKey(Key::P, true);
    EXPECT_FALSE(Keyboard::GetKey(Key::P)) << "this frame has been read: the key shows in the next";
    harness.Step();
    EXPECT_TRUE(Keyboard::GetKeyDown(Key::P));
    EXPECT_TRUE(Keyboard::GetKey(Key::P));
    harness.Step();
    EXPECT_FALSE(Keyboard::GetKeyDown(Key::P));
    EXPECT_TRUE(Keyboard::GetKey(Key::P));
    Keyboard::InjectKey(Key::P, false);
    harness.Step();
    EXPECT_TRUE(Keyboard::GetKeyUp(Key::P));
    EXPECT_FALSE(Keyboard::GetKey(Key::P));
    harness.Step();
    EXPECT_FALSE(Keyboard::GetKeyUp(Key::P));
}

TEST_F(KeyboardTest, ATapWithinOneFrameIsStillSeen) {
    Keyboard::InjectKey(Key::Space, true);
    // Both events land in the same step, so Down and Up are true together while GetKey already
    // shows the final, released state.
    Keyboard::InjectKey(Key::Space, false);
    harness.Step();
    EXPECT_TRUE(Keyboard::GetKeyDown(Key::Space));
    EXPECT_TRUE(Keyboard::GetKeyUp(Key::Space));
    EXPECT_FALSE(Keyboard::GetKey(Key::Space));
}

TEST_F(KeyboardTest, TextAndEditingKeysArriveInOrderForOneFrame) {
    Keyboard::InjectText("Иван");
    Keyboard::InjectKey(Key::Backspace, true);
    Keyboard::InjectKey(Key::Backspace, true, true);  // held: auto-repeat
    Keyboard::InjectText("!");
    harness.Step();
    // Each injection stays an entry of its own, multi-byte text included.
    EXPECT_EQ(Keyboard::TextInputEvents(), (std::vector<std::string>{"Иван", "!"}));
    // The repeat counts as another press, so a held Backspace can go on deleting.
    EXPECT_EQ(Keyboard::KeysPressedThisFrame(), (std::vector<Key>{Key::Backspace, Key::Backspace}));
    harness.Step();
    EXPECT_TRUE(Keyboard::TextInputEvents().empty());
    EXPECT_TRUE(Keyboard::KeysPressedThisFrame().empty());
}

TEST_F(KeyboardTest, TextInputCanBeAskedForWithoutAWindow) {
    Keyboard::SetTextInputActive(true);
    EXPECT_TRUE(Keyboard::TextInputActive());
    Keyboard::SetTextInputActive(false);
    EXPECT_FALSE(Keyboard::TextInputActive());
}

}  // namespace
}  // namespace kelvo
