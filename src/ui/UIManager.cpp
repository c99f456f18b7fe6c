#include "ui/UIManager.h"
#include "ui/UIManagerFields.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "game/GameController.h"
#include "game/Manager.h"
#include "game/SaveKeys.h"
#include "meta/SoundAndAudioManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kelvo {

namespace {

// A damaged save can hold a balance near the limits; a reward must not wrap it around.
int AddClamped(int value, int add) {
    const int64_t sum = int64_t(value) + int64_t(add);
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(sum);
}

void ShowAndPlay(ParticleSystem* effect) {
    if (!effect) return;
    effect->node->SetActive(true);
    effect->Play();
}

}  // namespace

void UIManager::Awake() {
    ClaimSingleInstance(this);
}

void UIManager::Start() {
    if (instance == this) StartMenu();
}

void UIManager::OnDestroy() {
    // Rewards on the gift panel or waiting for it were earned; the scene going away must not
    // eat them. Closing the panel credits what it shows, and the balance is stored before the
    // counter's first step, so everything is kept at once.
    if (instance == this && GameController::instance) {
        if (Node* panel = EffectGoldGiftPanel.Get(); panel && panel->ActiveSelf())
            panel->SetActive(false);
        while (!pendingGoldGifts_.empty()) {
            RunEffectGold(pendingGoldGifts_.front(), true);
            pendingGoldGifts_.pop_front();
        }
    }
    ReleaseSingleInstance(this);
}

void UIManager::SetGoldTxtMainPanel(int gold) {
    if (Text* label = goldTxtMainPanel.Get()) label->text = std::to_string(gold);
}

// ---- The coin counter ----

Routine UIManager::EffectCoinMoneyPanel(int coinAdd, bool /*isSound*/) {
    GameController* gc = GameController::instance;
    if (!gc) {
        Log::Error("coins ", coinAdd, " could not be counted: no GameController in the scene");
        co_return;
    }
    // The balance is right and stored before the count starts: the count is only for show, and
    // several counts may run at once, each from the balance it found.
    int shown = gc->gold;
    gc->gold = AddClamped(gc->gold, coinAdd);
    if (coinAdd > 0) {
        gc->maxGold = AddClamped(gc->maxGold, coinAdd);
        PlayerPrefs::SetInt(SaveKeys::MaxGold, gc->maxGold);
    }
    PlayerPrefs::SetInt(SaveKeys::Gold, gc->gold);
    // An open store's unlock and upgrade buttons follow the coins now held.
    OnGoldChangedStores();

    const auto step = [&](int add) {
        shown = AddClamped(shown, add);
        PlayCoinSound();
        SetGoldTxtMainPanel(shown);
    };
    const int64_t magnitude = std::llabs(int64_t(coinAdd));
    if (magnitude > 9) {
        const int tenth = coinAdd / 10;
        for (int i = 1; i <= 9; ++i) {
            co_await Wait(kCoinCountStep);
            step(tenth);
        }
        co_await Wait(kCoinCountStep);
        step(int(int64_t(coinAdd) - 9 * int64_t(tenth)));
    } else if (coinAdd > 0) {
        for (int i = 0; i < coinAdd; ++i) {
            co_await Wait(kCoinCountStep);
            step(1);
        }
    } else if (coinAdd < 0) {
        step(coinAdd);
    }
}

void UIManager::RunEffectGold(int goldAdded, bool isSound) {
    StartCoroutine(EffectCoinMoneyPanel(goldAdded, isSound));
}

void UIManager::PlayCoinSound() const {
    Manager* m = Manager::instance;
    AudioSource* source = m ? m->audioGold.Get() : nullptr;
    if (!source) return;
    if (SoundAndAudioManager* sound = SoundAndAudioManager::instance)
        sound->SetAudioOther(sound->coinAdd ? sound->coinAdd : source->clip, source);
}

// ---- The gold gift panel ----

void UIManager::OnStartEffectGoldGiftPanel(int gold) {
    Node* panel = EffectGoldGiftPanel.Get();
    if (panel && panel->ActiveSelf()) {
        pendingGoldGifts_.push_back(gold);
        return;
    }
    ShowGoldGift(gold);
}

void UIManager::ShowGoldGift(int gold) {
    Node* panel = EffectGoldGiftPanel.Get();
    Text* label = goldAddEffectGoldGift.Get();
    if (!panel || !label) {
        // Without the panel the reward would never be credited; credit it straight away.
        Log::Error("the gold gift panel or its label is missing; ", gold,
                   " coins are credited without it");
        RunEffectGold(gold, true);
        return;
    }
    label->text = "+" + std::to_string(gold);
    if (SoundAndAudioManager* sound = SoundAndAudioManager::instance)
        sound->SetAudioOther(sound->openBox);
    panel->SetActive(true);
    ShowAndPlay(effectGoldGoldGift.Get());
}

void UIManager::OnEndEffectGoldGiftPanel() {
    if (pendingGoldGifts_.empty()) return;
    // The panel has just closed inside its own callbacks; the next announcement opens it on
    // the next frame, as a fresh animation.
    StartCoroutine([](UIManager* self) -> Routine {
        co_await NextFrame();
        Node* panel = self->EffectGoldGiftPanel.Get();
        if (self->pendingGoldGifts_.empty() || (panel && panel->ActiveSelf())) co_return;
        const int gold = self->pendingGoldGifts_.front();
        self->pendingGoldGifts_.pop_front();
        self->ShowGoldGift(gold);
    }(this));
}

KELVO_REGISTER_COMPONENT(UIManager, "UIManager", [](FieldReader& r, UIManager& c) {
    r.Ref("canvas", c.canvas);
    r.Ref("healTxtModeCampainPanel", c.healTxtModeCampainPanel);
    r.Ref("shieldTxtModeCampainPanel", c.shieldTxtModeCampainPanel);
    r.Ref("goldMainPanel", c.goldMainPanel);
    r.Ref("goldTxtMainPanel", c.goldTxtMainPanel);
    r.Ref("goldEffectMainPanel", c.goldEffectMainPanel);
    r.Ref("EffectGoldGiftPanel", c.EffectGoldGiftPanel);
    r.Ref("fieldLabels", c.fieldLabels);
    r.Ref("goldAddEffectGoldGift", c.goldAddEffectGoldGift);
    r.Ref("effectGoldGoldGift", c.effectGoldGoldGift);
    r.Ref("mainPanel", c.mainPanel);
    r.Ref("bgMainPanel", c.bgMainPanel);
    r.Ref("bgInGame", c.bgInGame);
    r.Ref("goldPanel", c.goldPanel);
    r.Ref("item", c.item);
    r.Ref("notice", c.notice);
    r.Ref("healthBarBossSurvival", c.healthBarBossSurvival);
    ReadUIManagerMenuFields(r, c);
    ReadUIManagerMatchFields(r, c);
    ReadUIManagerResultFields(r, c);
    ReadUIManagerStoreFields(r, c);
    ReadUIManagerRewardFields(r, c);
});

}  // namespace kelvo
