#include "ui/SuperScrollUI.h"

#include <algorithm>
#include <cmath>

#include "game/BowCatalogue.h"
#include "game/GameController.h"
#include "meta/SoundAndAudioManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HandleViews.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "ui/AccessoryUI.h"
#include "ui/BowUI.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

void PlayClip(const SoundAndAudioManager::Clip SoundAndAudioManager::*clip) {
    if (SoundAndAudioManager* sound = SoundAndAudioManager::instance)
        sound->SetAudioOther(sound->*clip);
}

int Gold() {
    return GameController::instance ? GameController::instance->gold : 0;
}

constexpr float kPulseScale = 1.06f;
constexpr float kPulseSeconds = 0.6f;
constexpr float kBlinkHalf = 0.1f;
constexpr int kBlinkHalves = 12;
/// The marker is a gold frame over a faint glow, so the entry it stands on shows through.
constexpr Color kMarkerGlow{1, 1, 1, 0.18f};
constexpr Color kMarkerBlink{1, 1, 1, 0.55f};

}  // namespace

void SuperScrollUI::Start() {
    OnValueScrollChanged();
}

int SuperScrollUI::RunLength(int n) {
    // The marker makes two to three rounds over the candidates before it stops.
    return n > 1 ? Random::Range(2 * n, 3 * n) : 0;
}

Node* SuperScrollUI::EntryNode(int id) const {
    UIManager* ui = UIManager::instance;
    if (!ui) return nullptr;
    if (isOutfit) {
        AccessoryUI* e = ui->OutfitEntry(id);
        return e ? e->node : nullptr;
    }
    BowUI* e = ui->BowEntry(id);
    return e ? e->node : nullptr;
}

int SuperScrollUI::EntryAt(Vec2 world) const {
    // Only what shows through the window can be tapped.
    if (const RectTransform* window = GetComponent<RectTransform>())
        if (!window->ContainsWorldPoint(world)) return -1;
    UIManager* ui = UIManager::instance;
    if (!ui) return -1;
    const size_t count = isOutfit ? ui->outfitUI.size() : ui->bowUI.size();
    for (size_t i = 0; i < count; ++i) {
        Node* entry = nullptr;
        int id = -1;
        if (isOutfit) {
            if (AccessoryUI* e = ui->outfitUI[i].Get()) entry = e->node, id = e->ID;
        } else if (BowUI* e = ui->bowUI[i].Get()) {
            entry = e->node, id = e->ID;
        }
        if (!entry || !entry->ActiveInHierarchy()) continue;
        if (const RectTransform* r = entry->GetComponent<RectTransform>())
            if (r->ContainsWorldPoint(world)) return id;
    }
    return -1;
}

bool SuperScrollUI::InfoButtonAt(Vec2 world) const {
    Node* bubble = infoObj.Get();
    if (!bubble || !bubble->ActiveInHierarchy()) return false;
    Node* button = bubble->Find("info");
    const RectTransform* r = (button ? button : bubble)->GetComponent<RectTransform>();
    return r && r->ContainsWorldPoint(world);
}

void SuperScrollUI::ScaleEntry(int id, float scale) const {
    if (Node* entry = EntryNode(id)) entry->transform.localScale = {scale, scale, 1};
}

void SuperScrollUI::PlaceOnContent(Node* child, Vec2 world) const {
    RectTransform* content = contentScroll.Get();
    if (!child || !content) return;
    const Vec2 local = content->WorldToLocal(world);
    if (RectTransform* r = child->GetComponent<RectTransform>()) {
        // The child is anchored on the content's pivot, so its anchored position is the point.
        r->anchoredPosition = local;
    }
}

void SuperScrollUI::Update() {
    // The bubble stays on the entry it points at while the pages slide.
    Node* bubble = infoObj.Get();
    isInfoObjActive = bubble && bubble->ActiveSelf();
    if (!isInfoObjActive || curUIOfInfo < 0) return;
    Node* entry = EntryNode(curUIOfInfo);
    if (!entry) return;
    Node* anchor = entry;
    if (isOutfit) {
        if (AccessoryUI* e = entry->GetComponent<AccessoryUI>(); e && e->pick)
            anchor = e->pick.Get();
    } else if (BowUI* e = entry->GetComponent<BowUI>(); e && e->pick) {
        anchor = e->pick.Get();
    }
    PlaceOnContent(bubble, anchor->transform.GetPosition().xy());
}

// ---- Candidates and the unlock button ----

