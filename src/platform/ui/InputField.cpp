/*
 * Edits one line of UTF-8 text, keeping the caret as a character index that CharStarts turns into
 * a byte offset whenever the string is cut or measured. Typed text is filtered by TypedCharacters,
 * then Edited restarts the blink, pushes the text to the display components and tells
 * onValueChanged. The editing calls do nothing until ActivateInputField has given the field focus.
 * LateUpdate repeats the display push, so direct writes to the text show as well; since such a
 * write can leave the caret past the end, it is clamped before it indexes the string.
 */
#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/render/Fonts.h"
#include "platform/render/Painter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace kelvo {

namespace {

// Length in bytes of the UTF-8 character starting at s[i]; 0 when the bytes there are not a
// valid character (a stray byte counts as one character elsewhere, and is dropped from input).
size_t CharLength(const std::string& s, size_t i, uint32_t* codePoint = nullptr) {
    auto byte = [&](size_t k) { return uint8_t(s[k]); };
    uint8_t b = byte(i);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes. A continuation byte
    // such as 0xA9 fits no pattern and gives 0.
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    uint32_t cp = n == 1 ? b : n == 2 ? (b & 0x1Fu) : n == 3 ? (b & 0x0Fu) : (b & 0x07u);
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: 0xC3 0xA9 starts as 3 and becomes 0xE9.
        cp = (cp << 6) | (byte(i + k) & 0x3Fu);
    }
    // Smallest code point that needs each length. A longer encoding than necessary is refused:
    // 0xC0 0x80 decodes to 0, which is below 0x80.
    static constexpr uint32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    if (codePoint) *codePoint = cp;
    return n;
}

// Byte offsets where each character starts, plus the end.
std::vector<size_t> CharStarts(const std::string& s) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < s.size();) {
        starts.push_back(i);
        size_t n = CharLength(s, i);
        // A broken byte still moves the loop on by one, so it ends and the byte can be deleted by
        // itself.
        i += n ? n : 1;
    }
    starts.push_back(s.size());
    return starts;
}

// The characters of typed text that belong in a one-line name: no control characters, no
// line breaks, no broken bytes.
std::vector<std::string> TypedCharacters(const std::string& utf8) {
    std::vector<std::string> out;
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = 0;
        size_t n = CharLength(utf8, i, &cp);
        if (n == 0) {
            ++i;
            continue;
        }
        bool control = cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0);
        if (!control) out.push_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace

InputField::InputField() {
    scaleOnPress = false;
}

int InputField::CharacterCount() const {
    // CharStarts adds the end offset as an extra entry, so empty text counts 0.
    return int(CharStarts(text).size()) - 1;
}

void InputField::ActivateInputField() {
    if (focused_ || !IsActiveAndEnabled()) return;
    focused_ = true;
    caret_ = CharacterCount();
    blinkStart_ = Time::unscaledTime;
    UiSystem::Get().Focus(this);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the calls below, so a handler that deactivates the field again returns at
    // once and onEndEdit runs once per edit.
    focused_ = false;
    UiSystem::Get().Unfocus(this);
    onEndEdit.Invoke(text);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text.clear();
    int count = 0;
    for (auto& ch : TypedCharacters(value)) {
        if (characterLimit > 0 && count >= characterLimit) break;
        text += ch;
        ++count;
    }
    // The caret is only pulled back, never moved on: at 5 with three new characters it becomes 3.
    caret_ = std::min(caret_, count);
    ShowText();
}

void InputField::InsertText(const std::string& utf8) {
    if (!focused_ || !IsInteractable()) return;
    auto starts = CharStarts(text);
    int count = int(starts.size()) - 1;
    caret_ = std::clamp(caret_, 0, count);
    std::string added;
    int addedCount = 0;
    for (auto& ch : TypedCharacters(utf8)) {
        // Text that does not fit is cut, not refused: with a limit of 10 and 8 characters present,
        // a paste of 5 adds 2.
        if (characterLimit > 0 && count + addedCount >= characterLimit) break;
        added += ch;
        ++addedCount;
    }
    if (addedCount == 0) return;
    // The end offset is in the list too, so a caret after the last character appends.
    text.insert(starts[size_t(caret_)], added);
    caret_ += addedCount;
    Edited();
}

