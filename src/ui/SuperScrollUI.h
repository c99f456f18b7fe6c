#pragma once
// SuperScrollUI: the paged scroll of the bow store and of the outfit store. Pages of six
// entries slide by drags and come to rest on a page, never between two; a short touch on an
// entry selects it. Each page may sell a random unlock: the marker runs over the page's
// candidates and stops on the one won.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/tween/TweenHandle.h"
#include "platform/ui/PointerHandler.h"

namespace kelvo {

class Button;
class Image;
class RectTransform;
class Text;

class SuperScrollUI : public Component, public PointerHandler {
public:
    /// Entries on one page.
    static constexpr int kPageSize = 6;
    /// A finger that lifts within this many pixels of where it went down taps.
    static constexpr float kTapPixels = 20;
    /// The random unlock: wait before the run, between two jumps, after it, and after the
    /// marker's blink before the prize is given.
    static constexpr float kRunDelay = 0.3f;
    static constexpr float kJumpSeconds = 0.1f;
    static constexpr float kAfterRun = 0.25f;
    static constexpr float kBeforeGrant = 1.5f;
    /// The unlock button while it cannot be paid.
    static constexpr float kUnaffordableAlpha = 0.15f;

    /// The outfit store's scroll (else the bow store's).
    bool isOutfit = false;
    /// The content that slides; its anchored x is minus the page times `sizeX`.
    Handle<RectTransform> contentScroll;
    /// Page width, reference units.
    float sizeX = 1200;
    /// Finger x when a drag began.
    float startPosXScroll = 0;
    int curContent = 0;
    /// Page dots, one per page.
    std::vector<Handle<Image>> scrollHorizontal;
    Color isContent = Color::Hex(0xFFD23F);
    Color notContent = Color{1, 1, 1, 0.35f};
    /// Coin price of the random unlock of each page; 0: no unlock on that page.
    std::vector<int> valueAccessory;
    Handle<Button> unlock;
    Handle<Text> valueUnlock;
    /// The marker that runs over the candidates.
    Handle<Image> randomSpin;
    /// Candidates of the current page: bow ids, or outfit store ids.
    std::vector<int> listAccessoryLockeds;
    /// The run: its length, the jump now due, seconds since the last jump, running.
    int rdAccessory = 0;
    int curAccessory = 0;
    float curTime = 0;
    bool isRandomAccessory = false;
    /// The info bubble and whether it is shown.
    Handle<Node> infoObj;
    bool isInfoObjActive = false;
    /// A touch went down on an entry (isClick) or on the bubble's info button (isClickBtn).
    bool isClick = false;
    bool isClickBtn = false;
    /// Entry the touch went down on, and the entry last shown in the bubble (ids).
    int curUiClicked = -1;
    int curUIOfInfo = -1;
    /// Where the finger went down, pixels.
    Vec2 mousePos;

    /// Number of pages.
    int PageCount() const { return int(valueAccessory.size()); }
    /// The page's candidates and the unlock button (nothing while a run goes on).
    void SetValueContentScroll();
    /// The unlock button for the coins held: hidden without a price, faded while unaffordable.
    void SetUnlockBtn();
    /// Pays the page's price and starts the run; nothing when the coins do not cover it.
    void PressedUnlockBowBtn();
    /// The finger lifted after a drag at screen x `posMouseUpX`: glide to a page.
    void AutoScroll(float posMouseUpX);
    /// The page dots follow the current page.
    void OnValueScrollChanged();
    /// Puts the content on a page at once (opening a store).
    void ShowPage(int page);
    /// True while a random unlock is paid for and not yet granted.
    bool IsRunning() const { return runState_ != RunState::Idle; }
    /// Candidates a run of length `rd` over `n` candidates stops on: `rd` mod n.
    static int RunLength(int n);

    bool HandlesPress() const override { return true; }
    bool HandlesDrag() const override { return true; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

    void Start() override;
    void Update() override;

private:
    enum class RunState { Idle, Waiting, Running, Ending };

    /// The entry (id) whose slot is under a world point, -1 for none.
    int EntryAt(Vec2 world) const;
    Node* EntryNode(int id) const;
    bool InfoButtonAt(Vec2 world) const;
    void ScaleEntry(int id, float scale) const;
    void GlideTo(int page);
    void ReleaseTouch(const PointerEventData& e, bool dragged);
    static Routine RunRandom(Handle<SuperScrollUI> self, std::vector<int> candidates, int rd);
    void Grant(int candidate);
    void EndRun(const std::vector<int>& candidates);
    /// Places a child of the content over a world point.
    void PlaceOnContent(Node* child, Vec2 world) const;

    RunState runState_ = RunState::Idle;
    bool pressed_ = false;
    bool dragging_ = false;
    bool released_ = false;
    TweenHandle glide_;
    int unlockPrice_ = 0;
    float dragStartLocalX_ = 0;
    float dragStartContentX_ = 0;
};

}  // namespace kelvo
