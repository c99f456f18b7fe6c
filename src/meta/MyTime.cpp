/*
 * Keeps a wall clock that runs on a steady counter from a known moment: first the device's time,
 * then the Date header of a web host once one answers. StartUp sets the clock, waits for the
 * hosted services and only then does the first-login bookkeeping, since that stores and compares
 * dates. After a pause ReSync sets the clock again while isPauseApp holds the countdowns back.
 * These count down in their own span and subtract timePauseApp when released. timeOnline,
 * deltaTime and referenceOffsetMinutes_ describe one moment and must be changed together.
 */
#include "meta/MyTime.h"

#include <cmath>
#include <memory>

#include "game/SaveKeys.h"
#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/WebRequest.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/ui/Text.h"
#include "services/BridgeController.h"
#include "services/HostList.h"

namespace kelvo {

namespace {

constexpr int64_t kDay = 86400;
// The patterns the clock writes the zone with: the last six characters are the offset.
constexpr const char* kZonePattern = "M/d/yyyy h:mm:ss tt zzz";

void SetLabel(const Handle<Text>& label, const std::string& text) {
    if (Text* t = label.Get()) t->text = text;
}

// The retention day goes to the analytics user property "retent_type" through the bridge.
void SendRetention(const std::string& day) {
    Log::Info("user property retent_type = ", day);
    BridgeController::Get().SetPropertyRetendDay(day);
}

void ShowLabel(const Handle<Text>& label) {
    if (Text* t = label.Get()) t->node->SetActive(true);
}

}  // namespace

// Shared between the FetchTime routine, its web callback and the caller, so it stays alive
// whichever of them ends last. When done is true and time is empty, the host failed and the caller
// should try the next.
struct MyTime::Fetch {
    bool done = false;
    /// The host's time as a wall clock of the first launch's zone, when it gave one.
    std::optional<DateTime> time;
    /// The offset from UTC that time reads in.
    int offsetMinutes = 0;
};

void MyTime::Awake() {
    if (!ClaimSingleInstance(this)) return;
    SceneManager::DontDestroyOnLoad(node);
    // A list that is already filled is kept; the shared host list is only the default.
    if (urls.empty()) urls = HostList::Get();
    // Until a host answers, the device's own clock is the best there is.
    deltaTime = Counter();
    timeOnline = DateTime{int64_t(std::floor(DeviceLocalNow()))};
    // Kept beside the local time so that GetCurrentTimeUtc can take the same offset off again.
    referenceOffsetMinutes_ = DeviceOffsetMinutes();
}

void MyTime::Start() {
    // Without this check a duplicate would run its own StartUp and write the first-login keys a
    // second time.
    if (instance != this) return;  // a second copy is on its way out
    StartCoroutine(StartUp());
}

void MyTime::OnDestroy() {
    ReleaseSingleInstance(this);
}

double MyTime::Counter() const {
    return DeviceClock::RealTimeSeconds();
}

// Asks for the offset at this very moment, so a daylight-saving change is followed.
double MyTime::DeviceLocalNow() const {
    const double utc = DeviceClock::NowUtc();
    return utc + DeviceClock::LocalOffsetSeconds(utc);
}

int MyTime::DeviceOffsetMinutes() {
    return DeviceClock::LocalOffsetSeconds() / 60;
}

// ---- Time ----

DateTime MyTime::GetCurrentTime(bool isResetTime) const {
    // The moment last set plus the whole seconds counted since. With deltaTime at 20.0 and the
    // counter at 25.7, five seconds are added. Changing the device's date does not enter into this
    // sum.
    const DateTime now{timeOnline.seconds + int64_t(std::floor(Counter() - deltaTime))};
    return isResetTime ? StartOfDay(now) : now;
}

std::string MyTime::GetCurrentTimeStr(bool isResetTime) const {
    return GetStrTime(GetCurrentTime(isResetTime), format);
}

DateTime MyTime::GetCurrentTimeUtc() const {
    // Uses the offset timeOnline was set with, not the device's present one. At +07:00 that is 420
    // minutes, so 25200 seconds come off.
    return DateTime{GetCurrentTime().seconds - int64_t(referenceOffsetMinutes_) * 60};
}

std::string MyTime::GetStrTime(DateTime time, const std::string& pattern) {
    return FormatDateTime(time, pattern.empty() ? format : pattern.c_str());
}

// A text that does not parse yields the current time, which the caller cannot tell from a real
// result. Code that must know the difference calls ParseDateTime itself, as KeepFirstLoginBooks
// does.
DateTime MyTime::GetTime(const std::string& text, const std::string& pattern) const {
    if (auto t = ParseDateTime(text, pattern.empty() ? format : pattern.c_str())) return *t;
    Log::Warn("Không thể Parse string time(", text, ") nên sẽ return currentTime!");
    return GetCurrentTime(false);
}

bool MyTime::CheckNewDay(DateTime old) const {
    // Compares midnights, not elapsed time: 23:59 to 00:01 is a new day after two minutes. A clock
    // that reads earlier than the stored day gives false.
    return StartOfDay(GetCurrentTime()) > StartOfDay(old);
}

bool MyTime::CheckNewWeek(DateTime old) const {
    // The week turns at the first Monday after the stored moment, at its time of day: a moment
    // stored on a Monday waits for the next one, not for itself.
    DateTime monday{old.seconds + kDay};
    while (ToCivil(monday).dayOfWeek != 1) monday.seconds += kDay;
    // Stored on a Wednesday at 10:00, the search starts on Thursday and stops at Monday 10:00;
    // Monday 09:59 is still the old week, and 10:00 sharp is the new one.
    const bool turned = monday <= GetCurrentTime();
    if (turned) Log::Info("New Week!!");
    return turned;
}

bool MyTime::CheckFinishTime(DateTime time, double totalSecToFinish) const {
    return double(GetCurrentTime().seconds - time.seconds) >= totalSecToFinish;
}

std::string MyTime::AsTimeAgo(DateTime dateTime, bool isUTC) const {
    // dateTime must be on the same footing as the clock chosen here, or the zone's offset shows up
    // as elapsed time.
    const DateTime now = isUTC ? GetCurrentTimeUtc() : GetCurrentTime();
    const int64_t s = now.seconds - dateTime.seconds;
    const auto str = [](int64_t v) { return std::to_string(v); };
    if (s < 60) return str(s) + " sec ago";
    // From here on the two largest units are shown and the rest is cut off, not rounded: 3725
    // seconds read "1 h 2 min ago" and 90061 read "1 d 1 h ago".
    if (s < 3600) return str(s / 60) + " min " + str(s % 60) + " sec ago";
    if (s < kDay) return str(s / 3600) + " h " + str(s / 60 % 60) + " min ago";
    return str(s / kDay) + " d " + str(s / 3600 % 24) + " h ago";
}

// Gives the minutes to add to the device's offset to get back to the zone of the first launch.
// First launched at +07:00 (420) and now at +09:00 (540), it returns -120. With no stored zone the
// present one is stored and nothing is corrected.
int MyTime::BuTruChechLechMuiGio() const {
    const int current = DeviceOffsetMinutes();
    const std::string currentText = FormatUtcOffset(current);
    if (!PlayerPrefs::HasKey(SaveKeys::timeZone)) {
        PlayerPrefs::SetString(SaveKeys::timeZone, currentText);
        return 0;
    }
    const std::string stored = PlayerPrefs::GetString(SaveKeys::timeZone);
    if (stored == currentText) return 0;
    const auto first = ParseUtcOffset(stored);
    if (!first) {
        // A damaged zone cannot move the clock; the key stays as it is for a look later.
        Log::Error("the saved \"", SaveKeys::timeZone, "\" (\"", stored,
                   "\") is not a UTC offset; the clock reads the device's zone");
        return 0;
    }
    return *first - current;
}

// ---- Start-up ----

Routine MyTime::FetchTime(size_t host, std::shared_ptr<Fetch> into) {
    // The host number may grow without end and wraps around the list. The list must not be empty,
    // which both callers check before they start.
    const std::string url = urls[host % urls.size()];
    Log::Info("the time: asking ", url);
    WebRequestOptions options;
    options.timeoutSeconds = requestTimeout;
    options.maxBodyBytes = 1 << 20;
    WebGet(url, options, [this, url, into, alive = Handle<MyTime>(this)](const WebResponse& r) {
        // Set before any of the exits below, so the waiting routine wakes on failure as well as
        // success.
        into->done = true;
        // The answer may come after the component is gone; the handle shows that before a member
        // is touched.
        if (!alive.Get()) return;
        if (!r.ok) {
            Log::Warn("the time from ", url, " failed: ", r.error);
            return;
        }
        const std::string date = r.Header("date");
        const auto utc = ParseHttpDate(date);
        if (!utc) {
            Log::Warn("the time from ", url, " failed: its Date header \"", date,
                      "\" is not a date");
            return;
        }
        const int local = DeviceClock::LocalOffsetSeconds(double(*utc)) / 60;
        const int correction = BuTruChechLechMuiGio();
        // The correction cancels the device's present offset: 540 + (-120) = 420, so the time
        // reads in the first launch's zone even after a journey.
        into->offsetMinutes = local + correction;
        into->time = DateTime{*utc + int64_t(into->offsetMinutes) * 60};
    });
    // Named first: a lambda made inside the awaited expression does not outlive the wait.
    std::function<bool()> ready = [into] { return into->done; };
    co_await WaitUntil(ready);
}

Routine MyTime::StartUp() {
    // 1. The zone of the very first launch.
    if (!PlayerPrefs::HasKey(SaveKeys::timeZone)) {
        const std::string written =
            FormatDateTime(GetCurrentTime(), kZonePattern, DeviceOffsetMinutes());
        // The pattern ends in the offset, always six characters such as "+07:00", and that is the
        // form BuTruChechLechMuiGio compares and parses.
        PlayerPrefs::SetString(SaveKeys::timeZone, written.substr(written.size() - 6));
    }
    // 2-3. A run at a chosen date keeps to the device's clock: no host is asked.
    const bool online = isAllowGetTimeOnline && !DeviceClock::IsSet() && !urls.empty();
    if (online) {
        // Goes round the hosts until one answers: with three of them the order is 0, 1, 2, 0 and
        // so on. There is no limit on tries, so isDoneStart stays false while the device is
        // offline, though the clock already runs on the device's time.
        for (size_t host = 0;; ++host) {
            auto fetch = std::make_shared<Fetch>();
            co_await FetchTime(host, fetch);
            if (fetch->time) {
                // No wait may come between these assignments, or other code would read the new
                // moment with the old counter.
                deltaTime = Counter();
                timeOnline = *fetch->time;
                referenceOffsetMinutes_ = fetch->offsetMinutes;
                isCheckedTimeOnline = true;
                Log::Info("the time from ", urls[host % urls.size()], ": ", GetCurrentTimeStr());
                break;
            }
            co_await Wait(retryDelayStart);
        }
    }
    // 4. The hosted services' check comes first (no bridge in a sandbox: nothing to wait for).
    co_await WaitUntil(
        [] { return !BridgeController::instance || BridgeController::instance->isCheckServices; });
    // Must follow the clock's setting, because the dates it writes decide what counts as new on
    // later runs. isDoneStart is raised last, when the first-login flags are final.
    KeepFirstLoginBooks();
    isDoneStart = true;
}

void MyTime::KeepFirstLoginBooks() {
    const DateTime now = GetCurrentTime();
    // A stored date that does not read counts as today and is written again, so the day after
    // is new as it should be.
    auto stored = [&](const char* key, bool& absent) -> std::optional<DateTime> {
        // Gives the caller three cases: absent is true for a missing key, an empty result with
        // absent false means unreadable text, and otherwise the date is returned. Each call
        // overwrites absent.
        absent = !PlayerPrefs::HasKey(key);
        if (absent) return std::nullopt;
        const std::string text = PlayerPrefs::GetString(key);
        auto t = ParseDateTime(text, format);
        if (!t)
            Log::Error("the saved \"", key, "\" (\"", text, "\") is not a date; it counts as now");
        return t;
    };
    bool absent = false;
    const auto day = stored(SaveKeys::FirstLoginDay, absent);
    if (absent || (day && CheckNewDay(*day))) isFirstLoginNewDay = true;
    // Written on a new day or to replace a missing or unreadable date. A later login on the same
    // day leaves the first one's time in place.
    if (absent || !day || isFirstLoginNewDay)
        PlayerPrefs::SetString(SaveKeys::FirstLoginDay, GetCurrentTimeStr(false));

    const auto week = stored(SaveKeys::FirstLoginWeek, absent);
    // absent now speaks of the week's key. When it is true, the date is stored as midnight, so the
    // first week turns at midnight on a Monday; otherwise the present time of day is stored.
    if (absent || (week && CheckNewWeek(*week))) isFirstLoginNewWeek = true;
    if (absent || !week || isFirstLoginNewWeek)
        PlayerPrefs::SetString(SaveKeys::FirstLoginWeek, GetCurrentTimeStr(absent));

    // The retention day moves at most once per calendar day, so later logins that day send
    // nothing.
    if (!isFirstLoginNewDay) return;
    const int retention = PlayerPrefs::GetInt(SaveKeys::retention, -1);
    // The first counted login is day 0, and its moment becomes the start that later days are
    // measured from.
    if (!PlayerPrefs::HasKey(SaveKeys::retention) || retention == -1) {
        PlayerPrefs::SetInt(SaveKeys::retention, 0);
        SendRetention("0");
        PlayerPrefs::SetString(SaveKeys::FirstLoginGameDay, GetCurrentTimeStr(false));
        return;
    }
    const std::string firstText = PlayerPrefs::GetString(SaveKeys::FirstLoginGameDay);
    const auto first = ParseDateTime(firstText, format);
    // A negative stored number counts as 0. This is also the day that is kept and sent when the
    // start date cannot be used.
    const int kept = std::max(retention, 0);
    int days = kept;
    if (!first) {
        Log::Error("the saved \"", SaveKeys::FirstLoginGameDay, "\" (\"", firstText,
                   "\") is not a date; the retention day stays ", kept);
    } else if (now < *first) {
        Log::Error("the clock reads before the saved \"", SaveKeys::FirstLoginGameDay,
                   "\"; the retention day stays ", kept);
    } else {
        const int64_t s = now.seconds - first->seconds;
        // Rounds up to started days of 24 hours: 12 hours give 1, exactly 48 hours give 2, and one
        // second more gives 3.
        days = int(s / kDay + (s % kDay != 0));
    }
    PlayerPrefs::SetInt(SaveKeys::retention, days);
    SendRetention(std::to_string(days));
}

// ---- Background ----

void MyTime::OnApplicationPause(bool pauseStatus) {
    if (instance != this) return;
    // The first call, whether it reports a pause or a return, only sets isFirst. From the second
    // on, calls are acted upon.
    if (!isFirst) {
        isFirst = true;
        return;
    }
    if (pauseStatus) {
        pauseCounter_ = Counter();
        timePauseApp = pauseCounter_;
        return;
    }
    // A return during an earlier resync replaces it. isPauseApp is raised before the new routine
    // starts, so countdowns that wake meanwhile wait for its result.
    if (resync_) StopCoroutine(resync_);
    isPauseApp = true;
    resync_ = StartCoroutine(ReSync());
}

Routine MyTime::ReSync() {
    const uint64_t generation = ++resyncGeneration_;
    const double began = Counter();
    const bool online = isAllowGetTimeOnline && !DeviceClock::IsSet() && !urls.empty();
    if (!online) {
        // Both are local times. They part by more than a minute when the device's date was changed
        // while the counter ran on evenly.
        const double drift = std::fabs(double(GetCurrentTime().seconds) - DeviceLocalNow());
        if (drift > 60) Log::Error("Phát hiện hack time bằng cách chỉnh setting!");
        co_await WaitRealtime(1.5f);
        isPauseApp = false;
        // Covers the time from the pause to here, the 1.5 seconds of waiting included, since the
        // countdowns stood still for that as well.
        timePauseApp = Counter() - pauseCounter_;
        co_return;
    }
    for (size_t host = 0;; ++host) {
        auto fetch = std::make_shared<Fetch>();
        co_await FetchTime(host, fetch);
        // A newer resync has raised the number, so this one leaves without touching the clock or
        // isPauseApp, which now belong to the newer one.
        if (generation != resyncGeneration_) co_return;
        if (fetch->time) {
            // Holds the pause for at least 1.5 seconds in all. An answer after 0.4 seconds waits
            // another 1.1, and the fetched time is then moved on by floor(1.1), one second.
            const double left = 1.5 - (Counter() - began);
            // The time is taken when it is applied, so the wait does not put it behind.
            const double arrived = Counter();
            if (left > 0) co_await WaitRealtime(float(left));
            deltaTime = Counter();
            timeOnline = DateTime{fetch->time->seconds + int64_t(std::floor(deltaTime - arrived))};
            referenceOffsetMinutes_ = fetch->offsetMinutes;
            timePauseApp = Counter() - pauseCounter_;
            isPauseApp = false;
            co_return;
        }
        // isPauseApp stays true through every retry, so countdowns stand still until a host
        // answers.
        co_await Wait(retryDelayResync);
    }
}

// ---- Countdowns ----

std::string MyTime::DisplayTime(double timeSpan, const std::string& pattern, bool isAutoNextFormat,
                                bool isMinFormatMS) {
    // FormatTimeSpan writes a negative span as its size, so without this a countdown one second
    // past its end would show 1 rather than 0.
    if (timeSpan < 1) timeSpan = 0;
    std::string use = pattern;
    // The automatic choice goes by length. With the HMS pattern and isMinFormatMS, 90 seconds use
    // the MS pattern, 5400 the HMS one and 90000 the day-and-hour one. A caller that passes the MS
    // pattern keeps it below a day.
    if (isAutoNextFormat) {
        if (timeSpan >= double(kDay))
            use = formatTimeSpanDayHour;
        else if (pattern == formatTimeSpanHMS && isMinFormatMS)
            use = timeSpan < 3600 ? formatTimeSpanMS : formatTimeSpanHMS;
        else if (pattern != formatTimeSpanMS)
            use = formatTimeSpanHMS;
    } else if (use.empty()) {
        use = formatTimeSpanHMS;
    }
    return FormatTimeSpan(timeSpan, use);
}

RoutineId MyTime::CountDownTime(DateTime DateTimeNext, std::vector<Handle<Text>> labels,
                                CountDownArgs args) {
    // Copied first because args is moved into the routine below. The callback gets 0 before the
    // new routine is started and its id afterwards.
    auto onStop = args.onStop;
    if (onStop) onStop(0);
    const RoutineId id =
        StartCoroutine(CountDown(DateTimeNext, std::move(labels), std::move(args)));
    if (onStop) onStop(id);
    return id;
}

RoutineId MyTime::CountDownTime(DateTime DateTimeNext, Handle<Text> label, CountDownArgs args) {
    return CountDownTime(DateTimeNext, std::vector<Handle<Text>>{label}, std::move(args));
}

// The arguments are taken by value because the routine outlives the call that started it, and
// references would dangle after the first wait.
Routine MyTime::CountDown(DateTime next, std::vector<Handle<Text>> labels, CountDownArgs args) {
    for (auto& l : labels) ShowLabel(l);
    ShowLabel(args.labelTimeClone);
    const DateTime now = args.isByUTC ? GetCurrentTimeUtc() : GetCurrentTime();
    // The clock is read once; from here the span is counted down by hand. When isByUTC is set,
    // next must be a UTC moment.
    double span = double(next.seconds - now.seconds);
    while (true) {
        if (args.onIntEvent) args.onIntEvent(int(span));
        const std::string text =
            args.firstStr + args.strColor +
            DisplayTime(span, args.format, args.isAutoNextFormat, args.isMinFormatMS);
        for (auto& l : labels) SetLabel(l, text);
        if (!labels.empty()) SetLabel(args.labelTimeClone, text);
        // Checked after the label is written, so a span of 2 runs through 2, 1, 0 and -1 before
        // onDone, and onIntEvent sees the -1 too.
        if (span < 0) {
            if (args.onDone) args.onDone();
            co_return;
        }
        co_await WaitRealtime(1);
        if (isPauseApp) {
            co_await WaitUntil([this] { return !isPauseApp; });
            // Takes off the second just waited and the length of the pause: a pause of 61.5
            // seconds moves the span by 62.5.
            span -= 1 + timePauseApp;
        } else {
            span -= 1;
        }
    }
}

DateTime MyTime::NextDayStart() const {
    return DateTime{StartOfDay(GetCurrentTime()).seconds + kDay};
}

DateTime MyTime::NextWeekStart() const {
    // Starts from tomorrow, so on a Monday the result is the Monday seven days on. Unlike
    // CheckNewWeek, this is midnight and not a stored time of day.
    DateTime day = NextDayStart();
    while (ToCivil(day).dayOfWeek != 1) day.seconds += kDay;
    return day;
}

RoutineId MyTime::CountDownTimeToNextDay(Handle<Text> label, std::string firstStr,
                                         std::string strColor, Handle<Text> labelTimeClone,
                                         std::function<void()> onNextDay, bool isAutoNextFormat,
                                         bool isByUTC) {
    return StartCoroutine(CountDownNext(false, label, std::move(firstStr), std::move(strColor),
                                        labelTimeClone, std::move(onNextDay), isAutoNextFormat,
                                        isByUTC));
}

RoutineId MyTime::CountDownTimeToNextWeek(Handle<Text> label, std::string firstStr,
                                          std::string strColor, Handle<Text> labelTimeClone,
                                          std::function<void()> onNextWeek, bool isByUTC) {
    return StartCoroutine(CountDownNext(true, label, std::move(firstStr), std::move(strColor),
                                        labelTimeClone, std::move(onNextWeek), false, isByUTC));
}

// Repeats for as long as the label is on screen. Each round takes its target from the clock again,
// so small errors of the one-second steps do not build up from day to day.
Routine MyTime::CountDownNext(bool week, Handle<Text> label, std::string firstStr,
                              std::string strColor, Handle<Text> labelTimeClone,
                              std::function<void()> onNext, bool isAutoNextFormat, bool isByUTC) {
    while (true) {
        ShowLabel(label);
        const DateTime target = week ? NextWeekStart() : NextDayStart();
        // The target is midnight on the clock's own wall; the span to it is the same in UTC.
        (void)isByUTC;
        double span = double(target.seconds - GetCurrentTime().seconds);
        while (span >= 0) {
            Text* t = label.Get();
            // Checked before each write: a label that is gone or hidden ends the routine without
            // calling onNext, and the panel must start it again when it reopens.
            if (!t || !t->node->ActiveInHierarchy()) co_return;
            std::string shown;
            if (week)
                shown = FormatTimeSpan(span < 1 ? 0 : span,
                                       span < double(kDay) ? formatTimeSpanHMS : formatTimeSpan);
            else
                shown = DisplayTime(span, "", isAutoNextFormat, false);
            const std::string text = firstStr + strColor + shown;
            t->text = text;
            SetLabel(labelTimeClone, text);
            co_await WaitRealtime(1);
            if (isPauseApp) {
                co_await WaitUntil([this] { return !isPauseApp; });
                span -= 1 + timePauseApp;
            } else {
                span -= 1;
            }
        }
        Log::Info(week ? "New Week!!" : "New Day!!");
        // Called after zero itself has been shown and its second has passed; the loop then aims at
        // the next midnight or Monday.
        if (onNext) onNext();
    }
}

KELVO_REGISTER_COMPONENT(MyTime, "MyTime", [](FieldReader& r, MyTime& c) {
    // Content can set only these two; the host list is filled in by Awake.
    r.Field("isAllowGetTimeOnline", c.isAllowGetTimeOnline);
    r.Field("requestTimeout", c.requestTimeout);
});

}  // namespace kelvo
