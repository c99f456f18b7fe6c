/*
 * Sends each line that passes the level filter to the capture buffer, stderr and the log file, as
 * far as each is switched on. Write holds one mutex throughout, so lines from several threads do
 * not mix. Failed assertions go to the installed handler, or are logged and end the process.
 */
#include "platform/Log.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>

#include "platform/Assert.h"

namespace kelvo {
namespace {
std::mutex gMutex;
FILE* gFile = nullptr;
LogLevel gLevel = LogLevel::Info;
bool gQuiet = false;
bool gCapturing = false;
std::vector<std::string> gCaptured;
AssertHandler gAssertHandler;

const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warn";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

// A second call closes the earlier file first. If opening fails, gFile is null and Write leaves
// out the file part.
void Log::OpenFile(const std::string& dir) {
    std::lock_guard lock(gMutex);
    if (gFile) std::fclose(gFile);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    gFile = std::fopen((std::filesystem::path(dir) / "kelvo.log").string().c_str(), "a");
}

void Log::CloseFile() {
    std::lock_guard lock(gMutex);
    if (gFile) std::fclose(gFile);
    gFile = nullptr;
}

void Log::SetLevel(LogLevel level) { gLevel = level; }
void Log::SetQuiet(bool quiet) { gQuiet = quiet; }

void Log::Write(LogLevel level, const std::string& line) {
    if (level < gLevel) return;
    std::lock_guard lock(gMutex);
    // Captured before the quiet check, so tests also see lines that stderr does not show.
    if (gCapturing) gCaptured.push_back(line);
    // Errors reach stderr even in quiet mode.
    if (!gQuiet || level >= LogLevel::Error) std::fprintf(stderr, "kelvo %s: %s\n", LevelName(level), line.c_str());
    if (gFile) {
        std::time_t now = std::time(nullptr);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
        std::fprintf(gFile, "%s %s: %s\n", stamp, LevelName(level), line.c_str());
        // Flushed line by line, so the last message is handed over before an abort.
        std::fflush(gFile);
    }
}

void Log::StartCapture() {
    std::lock_guard lock(gMutex);
    gCapturing = true;
    gCaptured.clear();
}

std::vector<std::string> Log::StopCapture() {
    std::lock_guard lock(gMutex);
    gCapturing = false;
    return std::move(gCaptured);
}

const std::vector<std::string>& Log::Captured() { return gCaptured; }

bool Log::CapturedContains(const std::string& part) {
    std::lock_guard lock(gMutex);
    for (const auto& l : gCaptured)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

void SetAssertHandler(AssertHandler handler) { gAssertHandler = std::move(handler); }

void AssertFailed(const char* expr, const char* file, int line, const std::string& msg) {
    // If the handler returns, so does this function, and the caller carries on after the failed
    // assertion.
    if (gAssertHandler) {
        gAssertHandler(expr, file, line, msg);
        return;
    }
    Log::Error("assertion failed: ", expr, " at ", file, ":", line, ": ", msg);
    std::abort();
}

}  // namespace kelvo