void SuperScrollUI::SetValueContentScroll() {
    if (IsRunning()) return;
    listAccessoryLockeds.clear();
    UIManager* ui = UIManager::instance;
    const int page = curContent;
    if (ui) {
        if (isOutfit) {
            for (int id = kPageSize * page + 1; id <= kPageSize * page + kPageSize; ++id) {
                AccessoryUI* e = ui->OutfitEntry(id);
                if (!e || e->canUse || e->isBonusRow || e->isNoel) continue;
                if (std::find(ui->outfitUnlockeds.begin(), ui->outfitUnlockeds.end(), id) !=
                    ui->outfitUnlockeds.end())
                    continue;
                listAccessoryLockeds.push_back(id);
            }
        } else {
            // Owned bows stay candidates: a hit gives one more piece.
            for (int id = kPageSize * page; id <= kPageSize * page + kPageSize - 1; ++id) {
                BowUI* e = ui->BowEntry(id);
                if (e && !e->IsSpecial() && id < BowCatalogue::kStoreBowCount)
                    listAccessoryLockeds.push_back(id);
            }
        }
    }
    unlockPrice_ = page >= 0 && page < PageCount() ? valueAccessory[size_t(page)] : 0;
    if (Text* label = valueUnlock.Get()) label->text = std::to_string(unlockPrice_);
    SetUnlockBtn();
}

void SuperScrollUI::SetUnlockBtn() {
    Button* button = unlock.Get();
    if (!button) return;
    Node* n = button->node;
    if (IsRunning() || unlockPrice_ <= 0 || listAccessoryLockeds.empty()) {
        n->SetActive(false);
        return;
    }
    n->SetActive(true);
    Tweens::Kill(n);
    n->transform.localScale = {1, 0.8f, 1};
    const bool affordable = Gold() >= unlockPrice_;
    if (CanvasGroup* group = n->GetComponent<CanvasGroup>()) {
        group->alpha = affordable ? 1.0f : kUnaffordableAlpha;
    } else if (Image* image = n->GetComponent<Image>()) {
        image->color.a = affordable ? 1.0f : kUnaffordableAlpha;
    }
    button->interactable = affordable;
    if (affordable)
        Tweens::Scale(n, Vec3(kPulseScale, 0.8f * kPulseScale, 1), kPulseSeconds)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Yoyo);
}

void SuperScrollUI::PressedUnlockBowBtn() {
    UIManager* ui = UIManager::instance;
    GameController* gc = GameController::instance;
    if (!ui || !gc || IsRunning()) return;
    SetValueContentScroll();
    const int n = int(listAccessoryLockeds.size());
    if (unlockPrice_ <= 0 || n == 0 || gc->gold < unlockPrice_) return;
    Show(infoObj, false);
    ui->RunEffectGold(-unlockPrice_, true);
    rdAccessory = RunLength(n);
    curAccessory = 0;
    curTime = 0;
    runState_ = RunState::Waiting;
    if (Button* b = unlock.Get()) b->node->SetActive(false);
    if (!isOutfit)
        for (int id : listAccessoryLockeds)
            if (BowUI* e = ui->BowEntry(id)) e->SetColorBeforeRandom();
    if (Image* marker = randomSpin.Get()) {
        Tweens::Kill(marker);
        marker->color = kMarkerGlow;
        marker->node->SetActive(true);
        if (Node* first = EntryNode(listAccessoryLockeds.front()))
            PlaceOnContent(marker->node, first->transform.GetPosition().xy());
    }
    // The run belongs to the UI manager: whatever happens to the store's panel, a price paid
    // always ends in a prize.
    ui->StartCoroutine(RunRandom(Handle<SuperScrollUI>(this), listAccessoryLockeds, rdAccessory));
}

