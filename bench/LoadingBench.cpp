// How soon the loading screen shows: the real game program is launched headless on a fresh save
// (the first run, which also writes the starting progress) and runs until the loading scene's
// first frame is drawn; the picture of that frame is written out at once. The clock stops when
// the picture appears, so the time bounds the moment the frame was drawn from above (it also
// holds the start of the picture's writing); the program's quitting is not counted.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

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
        // The game's own lines are not the benchmark's output.
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawn(&pid, KELVO_BINARY, &quiet, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&quiet);
        if (spawned != 0) {
            state.SkipWithError("the game program could not be started");
            break;
        }
        auto end = start;
        int status = 0;
        for (bool seen = false;;) {
            if (!seen && fs::exists(shot)) {
                end = std::chrono::steady_clock::now();
                seen = true;
            }
            if (::waitpid(pid, &status, WNOHANG) == pid) break;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        if (end == start) end = std::chrono::steady_clock::now();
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
