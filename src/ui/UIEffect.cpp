/*
 * Reacts to UI events by rescaling transforms, hiding panels and changing match state through the
 * shared manager instances. The component stores nothing itself: each handler looks up what it
 * needs when called and copes with null. Press and release handlers pair up on one transform,
 * while the item tutorial finishes later, in a coroutine.
 */
#include "ui/UIEffect.h"

#include "combat/BowScript.h"
#include "combat/StickMan.h"
#include "combat/StickManAnimation.h"
#include "game/GameController.h"
#include "game/Manager.h"
#include "game/SaveKeys.h"
#include "meta/SoundAndAudioManager.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/HandleViews.h"
#include "ui/UIAnimator.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

constexpr float kPressedScale = 0.9f;

}  // namespace

void UIEffect::Start() {
    AudioSource* own = GetComponent<AudioSource>();
    SoundAndAudioManager* sound = SoundAndAudioManager::instance;
    if (own && sound) sound->otherSource = own;
}

void UIEffect::EffectClickDownButton(Transform* pressed) {
    if (SoundAndAudioManager* sound = SoundAndAudioManager::instance)
        sound->SetAudioOther(sound->clickButton);
    // The scale is assigned, not multiplied, so a second press without a release stays at 0.9
    // instead of reaching 0.81.
    if (pressed) pressed->localScale = {kPressedScale, kPressedScale, 1};
}

// The mode buttons are the big cards of the main menu; their shrink is flat (z 0) and silent.
void UIEffect::EffectClickDownModeCampain(Transform* pressed) {
    if (pressed) pressed->localScale = {kPressedScale, kPressedScale, 0};
}

void UIEffect::EffectClickDownMode2Player(Transform* pressed) {
    EffectClickDownModeCampain(pressed);
}

void UIEffect::EffectClickDownModeSurvival(Transform* pressed) {
    EffectClickDownModeCampain(pressed);
}

void UIEffect::EffectClickDownModeOnline(Transform* pressed) {
    EffectClickDownModeCampain(pressed);
}

void UIEffect::EffectClickUpButton(Transform* pressed) {
    // No earlier scale is remembered: every button ends at 1, which also restores the z that a
    // mode button's press set to 0.
    if (pressed) pressed->localScale = {1, 1, 1};
}

void UIEffect::SetDeactivePanel(Node* panel) {
    if (!panel) return;
    // The request is dropped, not queued; the panel stays open until this is called again.
    if (UIManager::instance && UIManager::instance->isRandomGift) return;
    panel->SetActive(false);
}

void UIEffect::EndAnimation() {
    if (UIAnimator* animator = GetComponent<UIAnimator>()) animator->SetEnabled(false);
}

void UIEffect::EndTutorial() {
    if (UIAnimator* animator = GetComponent<UIAnimator>()) animator->SetBool("End", true);
    // Progress is saved before the fighter is looked up, so the tutorial counts as done even when
    // there is no player to reset.
    if (GameController* gc = GameController::instance) {
        gc->isPlayTutorial = 1;
        PlayerPrefs::SetInt(SaveKeys::IsPlayTutorial, 1);
        gc->isSpawnSuperHintFire = 0;
    }
    Manager* m = Manager::instance;
    StickMan* player = m ? m->player1.Get() : nullptr;
    if (!player) return;
    player->isClick = false;
    if (BowScript* bow = player->bow.Get()) {
        bow->isInitial = true;
        bow->ClearHintFire();
        bow->SetBeginFire(false, false);
    }
    if (StickManAnimation* animation = player->stickManAnimation.Get()) animation->OnIdle();
}

void UIEffect::OnEndTutorialItem() {
    Manager* m = Manager::instance;
    StickMan* player = m ? m->player1.Get() : nullptr;
    // Health is compared now, before the wait: 80 of 100 is hurt, 100 of 100 is not, and damage
    // taken during the wait doesn't change the branch.
    StartCoroutine(EndTutorialItem(player && player->curHp < player->hp));
}

Routine UIEffect::EndTutorialItem(bool hurt) {
    co_await Wait(hurt ? 2.0f : 1.0f);
    // Looked up after the wait, since the instance may have changed or gone meanwhile.
    Manager* m = Manager::instance;
    if (!m) co_return;
    if (hurt) {
        m->autoExactly = 2;
        Show(m->tutorialItem1, false);
        Show(m->tutorialItem2, true);
    } else {
        m->autoExactly = 1;
    }
}

KELVO_REGISTER_COMPONENT(UIEffect, "UIEffect");

}  // namespace kelvo
