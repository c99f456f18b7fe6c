// kelvo: the game's program. Parses the command line, then runs the game in a window or headless.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DemoScene.h"
#include "platform/Engine.h"
#include "platform/DataDir.h"
#include "platform/audio/AudioSystem.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Scene.h"

using namespace kelvo;

namespace {

int RunHeadless(const Options& o) {
    constexpr float kFrame = 1.0f / 60.0f;
    Engine& engine = Engine::Get();
    for (long f = 0; o.frames < 0 || f < o.frames; ++f) engine.Frame(kFrame, false);
    if (!o.screenshot.empty()) std::printf("kelvo: --screenshot is not available yet\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "kelvo: %s\n%s", parsed.error.c_str(), Usage().c_str());
        return 2;
    }
    const Options& o = parsed.options;
    if (o.help) {
        std::printf("%s", Usage().c_str());
        return 0;
    }
    uint64_t seed = o.seed ? *o.seed : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::Seed(seed);

    std::string dataDir = ResolveDataDir(o.dataDir);
    Log::OpenFile(dataDir);
    Log::Info("kelvo starting (seed ", seed, ", data in ", dataDir, ")");
    PlayerPrefs::OpenFile(dataDir);
    if (o.headless)
        AudioSystem::Get().InitSilent();
    else
        AudioSystem::Get().Init();

    RegisterDemoScene();
    std::string start = o.scene.empty() ? "demo" : o.scene;
    if (SceneManager::IndexOf(start) < 0) {
        std::fprintf(stderr, "kelvo: no scene \"%s\"\n%s", start.c_str(), Usage().c_str());
        return 2;
    }
    SceneManager::LoadScene(start);
    Engine::Get().Frame(0, false);  // the load takes effect at the end of a frame
    int status = RunHeadless(o);
    AudioSystem::Get().Shutdown();
    return status;
}
