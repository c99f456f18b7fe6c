// The one-line name input: a tap starts editing, typed text arrives from the keyboard, the
// character limit holds (characters, not bytes), and editing ends with Enter or a tap elsewhere.
#include <gtest/gtest.h>

#include "UiTestScene.h"
#include "platform/render/Keyboard.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

using namespace kelvo;

namespace {

// Drives an input field through injected keys and touches, then checks its text, label,
// placeholder, focus and events. NameScene builds a field limited to 8 characters and records what
// its two events report, and each test starts from a fresh one. Type and Press hand input to
// Keyboard and then step one frame, so the field has processed it by the time the expectations
// run. Keyboard is static state that outlives a scene, which is why it is reset both before the
// first frame and on teardown.
struct NameScene : UiTestScene {
    NameScene() {
        Image* box = AddImage("NameInput", {0, 200}, {700, 100});
        field = box->node->AddComponent<InputField>();
        label = AddRect("Text", {}, {680, 90}, box->node)->node->AddComponent<Text>();
        hint = AddRect("Placeholder", {}, {680, 90}, box->node)->node->AddComponent<Text>();
        hint->text = "Your name";
        field->textComponent = label;
        field->placeholder = hint;
        field->characterLimit = 8;
        field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
        field->onValueChanged.AddListener([this](const std::string&) { ++changes; });
        Keyboard::Reset();
        Step();
    }
    ~NameScene() {
        // The scene is torn down after these members: the field must not report into them.
        field->onEndEdit.RemoveAllListeners();
        field->onValueChanged.RemoveAllListeners();
        Keyboard::Reset();
    }
    void Type(const std::string& utf8) {
        Keyboard::InjectText(utf8);
        Step();
    }
    void Press(Key key) {
        // Down and up both go in before the step, so one Press is a whole keystroke within one
        // frame.
        Keyboard::InjectKey(key, true);
        Keyboard::InjectKey(key, false);
        Step();
    }

    InputField* field;
    Text* label;
    Text* hint;
    std::vector<std::string> ended;
    int changes = 0;
};

}  // namespace

TEST(UiInputField, TapThenTypeEditsTheTextUpToItsLimit) {
    NameScene s;
    s.Type("ignored");
    EXPECT_EQ(s.field->text, "") << "keys go nowhere until the field is tapped";
    EXPECT_TRUE(s.hint->Enabled());

    s.Tap({0, 200});
    EXPECT_TRUE(s.field->IsFocused());
    EXPECT_TRUE(Keyboard::TextInputActive());
    EXPECT_EQ(UiSystem::Get().FocusedInput(), s.field);
    s.Type("Robin");
    EXPECT_EQ(s.field->text, "Robin");
    EXPECT_EQ(s.label->text, "Robin");
    EXPECT_FALSE(s.hint->Enabled());
    // "Robin" leaves room for 3 of the 8 characters: " Ho" goes in and the rest is dropped.
    s.Type(" Hood of the woods");
    EXPECT_EQ(s.field->text, "Robin Ho") << "the limit cuts what is typed past it";
    EXPECT_EQ(s.field->CharacterCount(), 8);

    s.Press(Key::Backspace);
    s.Press(Key::Backspace);
    s.Press(Key::Backspace);
    // Three backspaces leave the 5 characters of "Robin", so three of these four letters fit: 8
    // characters, but 11 bytes.
    s.Type("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");  // four accented letters, two bytes each
    EXPECT_EQ(s.field->text, "Robin\xC3\xA9\xC3\xA9\xC3\xA9") << "the limit counts characters";
    s.Press(Key::Backspace);
    EXPECT_EQ(s.field->text, "Robin\xC3\xA9\xC3\xA9") << "backspace takes a whole character";
    // One change per Type or Press that altered the text, not per character: 2 typings, 3
    // backspaces, the accented letters and the last backspace. The text typed before the tap adds
    // none.
    EXPECT_EQ(s.changes, 7);
}

TEST(UiInputField, LineBreaksControlsAndBrokenBytesAreNotTaken) {
    NameScene s;
    s.Tap({0, 200});
    // The literal is split because "d" is a hex digit and would be read as part of \x7F. 0xFF
    // never occurs in UTF-8, and the final 0xC3 opens a two-byte character whose second byte never
    // comes.
    s.Type(
        "a\nb\tc\x7F"
        "d\xFF\xC3");
    EXPECT_EQ(s.field->text, "abcd");
    s.label->richText = true;
    s.Type("<b>");
    EXPECT_EQ(s.field->text, "abcd<b>") << "tags are kept as typed";
    EXPECT_FALSE(s.label->richText) << "and shown as typed";
}

TEST(UiInputField, CaretMovesAndTextGoesInWhereItIs) {
    NameScene s;
    s.Tap({0, 200});
    s.Type("Robn");
    // The caret goes from 4 to 3, between "b" and "n".
    s.Press(Key::Left);
    s.Type("i");
    EXPECT_EQ(s.field->text, "Robin");
    s.Press(Key::Home);
    s.Press(Key::Delete);
    EXPECT_EQ(s.field->text, "obin");
    s.Press(Key::End);
    s.Type("!");
    EXPECT_EQ(s.field->text, "obin!");
    EXPECT_EQ(s.field->CaretPosition(), 5);
}

TEST(UiInputField, EnterOrATapElsewhereEndsEditingOnce) {
    NameScene s;
    s.Tap({0, 200});
    s.Type("Ann");
    s.Press(Key::Return);
    EXPECT_FALSE(s.field->IsFocused());
    EXPECT_FALSE(Keyboard::TextInputActive());
    EXPECT_EQ(s.ended, (std::vector<std::string>{"Ann"}));
    s.Type("x");
    EXPECT_EQ(s.field->text, "Ann");

    s.Tap({0, 200});
    // The new letter lands after "Ann", so reopening the field keeps its text and continues at the
    // end.
    s.Type("e");
    s.Tap({-700, -400});  // on the world, away from the field
    EXPECT_FALSE(s.field->IsFocused());
    EXPECT_EQ(s.ended, (std::vector<std::string>{"Ann", "Anne"}));

    s.Tap({0, 200});
    // No step follows: hiding the node must end the edit and switch text input off at once.
    s.field->node->SetActive(false);  // the panel closes while editing
    EXPECT_EQ(s.ended.size(), 3u);
    EXPECT_FALSE(Keyboard::TextInputActive());
}

TEST(UiInputField, TextSetFromCodeIsCutToTheLimitWithoutTellingTheHandlers) {
    NameScene s;
    // 11 characters go in and the first 8 stay. The label is checked only after the next frame.
    s.field->SetTextWithoutNotify("user4815162");
    EXPECT_EQ(s.field->text, "user4815");
    EXPECT_EQ(s.changes, 0);
    s.Step();
    EXPECT_EQ(s.label->text, "user4815");
}
