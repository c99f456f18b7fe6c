#pragma once
// Logging to stderr and, once a data folder is known, to DATA_DIR/kelvo.log.
#include <sstream>
#include <string>
#include <vector>

namespace kelvo {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3 };

class Log {
public:
    /// Opens (appends to) DIR/kelvo.log; lines before this go to stderr only.
    static void OpenFile(const std::string& dir);
    static void CloseFile();
    /// Lines below this level are dropped (default Info).
    static void SetLevel(LogLevel level);
    /// Silences stderr (the file still gets every line); tests use it to keep output short.
    static void SetQuiet(bool quiet);
    static void Write(LogLevel level, const std::string& line);
    /// Keeps the last lines in memory so tests can check what was said.
    static void StartCapture();
    static std::vector<std::string> StopCapture();
    static const std::vector<std::string>& Captured();
    static bool CapturedContains(const std::string& part);

    template <class... A> static void Debug(const A&... a) { Write(LogLevel::Debug, Join(a...)); }
    template <class... A> static void Info(const A&... a) { Write(LogLevel::Info, Join(a...)); }
    template <class... A> static void Warn(const A&... a) { Write(LogLevel::Warn, Join(a...)); }
    template <class... A> static void Error(const A&... a) { Write(LogLevel::Error, Join(a...)); }

    template <class... A> static std::string Join(const A&... a) {
        std::ostringstream s;
        (s << ... << a);
        return s.str();
    }
};

}  // namespace kelvo
