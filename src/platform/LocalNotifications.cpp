/*
 * Turns reminders into systemd-run and systemctl command lines and runs them in order on a worker.
 * Schedule and CancelAll build an argument list and hand it to Submit, which runs it at once
 * through a test runner, only logs it in dry-run mode, or queues it for a single draining job.
 * That job passes each command to RunQueued, which drops it if the desktop cannot deliver
 * reminders. The queue, the draining flag and the availability verdict are shared between threads
 * under one mutex. Initialize has to come first, since scheduling and cancelling do nothing before
 * it.
 */
#include "platform/LocalNotifications.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/Log.h"
#include "platform/WorkerPool.h"
#include "platform/render/NotificationIcons.h"

extern char** environ;

namespace kelvo {

namespace {

constexpr const char* kAppName = "Kelvo";
// UnitName and CancelCommand must share this prefix, or cancelling would miss the timers that
// scheduling made.
constexpr const char* kUnitPrefix = "kelvo-";

// For log lines only; programs are started from the list itself. Empty arguments get quotes too,
// so they stay visible as ''.
std::string Joined(const std::vector<std::string>& argv) {
    std::string line;
    for (const auto& a : argv) {
        if (!line.empty()) line += ' ';
        const bool quote = a.find_first_of(" \t\"'\\") != std::string::npos || a.empty();
        if (!quote) {
            line += a;
            continue;
        }
        line += '\'';
        // A single quote cannot be escaped inside single quotes, so the quoting closes, adds an
        // escaped quote and reopens: it's becomes 'it'\''s'.
        for (char c : a) line += c == '\'' ? std::string("'\\''") : std::string(1, c);
        line += '\'';
    }
    return line;
}

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string all = path;
    // The last entry sets end to the text's size, so start passes it and the loop stops:
    // "/bin:/usr/bin" (13 characters) gives starts 0 and 5, then 14. Empty entries are skipped.
    for (size_t start = 0; start <= all.size();) {
        size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        const std::string dir = all.substr(start, end - start);
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

LocalNotifications& LocalNotifications::Get() {
    // Never destroyed: a worker may still be running its commands when the program ends.
    static LocalNotifications* service = new LocalNotifications;
    return *service;
}

void LocalNotifications::Reset() {
    std::lock_guard lock(mutex_);
    channels_.clear();
    initialized_ = false;
    dryRun_ = true;
    testRunner_ = {};
    available_ = -1;
    queue_.clear();
}

void LocalNotifications::SetRunnerForTests(ProgramRunner runner) {
    std::lock_guard lock(mutex_);
    testRunner_ = std::move(runner);
    // A verdict reached through another runner does not count for this one, so the next command
    // checks again.
    available_ = -1;
}

bool LocalNotifications::IsAvailable() const {
    std::lock_guard lock(mutex_);
    return available_ == 1;
}

// The icon folder and the dry-run flag must be set before this call, because the pictures are
// written only here.
void LocalNotifications::Initialize(std::vector<NotificationChannel> channels) {
    channels_ = std::move(channels);
    initialized_ = true;
    // The pictures beside the reminders, drawn once into the data folder.
    if (!iconFolder_.empty() && !dryRun_) WriteNotificationIcons(iconFolder_);
}

std::string LocalNotifications::CalendarTime(double utc) {
    // Fractions drop to the earlier second: 1738415700.9 gives "2025-02-01 13:15:00 UTC".
    const std::time_t t = std::time_t(std::floor(utc));
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S UTC", &tm);
    return buf;
}

std::string LocalNotifications::EscapeMarkup(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string LocalNotifications::UnitName(const std::string& group, const std::string& tag) {
    std::string name = std::string(kUnitPrefix) + group + "-" + tag;
    // The cast matters because isalnum is undefined for negative char values. Replacement can make
    // names meet: tags "a b" and "a_b" in one group give the same unit.
    for (char& c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.'))
            c = '_';
    return name;
}

std::vector<std::string> LocalNotifications::ScheduleCommand(const LocalNotification& n) const {
    // Without AccuracySec systemd may fire a timer up to a minute late. With --collect a failed
    // unit is unloaded too, which frees its name.
    std::vector<std::string> argv = {
        "systemd-run",
        "--user",
        "--quiet",
        "--collect",
        "--unit=" + UnitName(n.group, n.tag),
        "--on-calendar=" + CalendarTime(n.deliveryUtc),
        "--timer-property=AccuracySec=1s",
    };
    // The timer's program needs the desktop's message bus to reach the notification daemon.
    if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS"); bus && *bus)
        argv.push_back(std::string("--setenv=DBUS_SESSION_BUS_ADDRESS=") + bus);
    argv.insert(argv.end(), {"notify-send", std::string("--app-name=") + kAppName});
    // The large icon wins over the small one. If no picture of that name is in the icon folder,
    // the bare name is passed on for the icon theme to resolve.
    const std::string icon = n.largeIcon.empty() ? n.smallIcon : n.largeIcon;
    if (!icon.empty()) {
        const std::string file = iconFolder_.empty() ? "" : iconFolder_ + "/" + icon + ".png";
        std::error_code ec;
        argv.push_back("--icon=" +
                       (!file.empty() && std::filesystem::exists(file, ec) ? file : icon));
    }
    // The "--" ends the options, so a title that begins with a dash is still read as text.
    argv.insert(argv.end(), {"--", n.title, EscapeMarkup(n.body)});
    return argv;
}

std::vector<std::string> LocalNotifications::CancelCommand() {
    // systemctl expands the pattern itself, so no shell is needed.
    return {"systemctl", "--user", "stop", std::string(kUnitPrefix) + "*.timer"};
}

void LocalNotifications::Schedule(const LocalNotification& notification) {
    if (!initialized_) return;
    Submit(ScheduleCommand(notification));
}

void LocalNotifications::CancelAll() {
    if (!initialized_) return;
    Submit(CancelCommand());
}

void LocalNotifications::Submit(std::vector<std::string> argv) {
    std::unique_lock lock(mutex_);
    if (testRunner_) {
        // RunQueued takes the same non-recursive mutex, so holding it here would deadlock.
        lock.unlock();
        RunQueued(argv);
        return;
    }
    if (dryRun_) {
        lock.unlock();
        Log::Info("reminder command (not run): ", Joined(argv));
        return;
    }
    queue_.push_back(std::move(argv));
    // The running job will pick this command up; a second job could run commands out of order.
    if (draining_) return;
    draining_ = true;
    lock.unlock();
    // One job works through the queue, so the commands run in the order they were given.
    WorkerPool::Get().Run([this] {
        while (true) {
            std::vector<std::string> next;
            {
                std::lock_guard guard(mutex_);
                // The flag is cleared under the same lock that saw the queue empty, so a command
                // added meanwhile either is seen here or starts a new job.
                if (queue_.empty()) {
                    draining_ = false;
                    drained_.notify_all();
                    return;
                }
                next = std::move(queue_.front());
                queue_.pop_front();
            }
            RunQueued(next);
        }
    });
}

// Returns at once when nothing is draining. On a timeout it gives false and leaves the job
// running.
bool LocalNotifications::Flush(double seconds) {
    std::unique_lock lock(mutex_);
    return drained_.wait_for(lock, std::chrono::duration<double>(seconds),
                             [this] { return !draining_; });
}

// The verdict is kept after the first command. The mutex is released while systemctl runs, so
// callers of Submit do not wait for it.
bool LocalNotifications::CheckAvailable() {
    {
        std::lock_guard lock(mutex_);
        if (available_ >= 0) return available_ == 1;
    }
    std::string why;
    const ProgramResult state = testRunner_
                                    ? testRunner_({"systemctl", "--user", "is-system-running"})
                                    : RunProgram({"systemctl", "--user", "is-system-running"});
    std::string out = state.output;
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    // The printed word decides, not the exit status, because systemctl also exits non-zero for
    // "degraded" and "starting". Only a negative status counts as a failure to run.
    if (state.status < 0)
        why = "systemctl cannot be started";
    else if (out != "running" && out != "degraded" && out != "starting")
        why = "the user service manager is not running (\"" + out + "\")";
    else if (!testRunner_ && !OnPath("notify-send"))
        why = "notify-send is not on PATH (package libnotify-bin)";
    const bool ok = why.empty();
    if (!ok) Log::Warn("reminders are off: ", why);
    std::lock_guard lock(mutex_);
    available_ = ok ? 1 : 0;
    return ok;
}

void LocalNotifications::RunQueued(const std::vector<std::string>& argv) {
    if (!CheckAvailable()) return;
    ProgramRunner runner;
    {
        std::lock_guard lock(mutex_);
        // Copied so that the runner is called without the lock.
        runner = testRunner_;
    }
    const ProgramResult r = runner ? runner(argv) : RunProgram(argv);
    // Stopping timers when none is pending is not a failure worth a line.
    if (r.status != 0 && argv != CancelCommand())
        Log::Warn("reminder command failed (status ", r.status, "): ", Joined(argv));
}

ProgramResult LocalNotifications::RunProgram(const std::vector<std::string>& argv) {
    ProgramResult result;
    if (argv.empty()) return result;
    int out[2];
    // Close-on-exec keeps the pipe out of other programs started meanwhile, which would hold it
    // open and delay end of file. The duplicate made as descriptor 1 does not inherit the flag.
    if (::pipe2(out, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (rc != 0) {
        ::close(out[0]);
        return result;
    }
    char buf[512];
    ssize_t n;
    // Reading ends once every write end is closed, hence the parent closing its own first. Output
    // past the cap is still read but dropped, so the child never blocks on a full pipe.
    while ((n = ::read(out[0], buf, sizeof buf)) > 0)
        if (result.output.size() < 65536) result.output.append(buf, size_t(n));
    ::close(out[0]);
    int status = 0;
    // A program killed by a signal reports -1, the same as one that could not be started.
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    else
        result.status = -1;
    return result;
}

}  // namespace kelvo
