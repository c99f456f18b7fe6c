#pragma once
// The game scene, headless with the saved progress in memory, for the tests of the result
// screens and the daily gift: the managers, the canvas with every panel, a test build of the
// services bridge (videos pay at once) and helpers to press buttons by name and to look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GameSceneRig.h"

#include "game/GameController.h"
#include "game/GameScene.h"
#include "game/Manager.h"
#include "game/StandInFighter.h"
#include "meta/LanguageManager.h"
#include "platform/EngineComponents.h"
#include "platform/Harness.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/content/Template.h"
#include "platform/render/Fonts.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/BridgeController.h"
#include "ui/UIManager.h"

namespace kelvo::test {

class ResultSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::UseMemory();
        GameSceneRig rig;
        ASSERT_TRUE(rig.Load(harness));
        m = rig.m;
        gc = rig.gc;
        ui = rig.ui;
        gc->isPlayTutorial = 1;
        BridgeController::Get().testGame = true;
    }
    void TearDown() override {
        BridgeController::Get().testGame = false;
        Template::ClearCache();
    }

    /// The first button named `name` under `panel`, clicked as a tap would.
    void Press(const Handle<Node>& panel, const char* name) {
        ASSERT_TRUE(panel);
        Node* n = panel->FindDeep(name);
        ASSERT_NE(n, nullptr) << name;
        Button* b = n->GetComponent<Button>();
        ASSERT_NE(b, nullptr) << name;
        b->Click();
    }
    static bool Shown(const Handle<Node>& n) { return n && n->ActiveInHierarchy(); }
    /// A fresh save's menu opens the day's video bonus, and closing it the one-time gifts: each
    /// put away as a player would, their coins counted in before the test goes on.
    void CloseMenuPopups() {
        for (int i = 0; i < 6; ++i) {
            if (Shown(ui->watchAdsBonusPanel)) {
                ui->PressedBackWatchAdsBonusPanel();
            } else if (Shown(ui->recompensePanel)) {
                ui->PressedOkRecompensePanel();
            } else {
                return;
            }
            harness.StepSeconds(4);
        }
    }
    static void Show(const Handle<Node>& n, bool on) {
        if (Node* node = n.Get()) node->SetActive(on);
    }
    template <class T>
    static std::string TextOf(const Handle<T>& label) {
        return label ? label->text : std::string("<no label>");
    }

    void UseLanguage(int language) {
        gc->language = language;
        ASSERT_NE(LanguageManager::instance, nullptr);
        LanguageManager::instance->SetLanguageTxt();
    }

    /// Every shown label of `panel` fits its box at the size it is drawn at.
    void ExpectLabelsFit(const Handle<Node>& panel) {
        ASSERT_TRUE(panel);
        for (Text* t : panel->GetComponentsInChildren<Text>()) {
            const RectTransform* rt = t->node->GetComponent<RectTransform>();
            if (!rt || t->text.empty()) continue;
            const Vec2 size = MeasureText(t->text, t->Style(t->FittedFontSize()));
            const UiRect r = rt->Rect();
            EXPECT_LE(size.x, r.width * 1.04f + 2) << t->node->Path() << ": \"" << t->text << "\"";
            EXPECT_LE(size.y, r.height * 1.04f + 2) << t->node->Path() << ": \"" << t->text << "\"";
        }
    }

    /// With KELVO_SHOT_DIR set, the frame at each of the game's screen shapes as PNG files.
    void Shots(const std::string& name) {
        const char* dir = std::getenv("KELVO_SHOT_DIR");
        if (!dir) return;
        for (auto [w, h] : {std::pair{1920, 1080}, {1280, 720}, {2400, 1080}}) {
            Renderer renderer(w, h);
            ApplySortingLayers(renderer);
            renderer.RenderFrame();
            renderer.Screenshot(std::string(dir) + "/" + name + "_" + std::to_string(w) + "x" +
                                std::to_string(h) + ".png");
        }
    }

    Harness harness{5};
    Manager* m = nullptr;
    GameController* gc = nullptr;
    UIManager* ui = nullptr;
};

}  // namespace kelvo::test
