#pragma once
// The device's own clock, the one every reader of calendar dates goes through (daily gift,
// missions, the free gift, the seasonal events). Normally it is the system clock; `--date` and
// tests set it to a chosen local moment, from which it runs on with the real-time counter, so a
// headless run started at a given date is repeatable.
//
// The real-time counter counts true seconds, through hitches, a minimised window and a sleeping
// machine (CLOCK_BOOTTIME in a window); in headless runs and tests it is the sum of the frames'
// unclamped lengths, so a 2 s frame moves it 2 s.
#include <ctime>
#include <optional>
#include <string>

namespace kelvo {

/// A local calendar moment, as the `--date` option gives it.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 12, minute = 0, second = 0;
};

class DeviceClock {
public:
    /// Seconds since the Unix epoch (UTC), with fractions.
    static double NowUtc();
    /// Local time's offset from UTC at `utc`, seconds, east positive.
    static int LocalOffsetSeconds(double utc);
    static int LocalOffsetSeconds() { return LocalOffsetSeconds(NowUtc()); }
    /// Local broken-down time now (or at `utc`).
    static std::tm NowLocalTm();
    static std::tm LocalTmAt(double utc);
    /// The UTC instant of a local moment, in the device's zone (or the test zone).
    static double UtcOfLocal(const LocalDateTime& local);

    /// Starts the clock at a local moment; it then runs on with RealTimeSeconds().
    static void SetLocal(const LocalDateTime& local);
    /// Starts the clock at a UTC instant.
    static void SetUtc(double utc);
    /// Whether the clock was set rather than following the system clock.
    static bool IsSet();
    /// Tests: a fixed zone offset (seconds east of UTC) in place of the device's; nullopt restores.
    static void SetOffsetForTests(std::optional<int> seconds);
    /// Back to the system clock and the device's zone; the real-time counter keeps counting.
    static void Reset();

    /// True seconds since the program started (see above).
    static double RealTimeSeconds();
    /// The engine hands each frame's unclamped length here.
    static void OnFrame(double unclampedSeconds);
    /// Window runs count CLOCK_BOOTTIME; headless runs and tests count frame time (the default).
    static void UseSystemRealTime(bool on);

    /// Reads "YYYY-MM-DD", "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS" (a date alone is noon).
    /// Rejects anything else, impossible dates included.
    static std::optional<LocalDateTime> ParseLocal(const std::string& text);
};

}  // namespace kelvo
