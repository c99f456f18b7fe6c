// How soon the loading screen shows: the real game program is launched headless on a fresh save
// (the first run, which also writes the starting progress) and runs until the loading scene's
// first frame is drawn and written out, then quits. The time is the whole launch, so it bounds
// the moment the first loading frame is drawn from above.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Frame 0 runs the bootstrap, which hands over to the loading scene; frame 1 is the loading
// screen's first frame, and the last frame of a headless run is the one drawn.
constexpr const char* kFramesToTheLoadingScreen = "2";

void BM_LaunchToFirstLoadingFrame(benchmark::State& state) {
    const fs::path root = fs::temp_directory_path() / ("kelvo-loading-bench-" + std::to_string(::getpid()));
    int run = 0;
    for (auto _ : state) {
        const fs::path dir = root / std::to_string(run++);
        fs::create_directories(dir);
        const std::string data = dir.string();
        const std::string shot = (dir / "first.png").string();
        const char* argv[] = {KELVO_BINARY, "--headless", "--seed", "1", "--frames",
                              kFramesToTheLoadingScreen, "--data-dir", data.c_str(),
                              "--screenshot", shot.c_str(), nullptr};
        const auto start = std::chrono::steady_clock::now();
        pid_t pid = 0;
        if (posix_spawn(&pid, KELVO_BINARY, nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            state.SkipWithError("the game program could not be started");
            break;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        const auto end = std::chrono::steady_clock::now();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !fs::exists(shot)) {
            state.SkipWithError("the game program did not draw the loading screen");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    std::error_code ec;
    fs::remove_all(root, ec);
}
BENCHMARK(BM_LaunchToFirstLoadingFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
