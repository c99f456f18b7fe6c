#pragma once
// The UI's part of the frame loop. Before Update it fits every canvas to the camera and the
// window, lays out every rectangle, and routes touches: a touch that begins goes to the topmost
// raycast target under it (draw order: canvases as the renderer sorts them, then depth first,
// later on top) and from there up to the first node that takes presses; releasing over the same
// control is a click; moving past a few pixels hands the touch to the scroll view above it, if
// any. In the draw phase each canvas, drawn by the renderer, is laid out again and drawn.
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/ui/CanvasOrder.h"
#include "platform/ui/CanvasTreeWalk.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiView.h"

namespace kelvo {

class Canvas;
class Graphic;
class InputField;
class Node;
class Painter;
class UiDrawable;

class UiSystem final : public EngineSystem {
public:
    /// After physics and the systems that move nodes before Update.
    static constexpr int kSystemOrder = 800;
    /// Screen pixels a touch may move and still be a tap rather than a drag.
    static inline float dragThresholdPixels = 10;

    /// The one UI system, added to the engine on first use.
    static UiSystem& Get();

    /// True when pointer `fingerId` is over a UI element that takes touches (any raycast target),
    /// or is held by a control it pressed. -1 is the primary pointer (the mouse, or touch 0).
    static bool IsPointerOverUI(int fingerId = -1);

    /// Raycast targets under a screen point, topmost first.
    std::vector<Graphic*> RaycastAll(Vec2 screen);
    /// The topmost raycast target under a screen point, or nullptr.
    Graphic* Raycast(Vec2 screen);

    /// Fits canvases and lays out every active rectangle now (the frame loop does it before
    /// Update and before drawing; call it when code needs new positions at once).
    void UpdateLayout();
    /// The main camera's view and the window as the UI uses them now (a camera of size 5 at the
    /// origin when there is none).
    UiView CurrentView() const;

    /// Lays out and draws one canvas through `painter` (whose view is the camera's).
    void DrawCanvas(const Canvas& canvas, Painter& painter);
    /// Every UI drawable in the order the canvases draw them (hidden nodes, faded groups and
    /// disabled parts left out).
    std::vector<const UiDrawable*> DrawOrder();
    /// Active canvases, back to front, as the renderer draws them.
    std::vector<Canvas*> SortedCanvases() const;

    /// The input field being edited, if any. It takes the keyboard's typed text and its editing
    /// keys (Backspace, Delete, arrows, Home, End, Enter, Escape) every frame before Update.
    InputField* FocusedInput() const;
    /// True while an input field is being edited (game keys should stay quiet then).
    bool WantsTextInput() const { return FocusedInput() != nullptr; }

    /// Taps a control from code as a finger would (press, release, click on the control's
    /// press handlers), for the back key. Nothing when it is hidden, faded out, not
    /// interactable or takes no presses; true when it took the tap.
    bool TapFromCode(Node* control);

    // Engine hooks.
    void BeforeUpdate() override;
    void OnReset() override;

    // Input fields report themselves.
    void Focus(InputField* field);
    void Unfocus(InputField* field);

private:
    struct Pointer {
        int fingerId = 0;
        bool down = false;
        bool dragging = false;
        bool inside = false;
        Vec2 pressPosition;
        Vec2 lastPosition;
        Handle<Node> pressNode;
        Handle<Node> dragNode;
        bool eligibleForClick = false;
    };
    UiSystem() = default;
    void Layout(const std::vector<Canvas*>& canvases);
    /// Lays every canvas out and hit-tests the screen point on the way, in draw order.
    void LayoutAndHit(Vec2 screen, UiHits& hits);
    PointerEventData MakeEvent(const Pointer& p, Vec2 position, Vec2 delta) const;
    void ProcessTouches(const std::vector<Canvas*>& canvases);
    void ProcessKeyboard();
    void Press(Pointer& p, Vec2 position);
    void Move(Pointer& p, Vec2 position);
    void Release(Pointer& p, Vec2 position, bool canceled);
    Node* TopHitAt(Vec2 screen);
    Node* PressTargetAt(Vec2 screen);

    /// This frame's canvases while touches are routed.
    std::vector<Canvas*> frameCanvases_;
    mutable CanvasOrder canvasOrder_;
    CanvasTreeWalk treeWalk_;
    std::vector<Pointer> pointers_;
    Handle<InputField> focused_;
};

}  // namespace kelvo
