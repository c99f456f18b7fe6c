#pragma once
// The game scene headless, for the main menu's tests: the saved state is written first (each
// test seeds what it needs into the in-memory store), then the scene loads and the menu starts.
#include <gtest/gtest.h>

#include <string>

#include "game/GameController.h"
#include "game/GameScene.h"
#include "game/Manager.h"
#include "GameSceneRig.h"
#include "game/StandInFighter.h"
#include "meta/LanguageManager.h"
#include "platform/Harness.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/content/Template.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"
#include "ui/UpgradeManager.h"

namespace kelvo::test {

class MainMenuScene : public GameContentTest {
protected:

    /// Builds the scene over what the test has stored; the menu has started when it returns.
    void Load() {
        SceneManager::LoadScene("game");
        harness.Step(3);
        gc = GameController::instance;
        ui = UIManager::instance;
        lm = LanguageManager::instance;
        upgrades = UpgradeManager::instance;
        ASSERT_NE(gc, nullptr);
        ASSERT_NE(ui, nullptr);
        ASSERT_NE(upgrades, nullptr);
        ASSERT_TRUE(ui->mainPanel);
    }

    /// Starts over with an empty save, for tables of saved states: the GameController that
    /// outlives scene loads goes too, so the next Load reads the new save.
    void Fresh() {
        if (GameController::instance) Destroy(GameController::instance->node);
        harness.Step();
        TearDown();
        SetUp();
    }

    static bool Shown(const Handle<Node>& n) { return n && n->ActiveInHierarchy(); }
    static std::string TextOf(const Handle<Text>& t) { return t ? t->text : "<no label>"; }
    static void Click(const Handle<Button>& b) {
        ASSERT_TRUE(b) << "button missing from the scene";
        b->Click();
    }

    /// Runs frames until the gold gift panel has credited its coins and closed.
    void FinishGoldGift() {
        for (int i = 0; i < 600 && ui->EffectGoldGiftPanel->ActiveSelf(); ++i) harness.Step();
        harness.StepSeconds(1);
    }

    /// The screen point at the centre of a UI element, where a finger would press it.
    static Vec2 ScreenCentre(Node* n) {
        Vec2 corners[4];
        n->GetComponent<RectTransform>()->GetWorldCorners(corners);
        const Vec2 world = (corners[0] + corners[2]) * 0.5f;
        return Camera::main()->WorldToScreenPoint(world);
    }

    Harness harness{11};
    GameController* gc = nullptr;
    UIManager* ui = nullptr;
    LanguageManager* lm = nullptr;
    UpgradeManager* upgrades = nullptr;
};

}  // namespace kelvo::test
