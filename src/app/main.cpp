// kelvo: the game's program. Parses the command line, then runs the game in a window or headless.
#include <algorithm>
#include <chrono>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/DemoScene.h"
#include "app/IconScene.h"
#include "game/AutoPlayer.h"
#include "game/AutoPlayerOnline.h"
#include "game/GameScene.h"
#include "modes/OnlineDuelManager.h"
#include "platform/EngineComponents.h"
#include "platform/Engine.h"
#include "platform/DataDir.h"
#include "platform/FetchAddress.h"
#include "platform/DeviceClock.h"
#include "platform/LocalNotifications.h"
#include "platform/Input.h"
#include "platform/WebRequest.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/Log.h"
#include "platform/OpenUrl.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/content/Content.h"
#include "platform/WindowSettings.h"
#include "platform/database/RealtimeDatabase.h"
#include "services/BridgeLeaderBoard.h"
#include "services/RemoteConfig.h"
#include "services/UsageStatistics.h"

using namespace kelvo;

namespace {

// Headless runs advance by this fixed step however fast the machine is, so 600 frames are 10
// seconds of game time. A windowed run uses it for its first frame only.
constexpr float kFrame = 1.0f / 60.0f;

// The built-in player of the command line: the online one hosts or joins a duel.
struct BuiltInPlayer {
    std::unique_ptr<AutoPlayer> offline;
    std::unique_ptr<AutoPlayerOnline> online;

