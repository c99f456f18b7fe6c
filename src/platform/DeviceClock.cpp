/*
 * Gives the time from the system clock or, once a moment is set, as that moment plus the real-time
 * seconds counted since. The counter is boot time or the sum of frame lengths, and the set moment
 * is stored with the counter's reading, so the two must change together. Local time follows the
 * device's zone unless a test offset replaces it. One mutex guards this shared state and is
 * released before the time zone calls.
 */
#include "platform/DeviceClock.h"

#include <time.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <mutex>

namespace kelvo {
namespace {

// Set once at start and by tests on the main thread; read from workers too, so guarded.
std::mutex gMutex;
bool gSet = false;
double gBaseUtc = 0;       // the set moment...
double gBaseReal = 0;      // ...and the real-time counter when it was set
std::optional<int> gTestOffset;
bool gSystemRealTime = false;
double gFrameReal = 0;

// Counts from its first call rather than from boot: the static start is read before the second
// reading, so the first result is about 0.
double BootSeconds() {
    static const double start = [] {
        timespec t{};
        clock_gettime(CLOCK_BOOTTIME, &t);
        return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    }();
    timespec t{};
    clock_gettime(CLOCK_BOOTTIME, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9 - start;
}

// The caller must hold gMutex; a std::mutex cannot be locked twice by one thread.
double RealLocked() { return gSystemRealTime ? BootSeconds() : gFrameReal; }

double SystemUtc() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

int DaysFromCivil(int y, unsigned m, unsigned d) {
    const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
    return int(std::chrono::sys_days{ymd}.time_since_epoch().count());
}

}  // namespace

double DeviceClock::NowUtc() {
    std::lock_guard lock(gMutex);
    if (!gSet) return SystemUtc();
    // Set to 1000 when the counter read 5, the clock gives 1002.5 once it reads 7.5.
    return gBaseUtc + (RealLocked() - gBaseReal);
}

int DeviceClock::LocalOffsetSeconds(double utc) {
    {
        std::lock_guard lock(gMutex);
        if (gTestOffset) return *gTestOffset;
    }
    // Floor, because a plain cast would round times before 1970 up: -0.5 belongs to second -1.
    std::time_t t = std::time_t(std::floor(utc));
    std::tm local{};
    localtime_r(&t, &local);
    return int(local.tm_gmtoff);
}

std::tm DeviceClock::LocalTmAt(double utc) {
    std::optional<int> offset;
    {
        std::lock_guard lock(gMutex);
        offset = gTestOffset;
    }
    std::tm out{};
    if (offset) {
        // Shifting the instant makes gmtime_r yield the zone's wall time; it reports UTC, so the
        // offset is then written in by hand.
        std::time_t shifted = std::time_t(std::floor(utc)) + *offset;
        gmtime_r(&shifted, &out);
        out.tm_gmtoff = *offset;
        out.tm_isdst = 0;
        return out;
    }
    std::time_t t = std::time_t(std::floor(utc));
    localtime_r(&t, &out);
    return out;
}

std::tm DeviceClock::NowLocalTm() { return LocalTmAt(NowUtc()); }

double DeviceClock::UtcOfLocal(const LocalDateTime& l) {
    std::optional<int> offset;
    {
        std::lock_guard lock(gMutex);
        offset = gTestOffset;
    }
    // The wall time read as if it were UTC. With a test offset of 3600, 1970-01-02 00:00 is 86400
    // here and 82800 as an instant.
    const double wall = double(DaysFromCivil(l.year, unsigned(l.month), unsigned(l.day))) * 86400.0 +
                        l.hour * 3600.0 + l.minute * 60.0 + l.second;
    if (offset) return wall - *offset;
    std::tm tm{};
    tm.tm_year = l.year - 1900;
    tm.tm_mon = l.month - 1;
    tm.tm_mday = l.day;
    tm.tm_hour = l.hour;
    tm.tm_min = l.minute;
    tm.tm_sec = l.second;
    tm.tm_isdst = -1;
    std::time_t t = mktime(&tm);
    if (t == std::time_t(-1)) return wall;
    return double(t);
}

// The conversion takes gMutex itself, so it has to finish before SetUtc locks.
void DeviceClock::SetLocal(const LocalDateTime& local) { SetUtc(UtcOfLocal(local)); }

void DeviceClock::SetUtc(double utc) {
    std::lock_guard lock(gMutex);
    gSet = true;
    gBaseUtc = utc;
    gBaseReal = RealLocked();
}

bool DeviceClock::IsSet() {
    std::lock_guard lock(gMutex);
    return gSet;
}

void DeviceClock::SetOffsetForTests(std::optional<int> seconds) {
    std::lock_guard lock(gMutex);
    gTestOffset = seconds;
}

// The base values may stay: NowUtc ignores them until SetUtc writes new ones.
void DeviceClock::Reset() {
    std::lock_guard lock(gMutex);
    gSet = false;
    gTestOffset.reset();
}

double DeviceClock::RealTimeSeconds() {
    std::lock_guard lock(gMutex);
    return RealLocked();
}

void DeviceClock::OnFrame(double unclampedSeconds) {
    // Written as a negation so NaN is turned away too; a single one would spoil the sum for good.
    if (!(unclampedSeconds > 0) || !std::isfinite(unclampedSeconds)) return;
    std::lock_guard lock(gMutex);
    gFrameReal += unclampedSeconds;
}

void DeviceClock::UseSystemRealTime(bool on) {
    std::lock_guard lock(gMutex);
    if (on == gSystemRealTime) return;
    // Keep the set clock where it is across the switch of counters.
    const double before = RealLocked();
    gSystemRealTime = on;
    // With the base at 10, the old counter at 40 and the new one at 100, the base becomes 70: 30 s
    // have still passed.
    gBaseReal += RealLocked() - before;
}

std::optional<LocalDateTime> DeviceClock::ParseLocal(const std::string& text) {
    LocalDateTime out;
    auto digits = [&](size_t at, size_t n, int& value) {
        if (at + n > text.size()) return false;
        value = 0;
        for (size_t i = at; i < at + n; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            value = value * 10 + (text[i] - '0');
        }
        return true;
    };
    // Checked left to right, so the length test comes before text[4] and text[7] are read.
    if (!digits(0, 4, out.year) || text.size() < 10 || text[4] != '-' || !digits(5, 2, out.month) ||
        text[7] != '-' || !digits(8, 2, out.day))
        return std::nullopt;
    if (text.size() > 10) {
        if (text.size() != 16 && text.size() != 19) return std::nullopt;
        if (text[10] != 'T' || !digits(11, 2, out.hour) || text[13] != ':' || !digits(14, 2, out.minute))
            return std::nullopt;
        out.second = 0;
        if (text.size() == 19 && (text[16] != ':' || !digits(17, 2, out.second))) return std::nullopt;
    }
    const std::chrono::year_month_day ymd{std::chrono::year{out.year}, std::chrono::month{unsigned(out.month)},
                                          std::chrono::day{unsigned(out.day)}};
    // ok() knows month lengths and leap years: 2023-02-29 fails, 2024-02-29 passes.
    if (out.year < 1970 || !ymd.ok() || out.hour > 23 || out.minute > 59 || out.second > 59)
        return std::nullopt;
    return out;
}

}  // namespace kelvo
