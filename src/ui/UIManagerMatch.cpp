// The campaign HUD: what a match starts with, the running score and its count, the level label,
// the progress bar toward the boss, and the pull line the player's draw shows.
#include <algorithm>
#include <string>

#include "game/GameController.h"
#include "game/Manager.h"
#include "game/SaveKeys.h"
#include "meta/LanguageManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/HandleViews.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"
#include "ui/UIManagerFields.h"

namespace kelvo {

// The match screen's own behaviours live next to the code that drives them; naming them here
// keeps their files in every program that has the UIManager.
KELVO_LINK_COMPONENT(ItemButtonsModeCampain);
KELVO_LINK_COMPONENT(BossBannerAnimation);
KELVO_LINK_COMPONENT(TutorialHandAnimation);

// The item holder stands on the player's side of the screen: a holder laid out from the left
// edge is laid out from the right edge when the player stands right, and back.
void UIManager::PlaceItemHolder(Node* holder, int control) {
    auto* rect = holder ? holder->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    const bool onRight = rect->anchorMin.x + rect->anchorMax.x > 1.0f;
    const bool wantRight = control != 0;
    if (onRight == wantRight) return;
    const float minX = rect->anchorMin.x;
    rect->anchorMin.x = 1 - rect->anchorMax.x;
    rect->anchorMax.x = 1 - minX;
    rect->pivot.x = 1 - rect->pivot.x;
    rect->anchoredPosition.x = -rect->anchoredPosition.x;
}

void UIManager::OnStartModeCampain() {
    GameController* gc = GameController::instance;
    Manager* m = Manager::instance;
    if (!gc || !m) {
        Log::Error("the campaign cannot start: no ", gc ? "Manager" : "GameController",
                   " in the scene");
        return;
    }
    // From the menu to the match screen.
    Show(mainPanel, false);
    Show(bgMainPanel, false);
    Show(bgInGame, true);
    Show(goldPanel, true);
    Show(modeCampainPanel, true);
    gc->stateGame = StateGame::RunningGame;
    m->OnStartGameModeCampain();

    // The coin counter is only for reading while the fingers are busy drawing.
    if (Text* coins = goldTxtMainPanel.Get()) coins->raycastTarget = false;
    Show(item, true);
    Show(animBoss, false);
    PlaceItemHolder(item.Get(), gc->control);

    SetScoreTxtModeCampain(PlayerPrefs::GetInt(SaveKeys::CurScore));
    SetLevelTxtModeCampain(gc->level);

    StopCoroutine(progressBarRoutine);
    progressBarRoutine = 0;
    if (Image* fill = progressBarModeCampainPanel.Get()) {
        if (Node* bar = fill->node->Parent()) bar->SetActive(true);
        fill->fillAmount = 0;
    }
    SetHealTxtModeCampain();
    SetShieldTxtModeCampain();
    HideHintFire1();

    if (gc->isPlayTutorial == 1) {
        Show(animTutorial, false);
        gc->isSpawnSuperHintFire = 1;
    } else if (Node* hand = animTutorial.Get()) {
        // The very first match: the hand plays it from the start.
        hand->SetActive(false);
        hand->SetActive(true);
    }
}

void UIManager::SetScoreTxtModeCampain(int score) {
    if (Text* label = scoreTxtModeCampainPanel.Get()) label->text = std::to_string(score);
}

void UIManager::SetLevelTxtModeCampain(int level) {
    Text* label = levelTxtModeCampainPanel.Get();
    if (!label) return;
    const LanguageManager* words = LanguageManager::instance;
    const std::string caption = words && !words->level.empty() ? words->level : "Level";
    label->text = caption + " " + std::to_string(level);
}

void UIManager::RunEffectScoreModeCampain(int coinAdd) {
    StartCoroutine(EffectScoreModeCampainPanel(coinAdd));
}

Routine UIManager::EffectScoreModeCampainPanel(int coinAdd) {
    GameController* gc = GameController::instance;
    if (!gc) {
        Log::Error("points ", coinAdd, " could not be counted: no GameController in the scene");
        co_return;
    }
    // The score is right and stored before the count starts; the count is only for show.
    int shown = gc->score;
    gc->score += coinAdd;
    PlayerPrefs::SetInt(SaveKeys::CurScore, gc->score);
    if (gc->score > gc->bestScore) {
        gc->bestScore = gc->score;
        PlayerPrefs::SetInt(SaveKeys::BestScore, gc->bestScore);
        SetBestScoreTxtMainPanel();
    }
    if (coinAdd <= 0) co_return;

    if (coinAdd > 9) {
        const int tenth = coinAdd / 10;
        for (int i = 1; i <= 9; ++i) {
            co_await Wait(kScoreCountStep);
            shown += tenth;
            SetScoreTxtModeCampain(shown);
        }
        co_await Wait(kScoreCountStep);
        shown += coinAdd - 9 * tenth;
        SetScoreTxtModeCampain(shown);
        co_return;
    }
    for (int i = 0; i < coinAdd; ++i) {
        co_await Wait(kScoreCountStep);
        SetScoreTxtModeCampain(++shown);
    }
}

void UIManager::SetProgressBarLevel(float expEnough) {
    Image* fill = progressBarModeCampainPanel.Get();
    const GameController* gc = GameController::instance;
    if (!fill || !gc) return;
    StopCoroutine(progressBarRoutine);
    progressBarRoutine = 0;
    if (gc->exp == 0) {
        fill->fillAmount = 0;
        return;
    }
    // A threshold of nothing is reached at once; the bar never shows more than full.
    const float target = expEnough > 0 ? std::clamp(float(gc->exp) / expEnough, 0.0f, 1.0f) : 1.0f;
    progressBarRoutine = StartCoroutine([](UIManager* self, float share) -> Routine {
        while (Image* bar = self->progressBarModeCampainPanel.Get()) {
            if (bar->fillAmount >= share) break;
            bar->fillAmount = std::min(bar->fillAmount + kProgressBarGrowth, share);
            co_await Wait(kProgressBarStep);
        }
        self->progressBarRoutine = 0;
    }(this, target));
}

void UIManager::HideHintFire1() {
    Show(startHintFire1, false);
    Show(endHintFire1, false);
    if (LineRenderer* line = lineHintFire1.Get()) line->node->SetActive(false);
}

void ReadUIManagerMatchFields(FieldReader& r, UIManager& c) {
    r.Ref("modeCampainPanel", c.modeCampainPanel);
    r.Ref("scoreTxtModeCampainPanel", c.scoreTxtModeCampainPanel);
    r.Ref("levelTxtModeCampainPanel", c.levelTxtModeCampainPanel);
    r.Ref("progressBarModeCampainPanel", c.progressBarModeCampainPanel);
    r.Ref("healImgModeCampainPanel", c.healImgModeCampainPanel);
    r.Ref("valueHealModeCampain", c.valueHealModeCampain);
    r.Ref("shieldImgModeCampainPanel", c.shieldImgModeCampainPanel);
    r.Ref("valueShieldModeCampain", c.valueShieldModeCampain);
    r.Ref("animBoss", c.animBoss);
    r.Ref("nameBoss", c.nameBoss);
    r.Ref("titleBoss", c.titleBoss);
    r.Ref("healthBarModeCampainPanel", c.healthBarModeCampainPanel);
    r.Ref("animTutorial", c.animTutorial);
    r.Ref("tay0", c.tay0);
    r.Ref("tay1", c.tay1);
    r.Ref("startHintFire1", c.startHintFire1);
    r.Ref("endHintFire1", c.endHintFire1);
    r.Ref("lineHintFire1", c.lineHintFire1);
}

}  // namespace kelvo
