// The free gift of the main menu. Its clock ticks once per second of play, in the menu and in
// matches alike; the button only follows it while the menu is shown. The waits are 5, 10 and 15
// minutes, then 20 for good.
#include "ui/UIManager.h"

#include <cmath>
#include <string>

#include "game/GameController.h"
#include "game/SaveKeys.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/UIManagerMenuWords.h"

namespace kelvo {

namespace {

constexpr const char* kGiftOpen = "open";
constexpr const char* kGiftIdle = "idle";

// The gift figure's two loops: a ready box hops and sways to be noticed; a waiting one only
// breathes.
void PlayGiftLoop(Node* figure, bool ready) {
    Tweens::Kill(figure);
    figure->transform.localScale = {1, 1, 1};
    figure->transform.localRotation = 0;
    if (ready) {
        Tweens::Scale(figure, 1.12f, 0.35f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
        figure->transform.localRotation = -7;
        Tweens::LocalRotate(figure, 7, 0.22f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    } else {
        Tweens::Scale(figure, 1.04f, 1.2f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    }
}

}  // namespace

std::string UIManager::TimeTextGift(int seconds) {
    const int minutes = seconds / 60;
    const int rest = seconds % 60;
    return (seconds >= 600 ? "" : "0") + std::to_string(minutes) + (rest < 10 ? " 0" : " ") +
           std::to_string(rest);
}

int UIManager::NextTimeGift(int minutes) {
    if (minutes == 5) return 10;
    if (minutes == 10) return 15;
    return 20;
}

void UIManager::FixedUpdate() {
    if (!openMenuOnStart) return;  // a sandbox has no gift to count toward
    curTimeGiftOnline += Time::fixedDeltaTime;
    // Fifty steps of 0.02 s add up to a hair under 1 in floats; that still is a second.
    if (curTimeGiftOnline >= 1.0f - 1e-4f) {
        curTimeGiftOnline = 0;
        SetTimeGiftText();
    }
}

void UIManager::SetTimeGiftText() {
    if (isGiftCollected) return;
    PlayerPrefs::SetFloat(SaveKeys::TimeGift, PlayerPrefs::GetFloat(SaveKeys::TimeGift) + 1);
    RefreshGiftButton();
}

void UIManager::RefreshGiftButton() {
    Node* menu = mainPanel.Get();
    if (!menu || !menu->ActiveInHierarchy()) return;
    timeGiftCur = timeGift * 60 - int(std::ceil(PlayerPrefs::GetFloat(SaveKeys::TimeGift)));
    const bool ready = timeGiftCur <= 0;
    if (ready != (stateGift == StateGift::Open)) isRunGiftAnim = false;
    SetGiftBtnMainPanel(ready);
    if (Text* label = timeGiftTxt.Get()) label->text = ready ? "00 00" : TimeTextGift(timeGiftCur);
    if (Text* caption = giftCaptionTxt.Get())
        caption->text = ready ? MenuWords().freeGift : MenuWords().nextGift;
}

void UIManager::SetGiftBtnMainPanel(bool isActive) {
    if (Image* image = giftMainPanel.Get()) image->raycastTarget = isActive;
    if (Button* button = giftButton.Get()) button->interactable = isActive;
    stateGift = isActive ? StateGift::Open : StateGift::Idle;
    if (isRunGiftAnim) return;
    giftAnimName = isActive ? kGiftOpen : kGiftIdle;
    if (Node* figure = giftAnim.Get()) PlayGiftLoop(figure, isActive);
    isRunGiftAnim = true;
}

void UIManager::PressedGiftBtnMainPanel() {
    if (stateGift != StateGift::Open) return;
    // An even amount from 60 to 98, credited when the gold gift panel's animation ends.
    const int amount = 2 * Random::Range(30, 50);
    OnStartEffectGoldGiftPanel(amount);
    timeGift = NextTimeGift(timeGift);
    PlayerPrefs::SetInt(SaveKeys::TimeOfGift, timeGift);
    PlayerPrefs::SetFloat(SaveKeys::TimeGift, 0);
    // The button waits again at once: a second tap in the same second must not pay twice.
    RefreshGiftButton();
}

}  // namespace kelvo