void InputField::Backspace() {
    if (!focused_ || !IsInteractable()) return;
    auto starts = CharStarts(text);
    caret_ = std::clamp(caret_, 0, int(starts.size()) - 1);
    if (caret_ == 0) return;
    // Removes the whole character, however many bytes it has: starts of 0, 1, 3 with the caret at
    // 2 erase two bytes from offset 1.
    text.erase(starts[size_t(caret_ - 1)], starts[size_t(caret_)] - starts[size_t(caret_ - 1)]);
    --caret_;
    Edited();
}

void InputField::DeleteForward() {
    if (!focused_ || !IsInteractable()) return;
    auto starts = CharStarts(text);
    int count = int(starts.size()) - 1;
    caret_ = std::clamp(caret_, 0, count);
    // At the end there is no next start to read below.
    if (caret_ == count) return;
    text.erase(starts[size_t(caret_)], starts[size_t(caret_ + 1)] - starts[size_t(caret_)]);
    Edited();
}

void InputField::MoveCaret(int characters) {
    if (!focused_) return;
    caret_ = std::clamp(caret_ + characters, 0, CharacterCount());
    // Restarting the blink keeps the caret visible while it moves.
    blinkStart_ = Time::unscaledTime;
}

void InputField::Edited() {
    blinkStart_ = Time::unscaledTime;
    ShowText();
    onValueChanged.Invoke(text);
}

void InputField::ShowText() {
    if (Text* t = textComponent.Get()) {
        t->text = text;
        t->richText = false;
    }
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text.empty());
}

void InputField::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) ActivateInputField();
}

void InputField::LateUpdate() {
    ShowText();
    // A field that stops being interactable during editing gives up the keyboard here and still
    // reports its text.
    if (focused_ && !IsInteractable()) DeactivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::DrawAfterChildren(UiDrawContext& ctx) const {
    const Text* t = textComponent.Get();
    if (!focused_ || !ctx.painter || !t || !t->IsActiveAndEnabled() || !t->Rect()) return;
    float period = caretBlinkRate > 0 ? 1.0f / caretBlinkRate : 0;
    // The caret shows in the first half of each period: a rate of 0.85 gives about 1.18 s, so 0.59
    // s on. A rate of 0 or less keeps it steady.
    if (period > 0 && std::fmod(Time::unscaledTime - blinkStart_, double(period)) >= period * 0.5)
        return;

    TextStyle style = t->Style(t->FittedFontSize());
    style.richText = false;
    style.wrapWidth = 0;
    auto starts = CharStarts(text);
    size_t caretByte = starts[size_t(std::clamp(caret_, 0, int(starts.size()) - 1))];
    float before = MeasureText(std::string_view(text).substr(0, caretByte), style).x;
    float whole = MeasureText(text, style).x;
    Vec2 anchor = t->AnchorPoint();
    // Left edge of the text, found from its full width: centred text 100 wide starts 50 left of
    // the anchor, so a caret after the first 30 units stands 20 left of it.
    float left = style.alignment == TextAlignment::Left     ? anchor.x
                 : style.alignment == TextAlignment::Center ? anchor.x - whole * 0.5f
                                                            : anchor.x - whole;
    float height = style.fontSize * 1.15f;
    // Centre of the caret; y grows upwards, so top-aligned text of font size 40 puts it 23 below
    // the anchor.
    float midY = style.verticalAlignment == TextVerticalAlignment::Top ? anchor.y - height * 0.5f
                 : style.verticalAlignment == TextVerticalAlignment::Bottom
                     ? anchor.y + height * 0.5f
                     : anchor.y;
    Color c = caretColor;
    c.a *= ctx.alpha;
    ctx.painter->SetModel(t->transform->WorldMatrix());
    ctx.painter->Rect({left + before + caretWidth * 0.5f, midY}, {caretWidth, height}, c);
}

}  // namespace kelvo
