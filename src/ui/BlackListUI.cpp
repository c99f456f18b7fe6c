/*
 * Animates one entry: its slide moves into place, and a defeat stamp is shown, hidden or dropped
 * onto it. The timed effects run as coroutines, with SetBossDefeat and SetEndBossDefeat sharing
 * Stamp. The end variant goes on to play a closing sound, set endStampLanded and have UIManager
 * reveal the rest of the panel. Sounds play only while GameController exists and its music value
 * is 1.
 */
#include "ui/BlackListUI.h"

#include "game/GameController.h"
#include "game/Manager.h"
#include "meta/SoundAndAudioManager.h"
#include "platform/Node.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/HandleViews.h"
#include "platform/ui/Text.h"
#include "ui/SkeletonGraphicAnimtion.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

constexpr float kStampStartScale = 2.2f;

bool EffectsOn() {
    const GameController* gc = GameController::instance;
    return gc && gc->music == 1;
}

}  // namespace

void BlackListUI::OnStartBlackList(float waitTime) {
    // Moved to the start position before the wait, so the slide does not sit at its final place
    // until the tween begins.
    if (Node* s = slide.Get()) {
        Vec3 p = s->transform.localPosition;
        p.x = slideFrom;
        s->transform.localPosition = p;
    }
    StartCoroutine(SlideIn(waitTime));
}

Routine BlackListUI::SlideIn(float waitTime) {
    co_await Wait(waitTime);
    Node* s = slide.Get();
    if (!s) co_return;
    Tweens::LocalMoveX(s, 0, 0.1f).SetEase(Ease::Linear).OnComplete([this] {
        if (EffectsOn())
            if (AudioSource* a = audioSource.Get()) a->Play();
    });
}

// Shows the stamp in its final state without the drop. The scale is reset because Stamp starts it
// at 2.2.
void BlackListUI::ShowStampNow() {
    Show(stampHolder, true);
    if (Node* stamp = defeatRect.Get()) {
        stamp->SetActive(true);
        stamp->transform.localScale = Vec3(1, 1, 1);
    }
}

void BlackListUI::HideStamp() {
    Show(stampHolder, false);
}

void BlackListUI::SetBossDefeat(float waitTime) {
    StartCoroutine(Stamp(waitTime, false));
}

void BlackListUI::SetEndBossDefeat(float waitTime) {
    StartCoroutine(Stamp(waitTime, true));
}

Routine BlackListUI::Stamp(float waitTime, bool isLast) {
    // This short wait is taken off the next one: a waitTime of 0.5 is split into 0.02 and 0.48, so
    // the stamp still drops after 0.5 seconds in all.
    if (!isLast) co_await Wait(0.02f);
    Show(stampHolder, false);
    Show(defeatRect, false);
    co_await Wait(isLast ? waitTime : waitTime - 0.02f);
    Show(stampHolder, true);
    Node* stamp = defeatRect.Get();
    if (!stamp) co_return;
    stamp->SetActive(true);
    stamp->transform.localScale = Vec3(kStampStartScale, kStampStartScale, 1);
    Tweens::Scale(stamp, 1.0f, 0.1f);
    // Matches the length of the scale tween, so the sound comes as the stamp lands; change both
    // together.
    co_await Wait(0.1f);
    PlayStampSound();
    if (!isLast) co_return;
    co_await Wait(0.5f);
    if (EffectsOn())
        if (SoundAndAudioManager* s = SoundAndAudioManager::instance)
            s->PlayAudio(s->blackListComplete);
    // Set before the reveal, so it already holds when UIManager runs.
    endStampLanded = true;
    // The panel's reveal brings in its buttons and gives the wheel its free spin.
    if (UIManager* ui = UIManager::instance) ui->RevealCompleteBlackList();
}

void BlackListUI::PlayStampSound() {
    if (!EffectsOn()) return;
    SoundAndAudioManager* s = SoundAndAudioManager::instance;
    AudioSource* a = audioSource.Get();
    if (s && a && s->dongDau) a->PlayOneShot(s->dongDau);
}

KELVO_REGISTER_COMPONENT(BlackListUI, "BlackListUI", [](FieldReader& r, BlackListUI& c) {
    r.Ref("slide", c.slide);
    r.Ref("figure", c.figure);
    r.Ref("bowName", c.bowName);
    r.Ref("nameLabel", c.nameLabel);
    r.Ref("stampHolder", c.stampHolder);
    r.Ref("defeatRect", c.defeatRect);
    r.Ref("audioSource", c.audioSource);
    r.Field("slideFrom", c.slideFrom);
});

}  // namespace kelvo
