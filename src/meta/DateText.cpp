/*
 * Converts between seconds counted from 1970-01-01 and calendar fields, and formats and parses
 * dates, UTC offsets and time spans. ToCivil and FromCivil go through a day number, using
 * CivilFromDays and DaysFromCivil, which undo each other. Tokenize cuts a pattern into fields and
 * literal text for FormatDateTime, ParseDateTime and FormatTimeSpan, so all three share the same
 * quoting rules. Times are wall clocks: an offset is printed or returned beside the time and not
 * added to it. The parsers return an empty optional when the text does not fit, and no state is
 * kept between calls.
 */
#include "meta/DateText.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace kelvo {

namespace {

constexpr int64_t kDay = 86400;

constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Days from 1970-01-01 of a proleptic Gregorian date (the usual era-based count).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as months of the year before, so a leap day falls at the very end
    // of the shifted year and needs no special case.
    y -= m <= 2;
    // Rounds down for negative years too: year -1 belongs to era -1, where plain division would
    // give 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Day of the year counted from 1 March. The 153 is the length of five months from March on,
    // and the division spreads their 30 and 31 days: 5 March gives 0 + 5 - 1 = 4.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
    // For 2024-03-05 this is 5 * 146097 + 8770 - 719468 = 19787.
    return era * 146097 + int64_t(doe) - 719468;
}

void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // Takes out the leap days before dividing by 365, since plain division would run ahead near
    // the end of a year. Day 8770 of the era gives (8770 - 6) / 365 = 24, which is 2024 in era 5.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    // Needs m from the line above: January and February go back to the next calendar year, undoing
    // the shift in DaysFromCivil.
    y = int(int64_t(yoe) + era * 400 + (m <= 2));
}

int64_t FloorDiv(int64_t a, int64_t b) {
    // C++ division rounds toward zero, so one is taken off when the signs differ and a remainder
    // is left: -1 / 86400 becomes -1 and not 0.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// The width counts digits without the sign, so -5 at width 2 gives "-05". Longer numbers are not
// cut.
std::string Pad(int64_t v, int width) {
    std::string s = std::to_string(v < 0 ? -v : v);
    while (int(s.size()) < width) s.insert(s.begin(), '0');
    return v < 0 ? "-" + s : s;
}

// One piece of a pattern: a run of one letter, or literal text.
struct Token {
    char letter = 0;  // 0: literal
    int count = 0;
    std::string literal;
};

bool IsDateLetter(char c) {
    return c == 'd' || c == 'M' || c == 'y' || c == 'H' || c == 'h' || c == 'm' || c == 's' ||
           c == 't' || c == 'z';
}

// Splits a pattern into tokens. `isLetter` names the characters that form fields; \x and 'text'
// are literal, and % before a lone field letter only marks it as a field.
template <class IsLetter>
std::vector<Token> Tokenize(std::string_view p, IsLetter isLetter) {
    std::vector<Token> out;
    auto literal = [&out](char c) {
        // Neighbouring literal characters join into one token; a new one starts at the beginning
        // or after a field.
        if (out.empty() || out.back().letter) out.push_back({});
        out.back().literal += c;
    };
    for (size_t i = 0; i < p.size();) {
        const char c = p[i];
        if (c == '\\' && i + 1 < p.size()) {
            literal(p[i + 1]);
            i += 2;
        } else if (c == '\'' || c == '"') {
            // A quote ends at the same kind of quote, so "o'clock" can stand inside double quotes.
            // Without a closing quote the rest of the pattern is literal, and i passes the end and
            // stops the loop.
            size_t j = i + 1;
            while (j < p.size() && p[j] != c) literal(p[j++]);
            i = j + 1;
        } else if (c == '%') {
            ++i;
        } else if (isLetter(c)) {
            // The length of a run is the field's width: "HH:mm" gives H with count 2, a literal
            // colon and m with count 2.
            size_t j = i;
            while (j < p.size() && p[j] == c) ++j;
            out.push_back({c, int(j - i), {}});
            i = j;
        } else {
            literal(c);
            ++i;
        }
    }
    return out;
}

// Reads between `minDigits` and `maxDigits` digits; false when there are fewer.
bool ReadNumber(std::string_view text, size_t& at, int minDigits, int maxDigits, int& value) {
    int n = 0;
    value = 0;
    // Stopping at maxDigits lets fields stand without separators: "20240305" splits under
    // yyyyMMdd. On failure the position may already have moved, so callers give up instead of
    // trying again.
    while (n < maxDigits && at < text.size() && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at] - '0');
        ++at;
        ++n;
    }
    return n >= minDigits;
}

