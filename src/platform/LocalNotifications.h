#pragma once
// Local notifications: reminders the desktop shows at a set time while the game is not running
// or is in the background. On Linux each one is a transient timer of the user's service manager
// that runs notify-send when it comes due, so it fires even after the game has quit and counts
// the right wall-clock moment across sleep and daylight-saving changes (the time is given in
// UTC). Programs are started from PATH with argument lists (never a shell), one after another on
// a worker, so a frame never waits for them.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace kelvo {

struct NotificationChannel {
    std::string id, name, description;
};

struct LocalNotification {
    std::string title, body;
    /// The channel it belongs to (its group).
    std::string group;
    /// When it is due, seconds since the epoch (UTC).
    double deliveryUtc = 0;
    std::string smallIcon, largeIcon;
    /// Shown on the icon when > 0.
    int badgeNumber = 0;
    bool autoCancel = true;
    bool reschedule = false;
    /// Tells it apart from the channel's others in the timer's name ("d01").
    std::string tag;
};

/// What a program run gave back.
struct ProgramResult {
    /// Exit status; -1 when it could not be started.
    int status = -1;
    std::string output;
};
using ProgramRunner = std::function<ProgramResult(const std::vector<std::string>& argv)>;

class LocalNotifications {
public:
    static LocalNotifications& Get();

    /// Creates the channels and finds out, once, whether reminders can be delivered: a user
    /// service manager that is up and notify-send on PATH. Without them one line says so and
    /// every later call does nothing.
    void Initialize(std::vector<NotificationChannel> channels);
    bool IsInitialized() const { return initialized_; }
    /// Whether the check found the desktop able to deliver (false until it has run).
    bool IsAvailable() const;
    /// Queues a reminder.
    void Schedule(const LocalNotification& notification);
    /// Stops every pending reminder of the game.
    void CancelAll();

    /// Waits at most `seconds` for the queued commands to finish (quitting); true when done.
    bool Flush(double seconds);

    /// Instead of starting programs, logs each command line: the default, kept by headless and
    /// `--date` runs (and tests); a game in a window turns it off.
    void SetDryRun(bool on) { dryRun_ = on; }
    bool DryRun() const { return dryRun_; }
    /// Where icon pictures are looked for ("NAME.png").
    void SetIconFolder(std::string folder) { iconFolder_ = std::move(folder); }
    /// Tests: runs commands through `runner` on the calling thread; empty restores the system.
    void SetRunnerForTests(ProgramRunner runner);
    /// Back to the first state (tests).
    void Reset();

    /// The argument list that schedules `n` (exposed for tests and the log).
    std::vector<std::string> ScheduleCommand(const LocalNotification& n) const;
    static std::vector<std::string> CancelCommand();
    /// The due time as the service manager reads it: "2025-02-01 13:15:00 UTC".
    static std::string CalendarTime(double utc);
    /// Escapes the markup notify-send reads in a body (& < > " ').
    static std::string EscapeMarkup(const std::string& text);
    /// A timer's unit name: "kelvo-game_channel0-d01", only characters a unit name allows.
    static std::string UnitName(const std::string& group, const std::string& tag);
    /// Runs a program from PATH and collects its standard output (blocking).
    static ProgramResult RunProgram(const std::vector<std::string>& argv);

private:
    LocalNotifications() = default;
    void Submit(std::vector<std::string> argv);
    /// Runs one queued command on the worker (the availability check first of all).
    void RunQueued(const std::vector<std::string>& argv);
    bool CheckAvailable();

    std::vector<NotificationChannel> channels_;
    bool initialized_ = false;
    bool dryRun_ = true;
    std::string iconFolder_;
    ProgramRunner testRunner_;
    mutable std::mutex mutex_;
    int available_ = -1;  // -1 unknown, 0 no, 1 yes; set on the worker
    std::deque<std::vector<std::string>> queue_;
    bool draining_ = false;
    std::condition_variable drained_;
};

}  // namespace kelvo