    BuiltInPlayer(const Options& o, uint64_t seed) {
        if (!o.autoplay) return;
        if (o.autoplayMode == "online") {
            AutoPlayerOnline::Plan plan;
            plan.host = o.hostPort.has_value();
            plan.port = plan.host ? *o.hostPort : o.joinPort;
            plan.address = o.joinHost;
            online = std::make_unique<AutoPlayerOnline>(plan, seed);
        } else {
            offline = std::make_unique<AutoPlayer>(o.autoplayMode);
        }
    }
    void BeforeFrame() {
        if (offline) offline->BeforeFrame();
        if (online) online->BeforeFrame();
    }
    /// The frame a picture is taken at: the run's, or in an online duel the duel's (-1 while
    /// none runs).
    long Counted(long runFrame) const {
        if (!online) return runFrame;
        const OnlineDuelManager* duel = OnlineDuelManager::Get();
        const LockstepSession* session = duel ? duel->Session() : nullptr;
        return session ? long(session->Frame()) : -1;
    }
    /// The online player is done with its duel: the program ends with its status.
    bool Finished() const { return online && online->Finished(); }
    int Status() const { return online ? online->ExitStatus() : 0; }
};

int RunHeadless(const Options& o, uint64_t seed) {
    Engine& engine = Engine::Get();
    Input::screenWidth = o.width;
    Input::screenHeight = o.height;
    // A headless run draws nothing unless a picture is wanted; then only the last frame.
    std::unique_ptr<Renderer> offscreen;
    if (!o.screenshot.empty()) {
        offscreen = std::make_unique<Renderer>(o.width, o.height);
        ApplySortingLayers(*offscreen);
    }
    BuiltInPlayer autoplay(o, seed);
    bool shotTaken = false;
    for (long f = 0; o.frames < 0 || f < o.frames; ++f) {
        if (autoplay.Finished()) break;
        if (FrameGate* gate = engine.frameGate; gate && !gate->MayRunFrame()) {
            // An online duel waits for the other side's touches: no frame runs (and none is
            // counted), the link keeps talking on its own thread.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            --f;
            continue;
        }
        autoplay.BeforeFrame();
        // The picture of a chosen frame is drawn as that frame runs.
        const bool shot = offscreen && o.screenshotFrame && !shotTaken && autoplay.Counted(f) == *o.screenshotFrame;
        if (FrameGate* gate = engine.frameGate) gate->BeforeFrame();
        engine.Frame(kFrame, shot || (offscreen && !o.screenshotFrame && f == o.frames - 1));
        if (shot) {
            shotTaken = true;
            if (!offscreen->Screenshot(o.screenshot)) return 1;
        }
    }
    if (offscreen && !o.screenshotFrame && !offscreen->Screenshot(o.screenshot)) return 1;
    return autoplay.Status();
}

// The window as this machine last showed it, unless this run's command line says otherwise.
Window::Options WindowOptions(const Options& o, const WindowSettings& remembered) {
    Window::Options wo;
    wo.width = o.sizeGiven ? o.width : remembered.width;
    wo.height = o.sizeGiven ? o.height : remembered.height;
    if (!o.sizeGiven) {
        wo.x = remembered.x;
        wo.y = remembered.y;
    }
    wo.fullscreen = o.fullscreen.value_or(remembered.fullscreen);
    return wo;
}

// What to remember: the window as the player left it; what the command line set for this run
// only (fullscreen, size) is not kept unless the player changed it since.
WindowSettings SettingsToKeep(const Options& o, const Window::Options& opened,
                              const WindowSettings& remembered, const Window& window) {
    WindowSettings now = window.Settings();
    if (o.fullscreen && now.fullscreen == opened.fullscreen) now.fullscreen = remembered.fullscreen;
    if (o.sizeGiven && now.width == opened.width && now.height == opened.height) {
        now.width = remembered.width;
        now.height = remembered.height;
        now.x = remembered.x;
        now.y = remembered.y;
    }
    return now;
}

int RunWindowed(const Options& o, const std::string& dataDir, uint64_t seed) {
    const WindowSettings remembered = WindowSettings::Load(dataDir);
    const Window::Options wo = WindowOptions(o, remembered);
    auto window = Window::Open(wo);
    if (!window) {
        Log::Error("no window could be opened (is there a display?); try --headless");
        return 1;
    }
    Log::Info("window ", window->Width(), "x", window->Height(),
              window->IsFullscreen() ? ", fullscreen" : ", windowed");
    window->InstallInputHook();
    // A player at a window may follow the game's links; headless runs only log them.
    AllowOpeningUrls(true);
    Engine& engine = Engine::Get();
    int status = 0;
    {
        Renderer renderer(*window);
        ApplySortingLayers(renderer);
        BuiltInPlayer autoplay(o, seed);
        auto last = std::chrono::steady_clock::now();
        auto lastStallDraw = last;
        float gateTime = 0;
        for (long f = 0; !window->ShouldQuit() && (o.frames < 0 || f < o.frames); ++f) {
            if (autoplay.Finished()) break;
            auto now = std::chrono::steady_clock::now();
            if (engine.IsApplicationPaused()) {
                // Minimised or sent away: the game stands still, as a phone app does, and
                // only the window's events are looked at until it returns.
                window->WaitForEvents(100);
                last = std::chrono::steady_clock::now();
                --f;
                continue;
            }
            float dt = std::chrono::duration<float>(now - last).count();
            last = now;
            if (engine.frameGate) {
                // An online duel: fixed 1/60 s frames paced by the wall clock, each only once
                // both sides' touches for it are in; meanwhile the window stays responsive.
                gateTime = std::min(gateTime + dt, 0.25f);
                bool ran = false;
                while (gateTime >= kFrame && engine.frameGate && engine.frameGate->MayRunFrame()) {
                    autoplay.BeforeFrame();
                    if (engine.frameGate) engine.frameGate->BeforeFrame();
                    engine.Frame(kFrame, true);
                    gateTime -= kFrame;
                    ran = true;
                }
                if (!ran) {
                    if (engine.pollInput) engine.pollInput();
                    // A long wait on the other side still shows what it says (a pause, a
                    // replay asked for): the picture is drawn again, nothing runs.
                    if (now - lastStallDraw > std::chrono::milliseconds(250)) {
                        renderer.Draw();
                        lastStallDraw = now;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                    --f;
                } else {
                    lastStallDraw = now;
                }
                continue;
            }
            gateTime = 0;
            autoplay.BeforeFrame();
            engine.Frame(f == 0 ? kFrame : dt, true);
            // A display faster than the game's target (or no vsync at all) waits out the rest.
            if (engine.targetFrameRate > 0)
                std::this_thread::sleep_until(now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                        std::chrono::duration<double>(1.0 / engine.targetFrameRate)));
        }
        if (!o.screenshot.empty() && !renderer.Screenshot(o.screenshot)) return 1;
        status = autoplay.Status();
    }
    SettingsToKeep(o, wo, remembered, *window).Save(dataDir);
    return status;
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
    if (o.version) {
        std::printf("Kelvo %s\n", KELVO_VERSION);
        return 0;
    }
    std::string leaderboardText = o.leaderboard;
    if (leaderboardText.empty())
        if (const char* env = std::getenv("KELVO_LEADERBOARD")) leaderboardText = env;
    DatabaseAddress leaderboard;
    std::string leaderboardError;
    if (!ParseDatabaseAddress(leaderboardText, &leaderboard, &leaderboardError)) {
        std::fprintf(stderr, "kelvo: %s\n%s", leaderboardError.c_str(), Usage().c_str());
        return 2;
    }
    // The remote settings: the option wins over the environment; none is a soft failure.
    RemoteConfig::address = o.remoteConfig;
    if (RemoteConfig::address.empty())
        if (const char* env = std::getenv("KELVO_REMOTE_CONFIG")) RemoteConfig::address = env;
    if (!IsFetchAddress(RemoteConfig::address)) {
        std::fprintf(stderr, "kelvo: KELVO_REMOTE_CONFIG wants an http:// or https:// address or a file, not \"%s\"\n%s",
                     RemoteConfig::address.c_str(), Usage().c_str());
        return 2;
    }
    uint64_t seed = o.seed ? *o.seed : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::Seed(seed);
    // A window lives in real time, through sleeps and minimised spells; a headless run counts its
    // frames, so a run started at a --date is the same every time.
    DeviceClock::UseSystemRealTime(!o.headless);
    if (o.date) DeviceClock::SetLocal(*o.date);
    // A headless run or one at a chosen date must leave no reminders on the desktop: it only
    // writes down the commands it would run.
    LocalNotifications::Get().SetDryRun(o.headless || o.date.has_value());

    if (!Content::Found()) {
        std::fprintf(stderr, "kelvo: the game's content folder is missing; looked in:\n");
        for (const auto& place : Content::PlacesLookedIn())
            std::fprintf(stderr, "  %s\n", place.string().c_str());
        return 1;
    }
    // The game's scenes first: the bootstrap, loading and game scenes hold build indexes 0, 1, 2.
    RegisterGameScenes();
    RegisterDemoScene();
    RegisterIconScene();
    std::string start = o.scene.empty() ? "bootstrap" : o.scene;
    if (SceneManager::IndexOf(start) < 0) {
        std::fprintf(stderr, "kelvo: no scene \"%s\"; the scenes are:", start.c_str());
        for (int i = 0; i < SceneManager::SceneCount(); ++i)
            std::fprintf(stderr, " %s", SceneManager::NameAt(i).c_str());
        std::fprintf(stderr, "\n");
        return 2;
    }
    std::string dataDir = ResolveDataDir(o.dataDir);
    Log::OpenFile(dataDir);
    Log::Info("kelvo starting (seed ", seed, ", data in ", dataDir, ", content in ",
              Content::Root().string(), ")");
    PlayerPrefs::OpenFile(dataDir);
    LocalNotifications::Get().SetIconFolder(dataDir + "/icons");
    SetCacheDir(ResolveCacheDir(o.dataDir));
    BridgeLeaderBoard::OpenForRun(dataDir, leaderboard);
    StartUsageStatistics(dataDir);
    RemoteConfig::dataFolder = dataDir;
    if (o.headless) {
        AudioSystem::Get().InitSilent();
        AudioClipLibrary::Get().SetRenderSamples(false);  // nothing is heard
    }
    else
        AudioSystem::Get().Init();
    // The synthesiser works on the other cores while the first scene is built.
    AudioClipLibrary::Get().RenderAhead();

    SceneManager::LoadScene(start);
    Engine::Get().Frame(0, false);  // the load takes effect at the end of a frame
    int status = o.headless ? RunHeadless(o, seed) : RunWindowed(o, dataDir, seed);
    // Quitting is leaving: the reminders are set as for a trip to the background, and the
    // programs that set them get a few seconds to finish.
    Engine::Get().SendApplicationPause(true);
    LocalNotifications::Get().Flush(3);
    AudioSystem::Get().Shutdown();
    // A score on its way to the board gets a moment to arrive; quitting never hangs on it.
    BridgeLeaderBoard::Shutdown(2.0);
    // Web transfers still running are cut short and waited for, briefly; name lookups are not
    // waited for (a hanging resolver never holds the quit), they end with the process.
    StopWebTransfers(2.0);
    return status;
}
