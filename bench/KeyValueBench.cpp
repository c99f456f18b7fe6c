// Cost of saving progress: one committed write to the file store, and one read.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/Log.h"
#include "platform/SqliteKeyValueStore.h"

namespace {

// A store in a fresh temporary folder, removed afterwards.
class ScratchStore {
public:
    ScratchStore() {
        kelvo::Log::SetQuiet(true);
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kelvo-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        if (!dir_.empty()) store_ = kelvo::SqliteKeyValueStore::Open(dir_ + "/prefs.sqlite3");
    }
    ~ScratchStore() {
        store_.reset();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    kelvo::SqliteKeyValueStore* get() { return store_.get(); }

private:
    std::string dir_;
    std::unique_ptr<kelvo::SqliteKeyValueStore> store_;
};

void BM_SetIntCommitted(benchmark::State& state) {
    ScratchStore scratch;
    if (!scratch.get()) {
        state.SkipWithError("cannot open a store in the temporary folder");
        return;
    }
    // A save file of realistic size: a few hundred keys already there.
    for (int i = 0; i < 300; ++i) scratch.get()->SetInt("key." + std::to_string(i), i);
    const std::string key = "coins";
    int coins = 0;
    for (auto _ : state) scratch.get()->SetInt(key, ++coins);
}
BENCHMARK(BM_SetIntCommitted)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
    ScratchStore scratch;
    if (!scratch.get()) {
        state.SkipWithError("cannot open a store in the temporary folder");
        return;
    }
    for (int i = 0; i < 300; ++i) scratch.get()->SetInt("key." + std::to_string(i), i);
    const std::string key = "key.150";
    for (auto _ : state) benchmark::DoNotOptimize(scratch.get()->GetInt(key));
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kNanosecond);

}  // namespace
