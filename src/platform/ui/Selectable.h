#pragma once
// Shared behaviour of the controls a player presses (buttons, toggles, input fields): the
// interactable switch, colour tints for the normal, pressed and disabled looks, and the press
// effect that shrinks the control to 0.9 while a finger holds it. Tints and the press effect run
// in real time, so menus respond while the game is paused.
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/PointerHandler.h"

namespace kelvo {

class Graphic;

class Selectable : public Component, public PointerHandler {
public:
    /// False: the control ignores presses and shows `disabledColor` (it still catches touches).
    bool interactable = true;
    /// The graphic tinted by state; the first Graphic on this node when left empty.
    Handle<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// Seconds a tint takes to blend to the next state.
    float fadeDuration = 0.1f;
    /// Shrink while pressed (the game's buttons do).
    bool scaleOnPress = true;
    /// Scale while pressed, relative to the scale the press found.
    float pressedScale = 0.9f;
    /// Seconds the shrink and the return take.
    float pressScaleDuration = 0.08f;

    /// Interactable, and no canvas group above says otherwise.
    bool IsInteractable() const;
    /// True while a finger holds the control and is over it.
    bool IsPressed() const { return pressCount_ > 0 && inside_; }

    bool HandlesPress() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPressInside(const PointerEventData& e, bool inside) override;
    void OnPointerUp(const PointerEventData& e) override;

    void Start() override;
    void Update() override;
    void OnDisable() override;

protected:
    Graphic* Target() const;

private:
    Color StateColor() const;
    void ApplyPressScale(bool pressed);

    int pressCount_ = 0;
    bool inside_ = false;
    bool shrunk_ = false;
    Vec3 restScale_{1, 1, 1};
    TweenHandle scaleTween_;
    Color tintFrom_ = Color::White();
    Color tintTo_ = Color::White();
    float tintTime_ = 0;
    bool tintStarted_ = false;
};

}  // namespace kelvo