Routine SuperScrollUI::RunRandom(Handle<SuperScrollUI> self, std::vector<int> candidates, int rd) {
    const int n = int(candidates.size());
    co_await Wait(kRunDelay);
    if (SuperScrollUI* s = self.Get()) {
        s->runState_ = RunState::Running;
        s->isRandomAccessory = true;
    }
    for (int step = 0; step <= rd; ++step) {
        co_await Wait(kJumpSeconds);
        SuperScrollUI* s = self.Get();
        if (!s) break;
        s->curAccessory = step;
        if (Image* marker = s->randomSpin.Get())
            if (Node* entry = s->EntryNode(candidates[size_t(step % n)]))
                s->PlaceOnContent(marker->node, entry->transform.GetPosition().xy());
        s->curAccessory = step + 1;
        PlayClip(&SoundAndAudioManager::spin);
    }
    if (SuperScrollUI* s = self.Get()) {
        s->runState_ = RunState::Ending;
        s->isRandomAccessory = false;
    }
    co_await Wait(kAfterRun);
    if (SuperScrollUI* s = self.Get()) {
        if (Image* marker = s->randomSpin.Get()) {
            // The marker blinks on the prize.
            Tweens::Kill(marker);
            marker->color = kMarkerBlink;
            Tweens::Color(marker, kMarkerGlow, kBlinkHalf)
                .SetEase(Ease::Linear)
                .SetLoops(kBlinkHalves, LoopType::Yoyo);
        }
    }
    co_await Wait(kBeforeGrant);
    const int prize = candidates[size_t(rd % n)];
    if (SuperScrollUI* s = self.Get()) {
        if (Image* marker = s->randomSpin.Get()) marker->node->SetActive(false);
        s->Grant(prize);
        s->EndRun(candidates);
    } else if (UIManager* ui = UIManager::instance) {
        // The store went away during the run: the prize is still given.
        if (ui->BowEntry(prize) && prize < BowCatalogue::kStoreBowCount)
            ui->GetBowUnlockBowStorePanel(prize);
    }
}

void SuperScrollUI::Grant(int candidate) {
    UIManager* ui = UIManager::instance;
    if (!ui) return;
    if (isOutfit) {
        if (AccessoryUI* e = ui->OutfitEntry(candidate)) ui->GetOutfitUnlockOutfitPanel(*e);
    } else if (BowUI* e = ui->BowEntry(candidate)) {
        ui->GetBowUnlockBowStorePanel(*e);
        e->SetInfoBow();
    }
}

void SuperScrollUI::EndRun(const std::vector<int>& candidates) {
    runState_ = RunState::Idle;
    SetValueContentScroll();
    if (UIManager* ui = UIManager::instance; ui && !isOutfit)
        for (int id : candidates)
            if (BowUI* e = ui->BowEntry(id)) e->SetColorBow();
    if (UIManager* ui = UIManager::instance) ui->OnGoldChangedStores();
}

// ---- Paging ----

void SuperScrollUI::OnValueScrollChanged() {
    for (size_t i = 0; i < scrollHorizontal.size(); ++i)
        if (Image* dot = scrollHorizontal[i].Get())
            dot->color = int(i) == curContent ? isContent : notContent;
}

void SuperScrollUI::ShowPage(int page) {
    page = std::clamp(page, 0, std::max(0, PageCount() - 1));
    glide_.Kill();
    curContent = page;
    if (RectTransform* content = contentScroll.Get())
        content->anchoredPosition.x = -sizeX * float(page);
    OnValueScrollChanged();
    SetValueContentScroll();
}

void SuperScrollUI::GlideTo(int page) {
    RectTransform* content = contentScroll.Get();
    page = std::clamp(page, 0, std::max(0, PageCount() - 1));
    curContent = page;
    OnValueScrollChanged();
    SetValueContentScroll();
    if (!content) return;
    glide_.Kill();
    const float target = -sizeX * float(page);
    const float distance = std::fabs(target - content->anchoredPosition.x);
    if (distance <= 0.01f || sizeX <= 0) {
        content->anchoredPosition.x = target;
        return;
    }
    // One page width a second, at an even pace.
    glide_ = UiTweens::AnchoredMoveX(content, target, distance / sizeX).SetEase(Ease::Linear);
}

void SuperScrollUI::AutoScroll(float posMouseUpX) {
    RectTransform* content = contentScroll.Get();
    if (!content || sizeX <= 0) return;
    const float x = content->anchoredPosition.x;
    if (x > 0 && x < 5 * sizeX) {
        // Past the first page to the right: back onto it.
        GlideTo(0);
        return;
    }
    const float ax = std::fabs(x);
    const int c = int(ax / sizeX);
    const float d = ax - float(c) * sizeX;
    const int last = std::max(0, PageCount() - 1);
    if (posMouseUpX < startPosXScroll) {
        // Dragged left: an eighth of a page is enough to turn it.
        if (d >= sizeX / 8) {
            GlideTo(c >= last ? last : c + 1);
        } else {
            GlideTo(c);
        }
    } else {
        // Dragged right: the page turns back unless it is almost all the way on the next one.
        GlideTo(d >= sizeX * 7 / 8 ? std::min(c + 1, last) : c);
    }
}

// ---- Touches ----

