/*
 * Checks how integer and text arrays are packed into single PlayerPrefs strings and read back. The
 * write tests compare the stored string exactly, since a changed byte would make existing saves
 * unreadable, and then read it again for a round trip. The damage tests plant broken strings
 * directly and expect an empty array plus one exact error line. Each test starts on an in-memory
 * store with log capture running, so neither real preferences nor earlier messages reach the
 * results.
 */
#include "game/PrefsArray.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/Log.h"
#include "platform/PlayerPrefs.h"

using namespace kelvo;

namespace {

class PrefsArrayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        PlayerPrefs::UseMemory();
        Log::StartCapture();
    }
    void TearDown() override { Log::StopCapture(); }

    // The captured log lines, in the order they were written. A successful read or write is
    // expected to leave this empty.
    static std::vector<std::string> Errors() { return Log::Captured(); }
};

TEST_F(PrefsArrayTest, IntArrayIsBase64OfTypeByteAndLittleEndianElements) {
    // 01 | 01 00 00 00 | FF FF FF FF | 02 01 00 00
    PrefsArray::SetIntArray("A", {1, -1, 258});
    // One type byte and three four-byte elements make 13 bytes. That is one byte over a multiple
    // of three, hence the two padding signs.
    EXPECT_EQ(PlayerPrefs::GetString("A"), "AQEAAAD/////AgEAAA==");
    EXPECT_EQ(PrefsArray::GetIntArray("A"), (std::vector<int>{1, -1, 258}));

    PrefsArray::SetIntArray("BowUnlocked", {0});
    EXPECT_EQ(PlayerPrefs::GetString("BowUnlocked"), "AQAAAAA=");

    std::vector<int> extremes{INT_MIN, INT_MAX, 0, 7, 7, 7};
    PrefsArray::SetIntArray("B", extremes);
    EXPECT_EQ(PrefsArray::GetIntArray("B"), extremes);
    EXPECT_TRUE(Errors().empty());
}

// An empty array still stores its type byte, 01 for integers and 03 for texts, so the key exists.
// A key that was never written also reads as empty and logs nothing, unlike a key holding an empty
// string, which counts as damaged.
TEST_F(PrefsArrayTest, EmptyArraysAreStoredNotAbsent) {
    PrefsArray::SetIntArray("I", {});
    EXPECT_EQ(PlayerPrefs::GetString("I"), "AQ==");
    EXPECT_TRUE(PrefsArray::GetIntArray("I").empty());

    EXPECT_TRUE(PrefsArray::SetStringArray("S", std::vector<std::string>{}));
    EXPECT_EQ(PlayerPrefs::GetString("S"), "Aw==|");
    EXPECT_TRUE(PrefsArray::GetStringArray("S").empty());

    EXPECT_TRUE(PrefsArray::GetIntArray("never written").empty());
    EXPECT_TRUE(PrefsArray::GetStringArray("never written").empty());
    EXPECT_TRUE(Errors().empty());
}