// Reads one of `names` (whole, or its first three letters when `shortForm`), case as written.
template <size_t N>
bool ReadName(std::string_view text, size_t& at, const std::array<const char*, N>& names,
              bool shortForm, int& index) {
    for (size_t i = 0; i < N; ++i) {
        std::string_view name = names[i];
        if (shortForm) name = name.substr(0, 3);
        // The position must not lie past the end, or substr throws; ParseDateTime checks this
        // after each token.
        if (text.substr(at, name.size()) == name) {
            at += name.size();
            index = int(i);
            return true;
        }
    }
    return false;
}

}  // namespace

CivilTime ToCivil(DateTime t) {
    CivilTime c;
    // Rounding down keeps secs within 0 to 86399 before 1970 as well: -1 second is day -1 with
    // 86399 left, so 1969-12-31 23:59:59.
    const int64_t days = FloorDiv(t.seconds, kDay);
    const int64_t secs = t.seconds - days * kDay;
    CivilFromDays(days, c.year, c.month, c.day);
    c.hour = int(secs / 3600);
    c.minute = int(secs / 60 % 60);
    c.second = int(secs % 60);
    // Sunday is 0 and Thursday 4. Adding 11, which is 4 + 7, keeps the sum positive when the
    // remainder is negative: day -1 gives 10 % 7 = 3, a Wednesday.
    c.dayOfWeek = int((days % 7 + 11) % 7);  // 1970-01-01 was a Thursday
    return c;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

std::optional<DateTime> FromCivil(int year, int month, int day, int hour, int minute, int second) {
    // The month is tested before DaysInMonth is asked, and a second of 60 is refused, so leap
    // seconds do not parse.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
        return std::nullopt;
    return DateTime{DaysFromCivil(year, unsigned(month), unsigned(day)) * kDay + hour * 3600 +
                    minute * 60 + second};
}

DateTime StartOfDay(DateTime t) {
    return DateTime{FloorDiv(t.seconds, kDay) * kDay};
}

std::string FormatUtcOffset(int minutes) {
    // The sign is written apart from the hours, because -30 minutes has 0 hours and would
    // otherwise lose it; the result is "-00:30".
    const int a = std::abs(minutes);
    return std::string(minutes < 0 ? "-" : "+") + Pad(a / 60, 2) + ":" + Pad(a % 60, 2);
}

std::optional<int> ParseUtcOffset(std::string_view text) {
    // The exact length and shape are tested first, so the fixed indexes below stay inside the
    // text.
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':')
        return std::nullopt;
    size_t at = 1;
    int h = 0, m = 0;
    // The at++ steps over the colon between the two numbers, so the order of these conditions
    // matters.
    if (!ReadNumber(text, at, 2, 2, h) || text[at++] != ':' || !ReadNumber(text, at, 2, 2, m))
        return std::nullopt;
    if (h > 14 || m > 59) return std::nullopt;
    const int total = h * 60 + m;
    return text[0] == '-' ? -total : total;
}

// The offset is used for the z field alone. The caller passes a time that is already local to it.
std::string FormatDateTime(DateTime t, std::string_view pattern, int utcOffsetMinutes) {
    const CivilTime c = ToCivil(t);
    std::string out;
    for (const Token& k : Tokenize(pattern, IsDateLetter)) {
        const int n = k.count;
        switch (k.letter) {
            case 0:
                out += k.literal;
                break;
            case 'd':
                // One or two letters give the number, three the short name, four or more the full
                // one. The 99 is longer than any name, so substr returns it whole.
                if (n <= 2)
                    out += Pad(c.day, n);
                else
                    out +=
                        std::string_view(kDayNames[size_t(c.dayOfWeek)]).substr(0, n == 3 ? 3 : 99);
                break;
            case 'M':
                if (n <= 2)
                    out += Pad(c.month, n);
                else
                    out += std::string_view(kMonthNames[size_t(c.month - 1)])
                               .substr(0, n == 3 ? 3 : 99);
                break;
            case 'y':
                // For 2024, yy gives "24" and yyyy gives "2024".
                out += n <= 2 ? Pad(c.year % 100, n) : Pad(c.year, n);
                break;
            case 'H':
                out += Pad(c.hour, std::min(n, 2));
                break;
            case 'h':
                // Hours 0 and 12 both read 12, and 13 reads 1.
                out += Pad(c.hour % 12 == 0 ? 12 : c.hour % 12, std::min(n, 2));
                break;
            case 'm':
                out += Pad(c.minute, std::min(n, 2));
                break;
            case 's':
                out += Pad(c.second, std::min(n, 2));
                break;
            case 't':
                out += std::string_view(c.hour < 12 ? "AM" : "PM").substr(0, n == 1 ? 1 : 2);
                break;
            case 'z':
                out += FormatUtcOffset(utcOffsetMinutes);
                break;
        }
    }
    return out;
}

