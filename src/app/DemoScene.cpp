#include "app/DemoScene.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace kelvo {
namespace {

/// Turns its node at a steady rate.
class Spinner : public Component {
public:
    float degreesPerSecond = 90;
    void Update() override { transform->localRotation += degreesPerSecond * Time::deltaTime; }
};

/// Every half second drops a spark that lives for a while, so creation and deferred
/// destruction run all the time.
class SparkFountain : public Component {
public:
    int sparksAlive = 0;
    int sparksMade = 0;
    void Start() override { StartCoroutine(Emit()); }

private:
    Routine Emit() {
        while (true) {
            co_await Wait(0.5f);
            Node* spark = Node::Create("spark", node);
            spark->transform.localPosition = {Random::Range(-2.0f, 2.0f), Random::Range(0.0f, 1.0f), 0};
            spark->AddComponent<Spinner>()->degreesPerSecond = Random::Range(-360.0f, 360.0f);
            ++sparksMade;
            Destroy(spark, Random::Range(1.0f, 3.0f));
        }
    }
};

/// Says once per second of game time what the scene is doing.
class DemoClock : public Component {
public:
    void Start() override { StartCoroutine(Tick()); }

private:
    Routine Tick() {
        int seconds = 0;
        while (true) {
            co_await Wait(1.0f);
            ++seconds;
            auto* fountain = Engine::Get().FindFirst<SparkFountain>();
            Log::Info("demo: ", seconds, " s of game time, frame ", Time::frameCount, ", sparks made ",
                      fountain ? fountain->sparksMade : 0, ", nodes alive ", ObjectRegistry::LiveCount());
        }
    }
};

void BuildDemo(Scene&) {
    Node* root = Node::Create("DemoRoot");
    root->AddComponent<DemoClock>();
    Node* wheel = Node::Create("Wheel", root);
    wheel->AddComponent<Spinner>();
    Node* fountain = Node::Create("Fountain", root);
    fountain->transform.localPosition = {0, -1, 0};
    fountain->AddComponent<SparkFountain>();
}

}  // namespace

void RegisterDemoScene() { SceneManager::Register("demo", BuildDemo); }

}  // namespace kelvo