void SuperScrollUI::OnPointerDown(const PointerEventData& e) {
    pressed_ = true;
    dragging_ = false;
    mousePos = e.position;
    isClick = isClickBtn = false;
    curUiClicked = -1;
    if (IsRunning()) return;
    if (InfoButtonAt(e.worldPosition)) {
        isClickBtn = true;
        if (Node* bubble = infoObj.Get()) bubble->transform.localScale = {0.9f, 0.9f, 1};
        ScaleEntry(curUIOfInfo, 0.9f);
        PlayClip(&SoundAndAudioManager::scroll);
        return;
    }
    const int id = EntryAt(e.worldPosition);
    if (id < 0) return;
    isClick = true;
    curUiClicked = id;
    ScaleEntry(id, 0.9f);
    PlayClip(&SoundAndAudioManager::clickButtonInfoScroll);
}

void SuperScrollUI::OnPointerUp(const PointerEventData& e) {
    if (Node* bubble = infoObj.Get()) bubble->transform.localScale = {1, 1, 1};
    ScaleEntry(curUiClicked, 1);
    ScaleEntry(curUIOfInfo, 1);
    pressed_ = false;
    if (!dragging_) ReleaseTouch(e, false);
}

void SuperScrollUI::OnBeginDrag(const PointerEventData& e) {
    if (IsRunning()) return;
    dragging_ = true;
    startPosXScroll = e.pressPosition.x;
    glide_.Kill();
    PlayClip(&SoundAndAudioManager::scroll);
    RectTransform* content = contentScroll.Get();
    Node* parent = content ? content->node->Parent() : nullptr;
    if (!parent) return;
    dragStartLocalX_ = parent->transform.InverseTransformPoint(e.worldPosition).x;
    dragStartContentX_ = content->anchoredPosition.x;
}

void SuperScrollUI::OnDrag(const PointerEventData& e) {
    if (!dragging_) return;
    RectTransform* content = contentScroll.Get();
    Node* parent = content ? content->node->Parent() : nullptr;
    if (!parent) return;
    const float local = parent->transform.InverseTransformPoint(e.worldPosition).x;
    const float lowest = -sizeX * float(std::max(0, PageCount() - 1));
    // The content never leaves the pages: it stops at the first and the last one.
    content->anchoredPosition.x =
        std::clamp(dragStartContentX_ + local - dragStartLocalX_, lowest, 0.0f);
}

void SuperScrollUI::OnEndDrag(const PointerEventData& e) {
    if (!dragging_) return;
    dragging_ = false;
    ReleaseTouch(e, true);
}

void SuperScrollUI::ReleaseTouch(const PointerEventData& e, bool dragged) {
    const bool tap = (e.position - mousePos).Length() <= kTapPixels;
    const bool onEntry = isClick, onInfo = isClickBtn;
    const int id = curUiClicked;
    isClick = isClickBtn = false;
    curUiClicked = -1;
    if (dragged) {
        if (tap)
            GlideTo(curContent);
        else
            AutoScroll(e.position.x);
    }
    if (!tap || IsRunning()) return;
    UIManager* ui = UIManager::instance;
    if (!ui) return;
    if (onInfo) {
        if (isOutfit)
            ui->PressedInfoBtnOutfitPanel();
        else
            ui->PressedInfoBtnBowStorePanel();
    } else if (onEntry && id >= 0) {
        if (isOutfit) {
            if (AccessoryUI* entry = ui->OutfitEntry(id)) ui->PressedOutfitBtnOutfitPanel(*entry);
        } else if (BowUI* entry = ui->BowEntry(id)) {
            ui->PressedBowBtnBowStorePanel(*entry);
        }
    }
}

KELVO_REGISTER_COMPONENT(SuperScrollUI, "SuperScrollUI", [](FieldReader& r, SuperScrollUI& c) {
    r.Field("isOutfit", c.isOutfit);
    r.Ref("contentScroll", c.contentScroll);
    r.Field("sizeX", c.sizeX);
    r.Ref("scrollHorizontal", c.scrollHorizontal);
    r.Field("isContent", c.isContent);
    r.Field("notContent", c.notContent);
    r.Field("valueAccessory", c.valueAccessory);
    r.Ref("unlock", c.unlock);
    r.Ref("valueUnlock", c.valueUnlock);
    r.Ref("randomSpin", c.randomSpin);
    r.Ref("infoObj", c.infoObj);
    if (c.sizeX <= 0) r.Fail("sizeX", "the page width must be above 0");
    for (size_t i = 0; i < c.valueAccessory.size(); ++i)
        if (c.valueAccessory[i] < 0)
            r.Fail("valueAccessory", "page " + std::to_string(i) + " has a negative price " +
                                         std::to_string(c.valueAccessory[i]));
});

}  // namespace kelvo
