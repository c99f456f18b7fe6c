// The cache file's bytes are read by other tools: the exact layout, the length prefix, names in
// any script, and a decoder that turns any damaged file into "no snapshot" without harm.
#include <gtest/gtest.h>

#include <random>

#include "../platform/TempDirectory.h"
#include "platform/Log.h"
#include "services/KelvoDataFile.h"

namespace kelvo::test {
namespace {

// Pins the cache file format byte by byte and checks that reading it back never yields a broken
// record. Records are encoded, compared as hex with fixed text, and decoded again, in memory or
// through a file in a temporary directory. The damage tests edit the bytes of a good record at
// known offsets, then at random, and expect either a valid record or an empty result with a
// reason.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned, since a negative value from 0x80 upwards would index
    // outside the digits.
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

TEST(KelvoDataFileTest, EmptyRecordIsTheSeventyFourBytesOtherToolsExpect) {
    std::string bytes = EncodeKelvoData(CharacterData{});
    // 22 header bytes, one length byte, 50 bytes of JSON and one end byte make 74. The length byte
    // is hex 32, which is 50.
    ASSERT_EQ(bytes.size(), 74u);
    EXPECT_EQ(Hex(bytes.substr(0, 23)), "0001000000FFFFFFFF01000000000000000601000000" "32");
    EXPECT_EQ(bytes.substr(23, 50), R"({"LeaderBoardCampain":"","LeaderBoardSurvival":""})");
    EXPECT_EQ(static_cast<unsigned char>(bytes.back()), 0x0B);
}

struct LengthCase {
    size_t length;
    const char* prefix;
};

TEST(KelvoDataFileTest, LengthsTakeOneTwoOrThreeBytes) {
    // Seven bits go into each byte, lowest first, and the high bit says that another follows. 128
    // has seven zero bits below a 1, giving 80 01; 16383 is the largest that fits two bytes, FF
    // 7F.
    for (LengthCase c : {LengthCase{127, "7F"}, LengthCase{128, "8001"}, LengthCase{16383, "FF7F"},
                         LengthCase{16384, "808001"}}) {
        EXPECT_EQ(Hex(EncodeLength7Bit(c.length)), c.prefix) << c.length;
        // A record whose text has exactly that length reads back.
        CharacterData d;
        // The JSON around two empty boards takes 50 bytes and an x needs no escape, so 77 of them
        // make a text of 127.
        d.LeaderBoardCampain.assign(c.length - 50, 'x');
        std::string bytes = EncodeKelvoData(d);
        // Two hex digits stand for one byte, so the prefix "8001" is compared with two bytes from
        // offset 22.
        EXPECT_EQ(Hex(bytes.substr(22, std::string(c.prefix).size() / 2)), c.prefix);
        auto back = DecodeKelvoData(bytes, nullptr);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->LeaderBoardCampain, d.LeaderBoardCampain);
    }
}

TEST(KelvoDataFileTest, CyrillicNamesAndQuotesRoundTrip) {
    CharacterData d;
    // The board is itself JSON stored as a string inside JSON, so its quotes and backslashes must
    // survive a second round of escaping.
    d.LeaderBoardCampain = R"([{"l":7,"c":"","n":"Сергей \"лучник\"","s":12,"ID":"a"}])";
    d.LeaderBoardSurvival = R"([{"l":3,"c":"RU-Россия","n":"Ёжик","ID":"b"}])";
    TempDirectory dir;
    ASSERT_TRUE(SaveKelvoDataFile(dir / "KelvoData.fun", d));
    auto back = LoadKelvoDataFile(dir / "KelvoData.fun");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->LeaderBoardCampain, d.LeaderBoardCampain);
    EXPECT_EQ(back->LeaderBoardSurvival, d.LeaderBoardSurvival);
    EXPECT_FALSE(std::filesystem::exists(dir / "KelvoData.fun.tmp"));
}

TEST(KelvoDataFileTest, DamagedFilesReadAsNoSnapshotWithAReason) {
    const std::string good = EncodeKelvoData(CharacterData{"[]", "[]"});
    std::string badUtf8 = good;
    // Offset 30 lies inside the text. C3 opens a two-byte character, but an ASCII byte follows it.
    badUtf8[30] = '\xC3';
    std::string badJson = good;
    badJson[23] = '[';
    std::string longer = good;
    // Claims 64 bytes of text where 54 and the end byte remain.
    longer[22] = 0x40;
    struct Damage {
        const char* what;
        std::string bytes;
    } damages[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() / 2)},
        {"no end record", good.substr(0, good.size() - 1)},
        {"length past the end", longer},
        {"bad UTF-8", badUtf8},
        {"bad JSON", badJson},
        {"trailing bytes", good + "x"},
        {"endless length", good.substr(0, 22) + std::string(8, '\xFF')},
    };
    for (const Damage& d : damages) {
        std::string why;
        EXPECT_FALSE(DecodeKelvoData(d.bytes, &why)) << d.what;
        EXPECT_FALSE(why.empty()) << d.what;
    }
    TempDirectory dir;
    WriteFileBytes(dir / "KelvoData.fun", good.substr(0, 40));
    Log::StartCapture();
    EXPECT_FALSE(LoadKelvoDataFile(dir / "KelvoData.fun"));
    EXPECT_TRUE(Log::CapturedContains("unreadable"));
    Log::StopCapture();
}

TEST(KelvoDataFileTest, DecoderSurvivesRandomDamage) {
    const std::string good = EncodeKelvoData(CharacterData{R"([{"l":1,"n":"a"}])", "[]"});
    // A fixed seed gives the same damage in every run, so a failure can be repeated.
    std::mt19937 draw(20);
    int read = 0;
    for (int i = 0; i < 4000; ++i) {
        std::string bytes = good;
        switch (i % 4) {
            case 0:  // flipped bytes
                // The limit is drawn anew on each pass. The first pass always runs, so one to four
                // bytes are overwritten.
                for (int k = 0; k < 1 + int(draw() % 4); ++k)
                    bytes[draw() % bytes.size()] = char(draw());
                break;
            case 1:  // cut anywhere
                // The new size is below the old one, so at least the end byte is lost.
                bytes.resize(draw() % bytes.size());
                break;
            case 2:  // pure noise after a good header
                bytes = good.substr(0, 22);
                for (int k = 0; k < int(draw() % 64); ++k) bytes += char(draw());
                break;
            default:  // noise
                bytes.clear();
                for (int k = 0; k < int(draw() % 96); ++k) bytes += char(draw());
        }
        std::string why;
        auto decoded = DecodeKelvoData(bytes, &why);
        if (decoded) {
            ++read;
            EXPECT_TRUE(IsValidUtf8(decoded->LeaderBoardCampain));
        } else {
            EXPECT_FALSE(why.empty());
        }
    }
    // Most damage is caught; a flip inside a name may still read as a record.
    EXPECT_LT(read, 1000);
}

}  // namespace
}  // namespace kelvo::test
