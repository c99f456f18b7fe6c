/*
 * Lays out the canvases, turns touches and keys into calls on controls, and draws the result.
 * BeforeUpdate runs the layout first, because the hit tests for touches reuse it, then the
 * touches, then the keyboard. Press picks the nodes that own a touch, and its Pointer record
 * carries them through Move until Release clears them. Raycasts can be asked between those passes,
 * so they lay out again themselves, as does DrawCanvas before it paints each tree from the canvas
 * node down. Typed text and editing keys go to the one field held in focused_.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <exception>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/render/Camera.h"
#include "platform/render/Keyboard.h"
#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"
#include "platform/ui/BackControl.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiDrawable.h"

namespace kelvo {

namespace {

// Returns the first match in component order. It looks at the component's own switch only;
// DrawWalk::Visit has already checked that the node is active.
template <class T>
T* EnabledComponent(const Node* node) {
    for (auto& c : node->Components())
        if (auto* t = c->As<T>(); t && c->Enabled()) return t;
    return nullptr;
}

// The group opacity a node passes on to what it draws and to its children.
float GroupAlpha(const Node* node, float inherited) {
    for (auto& c : node->Components()) {
        auto* g = c->As<CanvasGroup>();
        if (!g || !g->Enabled()) continue;
        // Groups on one node apply in turn. With 0.5 inherited, a group of 0.4 passes on 0.2, or
        // 0.4 if it ignores its parents.
        inherited = g->ignoreParentGroups ? g->alpha : inherited * g->alpha;
    }
    return inherited;
}

// Every component on `node` that takes presses (or drags) and is live.
std::vector<Handle<Component>> HandlersOn(Node* node, bool drag) {
    // Handles instead of pointers, so that Send can check each component again after earlier
    // handlers have run.
    std::vector<Handle<Component>> out;
    if (!node || !node->ActiveInHierarchy()) return out;
    for (auto& c : node->Components()) {
        auto* h = c->As<PointerHandler>();
        if (!h || !c->IsActiveAndEnabled()) continue;
        if (drag ? h->HandlesDrag() : h->HandlesPress()) out.emplace_back(c.get());
    }
    return out;
}

// The canvas node itself may still be the handler, since it is tested before the walk stops there.
// Nodes above the nearest canvas are not asked.
Node* HandlerNode(Node* from, bool drag) {
    for (Node* n = from; n; n = n->Parent()) {
        if (!HandlersOn(n, drag).empty()) return n;
        if (n->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

// The list of receivers is fixed before the first call, but each one is checked again just before
// its turn, so a component switched off by an earlier handler gets nothing. A handler that throws
// is logged and the rest still run. A target that is gone gives an empty list.
template <class F>
void Send(const Handle<Node>& target, bool drag, F&& call) {
    for (auto& h : HandlersOn(target.Get(), drag)) {
        Component* c = h.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        try {
            call(*c->As<PointerHandler>());
        } catch (const std::exception& e) {
            Log::Error("a UI control failed on a touch: ", e.what());
        } catch (...) {
            Log::Error("a UI control failed on a touch");
        }
    }
}

}  // namespace

UiSystem& UiSystem::Get() {
    // Never deleted, like the engine: it holds handles into the object registry.
    static UiSystem* system = [] {
        auto* s = new UiSystem();
        Engine::Get().AddSystem(s, kSystemOrder);
        return s;
    }();
    return *system;
}

UiView UiSystem::CurrentView() const {
    UiView view;
    if (const Camera* camera = Camera::main()) {
        view.center = camera->transform->GetPosition().xy();
        // The orthographic size is half the visible height, so 5 gives a view 10 units high. The
        // lower limit here and the one-pixel minimum below keep the sizes above zero for
        // conversions between screen and world.
        view.worldHeight = 2 * std::max(camera->orthographicSize, 1e-4f);
    }
    view.screenSize = {float(std::max(1, Input::screenWidth)),
                       float(std::max(1, Input::screenHeight))};
    return view;
}

std::vector<Canvas*> UiSystem::SortedCanvases() const {
    return canvasOrder_.Current();
}

void UiSystem::Layout(const std::vector<Canvas*>& canvases) {
    UiView view = CurrentView();
    for (Canvas* canvas : canvases) {
        canvas->Fit(view);
        treeWalk_.Run(canvas->node, true, nullptr);
    }
}

void UiSystem::LayoutAndHit(Vec2 screen, UiHits& hits) {
    // A hit needs only its own node and those above it laid out, and a canvas's fit moves nothing
    // of another canvas: one pass per canvas finds what laying everything out first would.
    UiView view = CurrentView();
    hits.world = view.ScreenToWorld(screen);
    for (Canvas* canvas : canvasOrder_.Current()) {
        canvas->Fit(view);
        // When one hit is enough, the canvases after it get null instead of the hits: they are
        // still laid out but no longer tested.
        bool found = hits.firstOnly && hits.top;
        treeWalk_.Run(canvas->node, true, found ? nullptr : &hits);
    }
}

void UiSystem::UpdateLayout() {
    Layout(canvasOrder_.Current());
}

std::vector<Graphic*> UiSystem::RaycastAll(Vec2 screen) {
    // Callers ask between frames too (a panel shown in Update): lay out first so it is found.
    std::vector<Graphic*> all;
    UiHits hits;
    hits.all = &all;
    LayoutAndHit(screen, hits);
    // Reversed so that the last graphic collected comes first.
    std::reverse(all.begin(), all.end());
    return all;
}

Graphic* UiSystem::Raycast(Vec2 screen) {
    UiHits hits;
    LayoutAndHit(screen, hits);
    return hits.top;
}

bool UiSystem::IsPointerOverUI(int fingerId) {
    UiSystem& ui = Get();
    int id = fingerId < 0 ? 0 : fingerId;
    // A touch that holds a control or drags counts as over the UI even after it has slid off, so
    // the world does not react to it halfway through.
    for (const Pointer& p : ui.pointers_)
        if (p.fingerId == id && p.down && (p.pressNode.IsValid() || p.dragging)) return true;
    Vec2 position;
    // Only a negative id falls back to the mouse position. Id 0 without a current touch returns
    // false.
    if (const Touch* t = Input::FindTouch(id))
        position = t->position;
    else if (fingerId < 0)
        position = Input::MousePosition();
    else
        return false;
    // Any target will do, so the hit tests stop at the first (the layout still runs through).
    UiHits hits;
    hits.firstOnly = true;
    ui.LayoutAndHit(position, hits);
    return hits.top != nullptr;
}

// Tests against the layout as it stands, without a new pass. It reads frameCanvases_, which is
// filled only while ProcessTouches runs, so a call at another time finds nothing.
Node* UiSystem::TopHitAt(Vec2 screen) {
    UiHits hits;
    hits.world = CurrentView().ScreenToWorld(screen);
    for (Canvas* canvas : frameCanvases_) treeWalk_.Run(canvas->node, false, &hits);
    return hits.top ? hits.top->node : nullptr;
}

Node* UiSystem::PressTargetAt(Vec2 screen) {
    return HandlerNode(TopHitAt(screen), false);
}

PointerEventData UiSystem::MakeEvent(const Pointer& p, Vec2 position, Vec2 delta) const {
    PointerEventData e;
    e.fingerId = p.fingerId;
    e.position = position;
    e.pressPosition = p.pressPosition;
    e.delta = delta;
    e.worldPosition = CurrentView().ScreenToWorld(position);
    e.eligibleForClick = p.eligibleForClick;
    return e;
}

void UiSystem::BeforeUpdate() {
    const std::vector<Canvas*>& canvases = canvasOrder_.Current();
    Layout(canvases);
    ProcessTouches(canvases);
    // A field being edited takes Escape for itself.
    const bool editing = FocusedInput() != nullptr;
    // The editing flag is taken before this call because Escape submits the field here. If that
    // ends the focus, asking afterwards would let the same key press reach BackControl too.
    ProcessKeyboard();
    if (!editing && Keyboard::GetKeyDown(Key::Escape)) BackControl::PressTopMost();
}

// Plays a whole tap on a control, in the order a real release gives: down, up, click. It refuses a
// control that is inactive, being destroyed, fully faded, not interactable or without a press
// handler. True means the tap was sent, even if a handler threw. No hit test is made, so a control
// covered by another still gets it.
bool UiSystem::TapFromCode(Node* control) {
    if (!control || !control->ActiveInHierarchy() || control->IsDestroyRequested()) return false;
    if (CanvasGroup::AlphaOf(control) <= 0 || !CanvasGroup::Interactable(control)) return false;
    if (auto* s = control->GetComponent<Selectable>(); s && !s->IsInteractable()) return false;
    const Handle<Node> target(control);
    if (HandlersOn(control, false).empty()) return false;
    PointerEventData e;
    e.fingerId = -1;  // no finger: the back key
    if (auto* rect = control->GetComponent<RectTransform>()) {
        e.worldPosition = control->transform.TransformPoint(rect->Rect().Center());
        e.position = e.pressPosition = CurrentView().WorldToScreen(e.worldPosition);
    }
    Send(target, false, [&](PointerHandler& h) { h.OnPointerDown(e); });
    Send(target, false, [&](PointerHandler& h) { h.OnPointerUp(e); });
    Send(target, false, [&](PointerHandler& h) { h.OnPointerClick(e); });
    return true;
}

void UiSystem::ProcessTouches(const std::vector<Canvas*>& canvases) {
    // Objects are only deleted at the end of the frame, so this list stays good while handlers run.
    frameCanvases_ = canvases;
    // Touches that vanished without ending (input reset) let go of their controls.
    for (Pointer& p : pointers_)
        if (p.down && !Input::FindTouch(p.fingerId)) Release(p, p.lastPosition, true);
    // Finished pointers go before the new touches are read, so a finger id that is used again
    // starts with a new record.
    std::erase_if(pointers_, [](const Pointer& p) { return !p.down; });

    std::vector<Touch> touches = Input::Touches();
    for (const Touch& t : touches) {
        auto it = std::find_if(pointers_.begin(), pointers_.end(),
                               [&](auto& p) { return p.fingerId == t.fingerId; });
        if (it == pointers_.end()) {
            if (t.phase != TouchPhase::Began) continue;  // it began before the UI was listening
            pointers_.push_back({});
            it = pointers_.end() - 1;
            it->fingerId = t.fingerId;
        }
        Pointer& p = *it;
        switch (t.phase) {
            case TouchPhase::Began:
                Press(p, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Move(p, t.position);
                break;
            case TouchPhase::Ended:
                // The last position goes through Move first, so a final jump can still become a
                // drag. If the threshold were 10 pixels, a touch pressed on a scroll view at x =
                // 100 and next seen ending at x = 140 would begin and end a drag, not click.
                Move(p, t.position);
                Release(p, t.position, false);
                break;
            case TouchPhase::Canceled:
                Release(p, t.position, true);
                break;
        }
    }
    std::erase_if(pointers_, [](const Pointer& p) { return !p.down; });
    frameCanvases_.clear();
}

void UiSystem::Press(Pointer& p, Vec2 position) {
    p.down = true;
    p.dragging = false;
    p.inside = true;
    p.eligibleForClick = true;
    p.pressPosition = p.lastPosition = position;
    // One hit gives both owners, and they may differ: a touch on a button inside a scroll view has
    // the button as pressNode and the view as dragNode.
    Node* hit = TopHitAt(position);
    p.pressNode = HandlerNode(hit, false);
    p.dragNode = HandlerNode(hit, true);

    // A touch anywhere but on the field being edited ends the editing.
    if (InputField* field = focused_.Get(); field && field->node != p.pressNode.Get())
        field->DeactivateInputField();

    PointerEventData e = MakeEvent(p, position, {});
    if (p.dragNode)
        Send(p.dragNode, true, [&](PointerHandler& h) { h.OnInitializePotentialDrag(e); });
    if (p.pressNode) Send(p.pressNode, false, [&](PointerHandler& h) { h.OnPointerDown(e); });
}

void UiSystem::Move(Pointer& p, Vec2 position) {
    if (!p.down) return;
    Vec2 delta = position - p.lastPosition;
    p.lastPosition = position;
    // Distance is measured from the press, not from the last event, so slow movement adds up. With
    // a threshold of 10, steps of 3 pixels start the drag on the fourth, at 12.
    if (!p.dragging && p.dragNode && (position - p.pressPosition).Length() >= dragThresholdPixels) {
        p.dragging = true;
        p.eligibleForClick = false;
        PointerEventData e = MakeEvent(p, position, delta);
        // A drag takes the touch from the control it began on: no click will follow.
        if (p.pressNode && !(p.pressNode == p.dragNode)) {
            Send(p.pressNode, false, [&](PointerHandler& h) { h.OnPointerUp(e); });
            p.pressNode.Reset();
        }
        // When one node takes both presses and drags, it keeps pressNode and gets its OnPointerUp
        // at release, still without a click.
        Send(p.dragNode, true, [&](PointerHandler& h) { h.OnBeginDrag(e); });
    }
    // Also runs in the call that began the drag, so the movement that crossed the threshold is
    // delivered. A finger at rest sends nothing.
    if (p.dragging && delta.SqrLength() > 0) {
        PointerEventData e = MakeEvent(p, position, delta);
        Send(p.dragNode, true, [&](PointerHandler& h) { h.OnDrag(e); });
    }
    if (p.pressNode && !p.dragging) {
        // The full hit test is repeated, so another control that now covers the pressed one counts
        // as leaving it. Only changes are sent, not every move.
        bool inside = PressTargetAt(position) == p.pressNode.Get();
        if (inside != p.inside) {
            p.inside = inside;
            PointerEventData e = MakeEvent(p, position, delta);
            Send(p.pressNode, false, [&](PointerHandler& h) { h.OnPressInside(e, inside); });
        }
    }
}

void UiSystem::Release(Pointer& p, Vec2 position, bool canceled) {
    if (!p.down) return;
    p.down = false;
    PointerEventData e = MakeEvent(p, position, position - p.lastPosition);
    if (p.pressNode) {
        // Decided before OnPointerUp is sent, because that handler may hide or move the control
        // and so change what lies under the pointer.
        bool click =
            !canceled && p.eligibleForClick && PressTargetAt(position) == p.pressNode.Get();
        Send(p.pressNode, false, [&](PointerHandler& h) { h.OnPointerUp(e); });
        if (click) Send(p.pressNode, false, [&](PointerHandler& h) { h.OnPointerClick(e); });
    }
    if (p.dragging && p.dragNode)
        Send(p.dragNode, true, [&](PointerHandler& h) { h.OnEndDrag(e); });
    p.dragging = false;
    p.pressNode.Reset();
    p.dragNode.Reset();
}

namespace {

// Walks a tree in drawing order for two uses: with a painter it draws, with a list it records the
// drawables. Either may be null.
struct DrawWalk {
    Painter* painter = nullptr;
    std::vector<const UiDrawable*>* order = nullptr;

    void Visit(Node* node, float alpha) {
        if (!node->ActiveInHierarchy() || node->IsDestroyRequested()) return;
        alpha = GroupAlpha(node, alpha);
        if (alpha <= 0) return;  // a faded-out panel shows nothing of itself or its children
        const RectTransform* mask =
            EnabledComponent<RectMask2D>(node) ? node->GetComponent<RectTransform>() : nullptr;
        // The clip rectangle is in the mask node's space, so that node's matrix is set first.
        // Pushing it before the components draw means the node's own graphics are clipped as well
        // as its children.
        if (mask && painter) {
            painter->SetModel(node->transform.WorldMatrix());
            painter->PushClipRect(mask->Rect().Min(), mask->Rect().Max());
        }
        UiDrawContext ctx{painter, alpha};
        for (auto& c : node->Components()) {
            auto* d = c->As<const UiDrawable>();
            if (!d || !c->Enabled()) continue;
            if (order) order->push_back(d);
            if (painter) d->Draw(ctx);
        }
        for (auto& child : node->Children()) Visit(child.get(), alpha);
        for (auto& c : node->Components()) {
            auto* d = c->As<const UiDrawable>();
            if (d && c->Enabled() && painter) d->DrawAfterChildren(ctx);
        }
        // Popped after DrawAfterChildren, so that is clipped too. The early returns all come
        // before the push, which keeps pushes and pops paired.
        if (mask && painter) painter->PopClipRect();
    }
};

}  // namespace

void UiSystem::DrawCanvas(const Canvas& canvas, Painter& painter) {
    // LateUpdate and the tweens may have moved things since Update: lay out what is drawn now,
    // for the output actually drawn into (a screenshot may differ from the window).
    UiView view = CurrentView();
    // A painter without a size leaves the window's size in place.
    if (painter.Width() > 0 && painter.Height() > 0)
        view.screenSize = {float(painter.Width()), float(painter.Height())};
    canvas.Fit(view);
    treeWalk_.Run(canvas.node, true, nullptr);
    DrawWalk walk;
    walk.painter = &painter;
    walk.Visit(canvas.node, 1.0f);
}

// No painter is set, so nothing is drawn and no clipping applies: elements outside a mask are
// listed too. Drawables under a fully faded group are left out.
std::vector<const UiDrawable*> UiSystem::DrawOrder() {
    UpdateLayout();
    std::vector<const UiDrawable*> order;
    DrawWalk walk;
    walk.order = &order;
    for (Canvas* canvas : canvasOrder_.Current()) walk.Visit(canvas->node, 1.0f);
    return order;
}

void UiSystem::Focus(InputField* field) {
    InputField* old = focused_.Get();
    if (old == field) return;
    // The old field is let go while focused_ still names it, so an Unfocus call made from there
    // matches. Text input is switched on last, after any such call has switched it off.
    if (old) old->DeactivateInputField();
    focused_ = field;
    if (field) Keyboard::SetTextInputActive(true);
}

void UiSystem::Unfocus(InputField* field) {
    // A late call from a field that has already lost the focus must not switch off text input for
    // the new one.
    if (focused_.Get() != field) return;
    focused_.Reset();
    Keyboard::SetTextInputActive(false);
}

InputField* UiSystem::FocusedInput() const {
    InputField* f = focused_.Get();
    return f && f->IsActiveAndEnabled() && f->IsFocused() ? f : nullptr;
}

void UiSystem::ProcessKeyboard() {
    // Read the keyboard every frame, so what was typed while no field listened is gone and does
    // not turn up in the next field tapped.
    const auto& typedThisFrame = Keyboard::TextInputEvents();
    InputField* field = FocusedInput();
    if (!field) return;
    Handle<InputField> h(field);
    for (const std::string& typed : typedThisFrame) {
        // Checked before each step, because handling the previous one may have ended the editing
        // or removed the field. All typed text goes in before the keys act.
        if (!h || !h->IsFocused()) return;
        h->InsertText(typed);
    }
    for (Key key : Keyboard::KeysPressedThisFrame()) {
        if (!h || !h->IsFocused()) return;
        switch (key) {
            case Key::Backspace:
                h->Backspace();
                break;
            case Key::Delete:
                h->DeleteForward();
                break;
            case Key::Left:
                h->MoveCaret(-1);
                break;
            case Key::Right:
                h->MoveCaret(1);
                break;
            case Key::Home:
                // Moves by the whole length, which reaches the start from any caret position but
                // relies on MoveCaret to stop there. End does the same the other way.
                h->MoveCaret(-h->CharacterCount());
                break;
            case Key::End:
                h->MoveCaret(h->CharacterCount());
                break;
            case Key::Return:
            case Key::Escape:
                h->Submit();
                break;
            default:
                break;
        }
    }
}

// Pointers are dropped without telling their controls. A finger still down is then ignored until
// it lifts and begins a new touch.
void UiSystem::OnReset() {
    pointers_.clear();
    frameCanvases_.clear();
    if (focused_.IsValid()) Keyboard::SetTextInputActive(false);
    focused_.Reset();
}

}  // namespace kelvo
