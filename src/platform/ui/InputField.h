#pragma once
// A one-line text input for the desktop keyboard (the player's name on the leaderboard). A tap
// on it starts editing; typed text arrives through the UI system from the window; Enter or a tap
// elsewhere ends editing and tells onEndEdit. Shows its text in `textComponent` (never as rich
// text, so a typed tag stays as typed) and `placeholder` while empty.
#include <string>

#include "platform/Handle.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiDrawable.h"
#include "platform/ui/UiEvent.h"

namespace kelvo {

class Graphic;
class Text;

class InputField : public Selectable, public UiDrawable {
public:
    InputField();

    /// The text, UTF-8. Writing it directly does not tell the handlers.
    std::string text;
    /// Most characters (not bytes) the field takes; 0 for no limit.
    int characterLimit = 0;
    /// Shows the text.
    Handle<Text> textComponent;
    /// Shown while the text is empty.
    Handle<Graphic> placeholder;
    Color caretColor = Color::White();
    /// Caret width, reference units.
    float caretWidth = 3;
    /// Caret blinks per second.
    float caretBlinkRate = 0.85f;
    /// Runs with the text after every edit.
    UiEvent<const std::string&> onValueChanged;
    /// Runs with the text when editing ends (Enter, a tap elsewhere, the field hidden).
    UiEvent<const std::string&> onEndEdit;

    bool IsFocused() const { return focused_; }
    /// Caret place, characters from the start.
    int CaretPosition() const { return caret_; }
    /// Number of characters (not bytes) in the text.
    int CharacterCount() const;

    /// Starts editing: the field takes the keyboard, caret at the end.
    void ActivateInputField();
    /// Ends editing and tells onEndEdit (nothing when not editing).
    void DeactivateInputField();
    /// Replaces the text without telling the handlers (cut to the limit).
    void SetTextWithoutNotify(const std::string& value);

    /// Inserts typed text at the caret, up to the limit; control characters are dropped.
    void InsertText(const std::string& utf8);
    /// Deletes the character before the caret.
    void Backspace();
    /// Deletes the character after the caret.
    void DeleteForward();
    void MoveCaret(int characters);
    /// Enter: ends editing.
    void Submit() { DeactivateInputField(); }

    void OnPointerDown(const PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;
    void DrawAfterChildren(UiDrawContext& ctx) const override;

private:
    void Edited();
    void ShowText();

    bool focused_ = false;
    int caret_ = 0;
    double blinkStart_ = 0;
};

}  // namespace kelvo
