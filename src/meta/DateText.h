#pragma once
// Dates and times as the clock writes and reads them: a wall-clock moment with no zone attached,
// the date patterns of the clock's saved keys and labels, the countdown patterns, and the Date
// header of a web response. Everything here is English and culture-free: a label or a saved key
// reads the same on every device, and parsing is strict (a text either matches its pattern to
// the last character or it fails).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvo {

/// A moment as a wall clock shows it, in whole seconds since 1970-01-01 00:00:00 of that same
/// clock. It carries no zone: the clock decides which wall it is read on.
struct DateTime {
    int64_t seconds = 0;

    friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

/// The calendar fields of a DateTime.
struct CivilTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    /// 0 = Sunday ... 6 = Saturday.
    int dayOfWeek = 4;
};

CivilTime ToCivil(DateTime t);
/// The moment of the given calendar fields; nullopt when any is out of range (a 31 February,
/// a 24th hour).
std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                                  int second = 0);
/// Midnight of the day `t` falls on.
DateTime StartOfDay(DateTime t);
/// Days in a month of a year (leap years counted).
int DaysInMonth(int year, int month);

/// Writes `t` with a date pattern: d dd ddd dddd, M MM MMM MMMM, yy yyyy, H HH, h hh, m mm,
/// s ss, tt (AM/PM), zzz (the given UTC offset as +07:00); \x and 'text' are literal, every
/// other character stands for itself.
std::string FormatDateTime(DateTime t, std::string_view pattern, int utcOffsetMinutes = 0);
/// Reads a text written with `pattern` (the same tokens). The whole text must match; names are
/// the English ones; numbers are checked against the calendar. `utcOffsetMinutes`, when given,
/// receives the offset a zzz token read (0 without one).
std::optional<DateTime> ParseDateTime(std::string_view text, std::string_view pattern,
                                      int* utcOffsetMinutes = nullptr);

/// The Date header of a web response, in its one standard form only:
/// "Tue, 05 Mar 2024 10:04:09 GMT" (the weekday must be that date's). Returns seconds since the
/// epoch in UTC, or nullopt for anything else.
std::optional<int64_t> ParseHttpDate(std::string_view text);

/// Writes a length of time with a span pattern: d (whole days), hh/h, mm/m, ss/s (the hours,
/// minutes and seconds components), %x as x alone, \x literal. Fractions of a second are
/// dropped; a negative span is written as its size.
std::string FormatTimeSpan(double seconds, std::string_view pattern);

/// A UTC offset as the clock stores it: "+07:00", "-03:30".
std::string FormatUtcOffset(int minutes);
/// Reads "+07:00" / "-03:30" strictly; minutes east of UTC.
std::optional<int> ParseUtcOffset(std::string_view text);

}  // namespace kelvo