// The length of each text takes one byte. Base64 has no bar in its alphabet, so the first bar ends
// the lengths, and the lengths alone cut up the rest: 2, 0 and 3 split "abc|d" into "ab", "" and
// "c|d".
TEST_F(PrefsArrayTest, TextArrayIsBase64OfLengthsThenBarThenTexts) {
    // 03 | 02 00 03, then the texts; a "|" inside a text does not confuse the reader.
    std::vector<std::string> texts{"ab", "", "c|d"};
    ASSERT_TRUE(PrefsArray::SetStringArray("DataSurvival", texts));
    EXPECT_EQ(PlayerPrefs::GetString("DataSurvival"), "AwIAAw==|abc|d");
    EXPECT_EQ(PrefsArray::GetStringArray("DataSurvival"), texts);

    // 255 is the largest length that fits the single length byte.
    std::vector<std::string> longest{std::string(255, 'x'), "3-12-4"};
    ASSERT_TRUE(PrefsArray::SetStringArray("L", longest));
    EXPECT_EQ(PrefsArray::GetStringArray("L"), longest);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PrefsArrayTest, RefusedTextArrayWritesNothing) {
    PrefsArray::SetStringArray("K", std::vector<std::string>{"kept"});
    const std::string before = PlayerPrefs::GetString("K");

    // The first text is acceptable and the second is one character too long, so this also shows
    // that nothing is stored before the whole array has passed.
    EXPECT_FALSE(
        PrefsArray::SetStringArray("K", std::vector<std::string>{"a", std::string(256, 'x')}));
    EXPECT_FALSE(PrefsArray::SetStringArray("K", {std::string("a"), std::nullopt}));
    EXPECT_FALSE(PrefsArray::SetStringArray("New", {std::nullopt}));

    EXPECT_EQ(PlayerPrefs::GetString("K"), before);
    EXPECT_FALSE(PlayerPrefs::HasKey("New"));
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "Strings cannot be longer than 255 characters when setting K",
                            "Can't save null entries in the string array when setting K",
                            "Can't save null entries in the string array when setting New",
                        }));
}

struct DamagedCase {
    const char* stored;
    const char* error;
};

// The shape is judged before the type. "AwAAAAA=" decodes to 03 and four zero bytes, a well-formed
// size, so it gets as far as the type error; "Aw==|" has the same type byte but fails earlier,
// because the bar is not Base64.
TEST_F(PrefsArrayTest, DamagedIntArraysReadEmptyWithTheirErrorLine) {
    const DamagedCase cases[] = {
        {"", "Corrupt preference file for X"},
        {"AQAA", "Corrupt preference file for X"},         // 01 00 00: half an element
        {"not base64!", "Corrupt preference file for X"},  // not Base64 at all
        {"AQAAAAA", "Corrupt preference file for X"},      // cut short
        {"AQ=AAAAA", "Corrupt preference file for X"},     // padding in the middle
        {"Aw==|", "Corrupt preference file for X"},        // a text array
        {"AwAAAAA=", "X is not a int array"},              // type 3, one element's worth
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Starts a fresh capture for each case; the comparison below expects exactly one line, so
        // messages from earlier cases must not pile up.
        Log::StartCapture();
        PlayerPrefs::SetString("X", c.stored);
        EXPECT_TRUE(PrefsArray::GetIntArray("X").empty());
        EXPECT_EQ(Errors(), std::vector<std::string>{c.error});
    }
}

// The lengths must add up to exactly the number of characters after the bar: "AwI=" announces one
// text of 2, so both three characters and one character are refused instead of being cut or
// padded.
TEST_F(PrefsArrayTest, DamagedTextArraysReadEmptyWithTheirErrorLine) {
    const DamagedCase cases[] = {
        {"AwIAAw==", "Corrupt preference file for Y"},  // no "|"
        {"|abc", "Corrupt preference file for Y"},      // no lengths
        {"A*==|ab", "Corrupt preference file for Y"},   // lengths not Base64
        {"AwI=|abc", "Corrupt preference file for Y"},  // one text of 2, three characters stored
        {"AwI=|a", "Corrupt preference file for Y"},    // one text of 2, one character stored
        {"AQ==|", "Y is not a string array"},           // an int array's type
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Log::StartCapture();
        PlayerPrefs::SetString("Y", c.stored);
        EXPECT_TRUE(PrefsArray::GetStringArray("Y").empty());
        EXPECT_EQ(Errors(), std::vector<std::string>{c.error});
    }
}

TEST_F(PrefsArrayTest, AnIntegerStoredUnderAnArrayKeyReadsAsDamaged) {
    PlayerPrefs::SetInt("Z", 5);
    EXPECT_TRUE(PrefsArray::GetIntArray("Z").empty());
    EXPECT_EQ(Errors(), std::vector<std::string>{"Corrupt preference file for Z"});
}

}  // namespace
