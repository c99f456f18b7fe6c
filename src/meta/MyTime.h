#pragma once
// MyTime: the game's trusted clock. Once per launch it fixes "now" from the Date header of a
// public web host (or from the device clock), then moves it on with the real-time counter, so
// setting the device's clock while the game runs changes nothing. It reads time in the zone the
// device had on the very first launch, re-synchronises after each return from the background,
// keeps the first-login-of-the-day/week and retention bookkeeping, and runs the countdown labels.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "meta/DateText.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace kelvo {

class Text;
class Node;

/// An event that carries the whole seconds left.
using MyIntEvent = std::function<void(int)>;

class MyTime : public Component {
public:
    static inline MyTime* instance = nullptr;

    // Storage and label patterns.
    static constexpr const char* format = "dd/MM/yyyy HH:mm:ss";
    static constexpr const char* formatShortDateDayMonthYear = "dd MM yyyy";
    static constexpr const char* formatMonthFull = "MMMM";
    static constexpr const char* formatShortDate = "MMM d";
    static constexpr const char* formatShortDayYear = "MM yyyy";
    static constexpr const char* formatTimeSpan = "d\\d\\,hh\\:mm\\:ss";
    static constexpr const char* formatTimeSpanDayHour = "%d\\d\\ hh\\h";
    static constexpr const char* formatTimeSpanMS = "mm\\:ss";
    static constexpr const char* formatTimeSpanHMS = "hh\\:mm\\:ss";
    static constexpr const char* formatTimeSpanHM = "hh\\h mm\\m";

    /// Setting: take the time from the network (a `--date` run always uses the device's).
    bool isAllowGetTimeOnline = true;
    /// The reference moment, taken when the real-time counter read `deltaTime`.
    DateTime timeOnline;
    double deltaTime = 0;
    bool isCheckedTimeOnline = false;
    bool isDoneStart = false;
    bool isFirstLoginNewDay = false;
    bool isFirstLoginNewWeek = false;
    /// Set from a return from the background until the re-synchronisation has finished.
    bool isPauseApp = false;
    /// While away: the counter when the game left; after re-synchronising: the pause's length.
    double timePauseApp = 0;
    /// The first pause notification after start is ignored.
    bool isFirst = false;
    /// The hosts asked for the time, in order and round again (the shared host list by default).
    std::vector<std::string> urls;
    /// Longest wait for one host before it counts as failed, in seconds.
    float requestTimeout = 5;
    /// Game-time waits between failed tries at start-up and while re-synchronising.
    float retryDelayStart = 3.28f;
    float retryDelayResync = 0.5f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- Time ----
    /// The trusted now; midnight of it with `isResetTime`, else to the whole second.
    DateTime GetCurrentTime(bool isResetTime = false) const;
    std::string GetCurrentTimeStr(bool isResetTime = false) const;
    /// The trusted now in UTC.
    DateTime GetCurrentTimeUtc() const;
    static std::string GetStrTime(DateTime time, const std::string& pattern = "");
    /// Reads a date written with `pattern`; a text that does not match logs a warning and gives
    /// the trusted now.
    DateTime GetTime(const std::string& text, const std::string& pattern = "") const;
    bool CheckNewDay(DateTime old) const;
    /// True once the first Monday after `old` (at `old`'s time of day) has come.
    bool CheckNewWeek(DateTime old) const;
    bool CheckFinishTime(DateTime time, double totalSecToFinish) const;
    std::string AsTimeAgo(DateTime dateTime, bool isUTC = false) const;
    /// Minutes to add to a local time so it reads in the zone of the first launch.
    int BuTruChechLechMuiGio() const;

    // ---- Countdowns ----
    static std::string DisplayTime(double timeSpan, const std::string& pattern = "",
                                   bool isAutoNextFormat = true, bool isMinFormatMS = false);

    struct CountDownArgs {
        std::string firstStr;
        std::string strColor;
        std::string format;
        /// A label that copies the first label's text.
        Handle<Text> labelTimeClone;
        std::function<void()> onDone;
        MyIntEvent onIntEvent;
        /// Called with 0, then with the new countdown's routine, so a caller can stop its last.
        std::function<void(RoutineId)> onStop;
        bool isAutoNextFormat = true;
        bool isMinFormatMS = false;
        bool isByUTC = false;
    };
    RoutineId CountDownTime(DateTime DateTimeNext, std::vector<Handle<Text>> labels,
                            CountDownArgs args);
    RoutineId CountDownTime(DateTime DateTimeNext, Handle<Text> label, CountDownArgs args);
    RoutineId CountDownTimeToNextDay(Handle<Text> label, std::string firstStr, std::string strColor,
                                     Handle<Text> labelTimeClone, std::function<void()> onNextDay,
                                     bool isAutoNextFormat = true, bool isByUTC = false);
    RoutineId CountDownTimeToNextWeek(Handle<Text> label, std::string firstStr,
                                      std::string strColor, Handle<Text> labelTimeClone,
                                      std::function<void()> onNextWeek, bool isByUTC = false);
    /// Midnight after the trusted today, and the first Monday 00:00 after it.
    DateTime NextDayStart() const;
    DateTime NextWeekStart() const;

    // ---- Background ----
    /// The engine's pause notification: true when the game goes to the background.
    void OnApplicationPause(bool pauseStatus) override;

private:
    Routine StartUp();
    Routine ReSync();
    Routine CountDown(DateTime next, std::vector<Handle<Text>> labels, CountDownArgs args);
    Routine CountDownNext(bool week, Handle<Text> label, std::string firstStr, std::string strColor,
                          Handle<Text> labelTimeClone, std::function<void()> onNext,
                          bool isAutoNextFormat, bool isByUTC);
    /// Asks one host for its Date; `into` gets the corrected local time or nothing.
    struct Fetch;
    Routine FetchTime(size_t host, std::shared_ptr<Fetch> into);
    void KeepFirstLoginBooks();
    double Counter() const;
    double DeviceLocalNow() const;
    static int DeviceOffsetMinutes();

    /// The offset that turns `timeOnline` into UTC.
    int referenceOffsetMinutes_ = 0;
    double pauseCounter_ = 0;
    RoutineId resync_ = 0;
    uint64_t resyncGeneration_ = 0;
};

}  // namespace kelvo