std::optional<DateTime> ParseDateTime(std::string_view text, std::string_view pattern,
                                      int* utcOffsetMinutes) {
    // Fields the pattern does not name keep these values, so a text with a time alone lands on 1
    // January of year 1.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, offset = 0;
    // Here -1 means the field was not in the text, which the checks after the loop rely on.
    int hour12 = -1, pm = -1, weekday = -1;
    size_t at = 0;
    for (const Token& k : Tokenize(pattern, IsDateLetter)) {
        const int n = k.count;
        bool ok = true;
        switch (k.letter) {
            case 0:
                ok = text.substr(at, k.literal.size()) == k.literal;
                at += k.literal.size();
                break;
            case 'd':
                // The letter count is the least number of digits: d takes "5" or "05", while dd
                // needs two.
                if (n <= 2)
                    ok = ReadNumber(text, at, n, 2, day);
                else
                    ok = ReadName(text, at, kDayNames, n == 3, weekday);
                break;
            case 'M':
                // ReadName counts from 0 and months from 1, hence the increment after a match.
                if (n <= 2)
                    ok = ReadNumber(text, at, n, 2, month);
                else if ((ok = ReadName(text, at, kMonthNames, n == 3, month)))
                    ++month;
                break;
            case 'y':
                // Only four-digit years: a two-digit one would need a guess at the century.
                ok = n == 4 && ReadNumber(text, at, 4, 4, year);
                break;
            case 'H':
                ok = ReadNumber(text, at, n, 2, hour);
                break;
            case 'h':
                ok = ReadNumber(text, at, n, 2, hour12) && hour12 >= 1 && hour12 <= 12;
                break;
            case 'm':
                ok = ReadNumber(text, at, n, 2, minute);
                break;
            case 's':
                ok = ReadNumber(text, at, n, 2, second);
                break;
            case 't':
                if (text.substr(at, 2) == "AM" || text.substr(at, 2) == "PM") {
                    pm = text[at] == 'P';
                    at += 2;
                } else
                    ok = false;
                break;
            case 'z': {
                // Near the end of the text substr returns fewer than six characters, which
                // ParseUtcOffset refuses by length.
                const auto o =
                    at <= text.size() ? ParseUtcOffset(text.substr(at, 6)) : std::nullopt;
                ok = o.has_value();
                if (ok) offset = *o, at += 6;
                break;
            }
        }
        // Also keeps the position inside the text for the next token, whose substr would throw
        // otherwise.
        if (!ok || at > text.size()) return std::nullopt;
    }
    // Text left over after the pattern is a mismatch too.
    if (at != text.size()) return std::nullopt;
    if (hour12 >= 0) {
        // A 12-hour value without AM or PM could mean two times, so it is refused. With it, 12 AM
        // becomes 0, 12 PM stays 12 and 7 PM becomes 19.
        if (pm < 0) return std::nullopt;
        hour = hour12 % 12 + (pm ? 12 : 0);
    }
    const auto t = FromCivil(year, month, day, hour, minute, second);
    // FromCivil refuses dates such as 30 February, and a weekday in the text must match the date:
    // "Mon" with 5 March 2024, a Tuesday, is refused.
    if (!t || (weekday >= 0 && ToCivil(*t).dayOfWeek != weekday)) return std::nullopt;
    // Written on success alone, and 0 when the pattern has no z. The returned time is the clock as
    // written, so a caller who wants UTC subtracts the offset.
    if (utcOffsetMinutes) *utcOffsetMinutes = offset;
    return t;
}

std::optional<int64_t> ParseHttpDate(std::string_view text) {
    // Fixed width: "Tue, 05 Mar 2024 10:04:09 GMT".
    if (text.size() != 29) return std::nullopt;
    const auto t = ParseDateTime(text, "ddd, dd MMM yyyy HH:mm:ss 'GMT'");
    if (!t) return std::nullopt;
    return t->seconds;  // a wall clock at UTC is UTC
}

std::string FormatTimeSpan(double seconds, std::string_view pattern) {
    // The sign and the fraction are dropped: -90061.9 is shown like 90061, which is 1 day, 1 hour,
    // 1 minute and 1 second.
    const int64_t total = int64_t(seconds < 0 ? -seconds : seconds);
    const int64_t days = total / kDay;
    // Hours stop at 23 and whole days go to the d field alone, so 90061 seconds under hh:mm:ss
    // reads "01:01:01".
    const int hours = int(total / 3600 % 24), minutes = int(total / 60 % 60),
              secs = int(total % 60);
    // A smaller set than for dates, so letters such as M, y and H are literal text here.
    auto isLetter = [](char c) { return c == 'd' || c == 'h' || c == 'm' || c == 's'; };
    std::string out;
    for (const Token& k : Tokenize(pattern, isLetter)) {
        switch (k.letter) {
            case 0:
                out += k.literal;
                break;
            case 'd':
                out += Pad(days, k.count);
                break;
            case 'h':
                out += Pad(hours, std::min(k.count, 2));
                break;
            case 'm':
                out += Pad(minutes, std::min(k.count, 2));
                break;
            case 's':
                out += Pad(secs, std::min(k.count, 2));
                break;
        }
    }
    return out;
}

}  // namespace kelvo
