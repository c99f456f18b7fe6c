// The clock's date texts: the patterns of its saved keys and labels, the countdown patterns and
// the Date header of a web response, written and read strictly.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "meta/DateText.h"

namespace kelvo {
namespace {

// The result is dereferenced unchecked, so only dates that exist may be passed.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return *FromCivil(y, mo, d, h, mi, s);
}

struct HttpDateCase {
    // Becomes part of the test's name, where gtest takes only letters, digits and underscores, and
    // no two the same.
    const char* name;
    const char* text;
    // Seconds since 1970 in UTC, or nullopt for a text that must be refused.
    std::optional<int64_t> utc;
    friend void PrintTo(const HttpDateCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class HttpDateTest : public testing::TestWithParam<HttpDateCase> {};

TEST_P(HttpDateTest, ReadsOnlyTheStandardForm) {
    EXPECT_EQ(ParseHttpDate(GetParam().text), GetParam().utc) << GetParam().text;
}

// 29 February 2024 23:59:59 is 1709251199, one second short of 1 March; 4 days and 10:04:09 from
// that midnight add 345600 and 36249 and give the 1709633049 of the first line. 31 February would
// roll over to 2 March, which was a Saturday, so its weekday fits and the day number itself has to
// be refused.
INSTANTIATE_TEST_SUITE_P(
    Table, HttpDateTest,
    testing::Values(HttpDateCase{"Valid", "Tue, 05 Mar 2024 10:04:09 GMT", 1709633049},
                    HttpDateCase{"LeapDay", "Thu, 29 Feb 2024 23:59:59 GMT", 1709251199},
                    HttpDateCase{"WrongWeekday", "Wed, 05 Mar 2024 10:04:09 GMT", std::nullopt},
                    HttpDateCase{"NoGmt", "Tue, 05 Mar 2024 10:04:09", std::nullopt},
                    HttpDateCase{"OtherZone", "Tue, 05 Mar 2024 10:04:09 UTC", std::nullopt},
                    HttpDateCase{"TwoDigitYear", "Tue, 05 Mar 24 10:04:09 GMT", std::nullopt},
                    HttpDateCase{"ThirtyFirstFebruary", "Sat, 31 Feb 2024 10:04:09 GMT",
                                 std::nullopt},
                    HttpDateCase{"HourTwentyFour", "Tue, 05 Mar 2024 24:04:09 GMT", std::nullopt},
                    HttpDateCase{"TrailingText", "Tue, 05 Mar 2024 10:04:09 GMT+1", std::nullopt},
                    HttpDateCase{"OneDigitDay", "Tue, 5 Mar 2024 10:04:09 GMT", std::nullopt},
                    HttpDateCase{"LowerCaseMonth", "Tue, 05 mar 2024 10:04:09 GMT", std::nullopt},
                    HttpDateCase{"OldAsctimeForm", "Tue Mar  5 10:04:09 2024", std::nullopt},
                    HttpDateCase{"Empty", "", std::nullopt}),
    [](const testing::TestParamInfo<HttpDateCase>& info) { return std::string(info.param.name); });

TEST(DateTextTest, WritesEveryPatternOfTheClock) {
    const DateTime t = At(2024, 3, 5, 17, 4, 9);
    EXPECT_EQ(FormatDateTime(t, "dd/MM/yyyy HH:mm:ss"), "05/03/2024 17:04:09");
    EXPECT_EQ(FormatDateTime(t, "dd MM yyyy"), "05 03 2024");
    EXPECT_EQ(FormatDateTime(t, "MMMM"), "March");
    EXPECT_EQ(FormatDateTime(t, "MMM d"), "Mar 5");
    EXPECT_EQ(FormatDateTime(t, "MM yyyy"), "03 2024");
    EXPECT_EQ(FormatDateTime(t, "M/d/yyyy h:mm:ss tt zzz", 7 * 60), "3/5/2024 5:04:09 PM +07:00");
    EXPECT_EQ(FormatDateTime(At(2024, 3, 5, 0, 30), "h:mm tt zzz", -210), "12:30 AM -03:30");
}

TEST(DateTextTest, ReadsBackWhatItWritesAndNothingLoose) {
    const DateTime t = At(1999, 12, 31, 23, 59, 58);
    for (const char* pattern :
         {"dd/MM/yyyy HH:mm:ss", "M/d/yyyy h:mm:ss tt", "dddd MMMM d yyyy HH:mm:ss"})
        EXPECT_EQ(ParseDateTime(FormatDateTime(t, pattern), pattern), t) << pattern;
    int offset = 0;
    // The time comes back as written, without conversion to UTC, and the offset separately in
    // minutes: -(5 * 60 + 30) = -330.
    EXPECT_EQ(ParseDateTime("3/5/2024 5:04:09 PM -05:30", "M/d/yyyy h:mm:ss tt zzz", &offset),
              At(2024, 3, 5, 17, 4, 9));
    EXPECT_EQ(offset, -330);
    for (const char* bad : {"", "05/03/2024", "05/03/2024 17:04:09 ", "5/3/2024 17:04:09",
                            "30/02/2024 10:00:00", "05-03-2024 17:04:09", "05/13/2024 10:00:00",
                            "05/03/2024 17:60:00", "05/03/2024 17:04:09x"})
        EXPECT_FALSE(ParseDateTime(bad, "dd/MM/yyyy HH:mm:ss")) << '"' << bad << '"';
}

TEST(DateTextTest, SpansShowTheirComponents) {
    // The 6.9 seconds show as 06: the fraction is cut, not rounded. In the patterns a backslash
    // makes the next character literal, so d is the number of days and \d the letter.
    const double s = 3 * 86400 + 4 * 3600 + 5 * 60 + 6.9;
    EXPECT_EQ(FormatTimeSpan(s, "d\\d\\,hh\\:mm\\:ss"), "3d,04:05:06");
    EXPECT_EQ(FormatTimeSpan(s, "%d\\d\\ hh\\h"), "3d 04h");
    // Without days or hours in the pattern the rest is dropped, not carried: 05, not the 4565
    // minutes of the whole span.
    EXPECT_EQ(FormatTimeSpan(s, "mm\\:ss"), "05:06");
    EXPECT_EQ(FormatTimeSpan(s, "hh\\:mm\\:ss"), "04:05:06");
    EXPECT_EQ(FormatTimeSpan(s, "hh\\h mm\\m"), "04h 05m");
}

TEST(DateTextTest, OffsetsAreSixCharactersWithSign) {
    EXPECT_EQ(FormatUtcOffset(420), "+07:00");
    EXPECT_EQ(FormatUtcOffset(-210), "-03:30");
    EXPECT_EQ(FormatUtcOffset(0), "+00:00");
    EXPECT_EQ(ParseUtcOffset("-03:30"), -210);
    for (const char* bad : {"", "07:00", "+7:00", "+07:0", "+07:60", "+07:00 ", "x07:00"})
        EXPECT_FALSE(ParseUtcOffset(bad)) << bad;
}

TEST(DateTextTest, CalendarCrossesMonthAndYearEnds) {
    // 23:00 on 31 January plus 3600 seconds is midnight on 1 February.
    const CivilTime c = ToCivil(DateTime{At(2025, 1, 31, 23).seconds + 3600});
    EXPECT_EQ(c.year, 2025);
    EXPECT_EQ(c.month, 2);
    EXPECT_EQ(c.day, 1);
    EXPECT_EQ(c.dayOfWeek, 6);  // Saturday
    // Noon on 31 December 1969 lies 43200 seconds before the Unix epoch; a count from there
    // divided with rounding toward zero would land on 1 January 1970, a Thursday, instead of on
    // Wednesday, which is 3.
    EXPECT_EQ(ToCivil(At(1969, 12, 31, 12)).dayOfWeek, 3);
    EXPECT_EQ(StartOfDay(At(1969, 12, 31, 12)), At(1969, 12, 31));
}

}  // namespace
}  // namespace kelvo
