#pragma once
// The game scene for the tests that play it: built over whatever the test stored first, three frames in,
// with its match record, saved progress and panels at hand.
#include <gtest/gtest.h>

#include "game/GameController.h"
#include "game/GameScene.h"
#include "game/Manager.h"
#include "game/StandInFighter.h"
#include "platform/Harness.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/content/Template.h"
#include "ui/UIManager.h"

namespace kelvo::test {

/// A test over the shipped game content: an in-memory save, the game's scenes and the stand-ins
/// for kinds not built yet registered, and log lines captured rather than printed.
class GameContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::UseMemory();
        Template::ClearCache();
        RegisterGameScenes();
        StandInForMissingKinds();
        Log::StartCapture();
    }
    void TearDown() override {
        Log::StopCapture();
        Template::ClearCache();
    }
};

struct GameSceneRig {
    Manager* m = nullptr;
    GameController* gc = nullptr;
    UIManager* ui = nullptr;

    /// Builds the scene; false (with a test failure) when a manager is missing.
    bool Load(Harness& harness) {
        Template::ClearCache();
        RegisterGameScenes();
        StandInForMissingKinds();
        SceneManager::LoadScene("game");
        harness.Step(3);
        m = Manager::instance;
        gc = GameController::instance;
        ui = UIManager::instance;
        EXPECT_NE(m, nullptr);
        EXPECT_NE(gc, nullptr);
        EXPECT_NE(ui, nullptr);
        return m && gc && ui;
    }
};

}  // namespace kelvo::test
