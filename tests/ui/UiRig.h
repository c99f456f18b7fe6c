#pragma once
// A headless game scene for the UI effect tests: the saved progress (gold 0, both sound
// settings on), the match record with its coin source, the sound manager with its music and
// effects sources, and the UI manager with a coin counter (label and sparkles) and a gold gift
// panel built as the scene builds it, hidden until a reward shows it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/GameController.h"
#include "game/Manager.h"
#include "meta/SoundAndAudioManager.h"
#include "platform/EngineComponents.h"
#include "platform/Harness.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "ui/EndAnimation.h"
#include "ui/GoldGiftAnimation.h"
#include "ui/UIManager.h"
#include "ui/UiComponents.h"

namespace kelvo::test {

class UiTest : public ::testing::Test {
protected:
    Harness harness{5};
    GameController* gc = nullptr;
    Manager* manager = nullptr;
    SoundAndAudioManager* sound = nullptr;
    AudioSource* music = nullptr;
    AudioSource* effects = nullptr;
    AudioSource* coinSource = nullptr;
    UIManager* ui = nullptr;
    Text* goldLabel = nullptr;
    ParticleSystem* counterSparkles = nullptr;
    Node* giftPanel = nullptr;
    Text* giftLabel = nullptr;
    ParticleSystem* giftSparkles = nullptr;
    GoldGiftAnimation* giftAnimation = nullptr;

    void SetUp() override {
        PlayerPrefs::UseMemory();
        AudioSystem::Get().InitSilent();
        RegisterEngineComponents();
        RegisterUiComponents();
        gc = Node::Create("GameController")->AddComponent<GameController>();
        Node* record = Node::Create("Manager");
        manager = record->AddComponent<Manager>();
        manager->poolTF = Node::Create("poolTF", record);
        manager->characterTF = Node::Create("characterTF", record);
        coinSource = Node::Create("audioGold", record)->AddComponent<AudioSource>();
        manager->audioGold = coinSource;

        Node* soundNode = Node::Create("SoundAndAudioManager");
        music = soundNode->AddComponent<AudioSource>();
        effects = Node::Create("otherSource", soundNode)->AddComponent<AudioSource>();
        sound = soundNode->AddComponent<SoundAndAudioManager>();
        sound->otherSource = effects;

        Node* canvas = Node::Create("Canvas");
        ui = Node::Create("UIManager")->AddComponent<UIManager>();
        ui->canvas = canvas;
        Node* counter = Node::Create("coins", canvas);
        counter->transform.localPosition = {8, 4, 0};
        goldLabel = counter->AddComponent<Text>();
        counterSparkles = Particles("sparkles", counter);
        ui->goldMainPanel = counter;
        ui->goldTxtMainPanel = goldLabel;
        ui->goldEffectMainPanel = counterSparkles;

        giftPanel = Node::Create("EffectGoldGiftPanel", canvas);
        giftPanel->SetActive(false);
        Node* box = Node::Create("box", giftPanel);
        giftLabel = Node::Create("amount", box)->AddComponent<Text>();
        giftSparkles = Particles("sparkles", giftPanel);
        giftPanel->AddComponent<EndAnimation>()->goldAddCoin = giftLabel;
        giftAnimation = giftPanel->AddComponent<GoldGiftAnimation>();
        giftAnimation->box = box;
        ui->EffectGoldGiftPanel = giftPanel;
        ui->goldAddEffectGoldGift = giftLabel;
        ui->effectGoldGoldGift = giftSparkles;
        harness.Step();  // the saved progress loads: 0 coins, music and effect sounds on
    }

    static ParticleSystem* Particles(const char* name, Node* parent) {
        auto* p = Node::Create(name, parent)->AddComponent<ParticleSystem>();
        p->playOnAwake = false;
        p->duration = 0.5f;
        return p;
    }

    // Frames short enough that no two steps of the coin counter fall in one of them.
    static constexpr float kShortFrame = 1.0f / 240;

    // The coin counter's label after each frame in which it changed, for `seconds`.
    std::vector<int> CounterReadings(float seconds) {
        std::vector<int> readings;
        std::string last = goldLabel->text;
        for (float t = 0; t < seconds; t += kShortFrame) {
            harness.Step(1, kShortFrame);
            if (goldLabel->text != last) {
                last = goldLabel->text;
                readings.push_back(std::stoi(last));
            }
        }
        return readings;
    }
};

}  // namespace kelvo::test
