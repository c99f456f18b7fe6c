// Names and ids come from players and from other players' devices: each is cleaned before it
// is stored, sent or shown.
#include <gtest/gtest.h>

#include "services/LeaderboardBoard.h"
#include "services/LeaderboardNames.h"

namespace kelvo::test {
namespace {

// Feeds malformed names and board entries through the cleaning code and compares the results with
// exact expected values. Names go through as raw bytes, boards as parsed JSON, and a last test
// fixes the sort order that ranks the cleaned entries.
struct NameCase {
    const char* what;
    std::string raw;
    std::string clean;
};

TEST(LeaderboardNamesTest, NamesAreOneLineOfAtMostTwentyCharacters) {
    // Each of these letters takes two bytes in UTF-8, so a limit counted in bytes would keep ten
    // of them instead of twenty.
    std::string cyrillic40;
    for (int i = 0; i < 40; ++i) cyrillic40 += "Ж";
    std::string cyrillic20;
    for (int i = 0; i < 20; ++i) cyrillic20 += "Ж";
    // Literals are split after some hex escapes because a following letter such as b would be read
    // as another hex digit. In the bad UTF-8 case only the stray C3 goes: the 28 after it is a
    // plain bracket and stays.
    const NameCase cases[] = {
        {"tabs and line breaks", "Robin\tof\nthe\r\nwoods", "Robin of the woods"},
        {"control characters", std::string("Ro\x01" "bin\x7F") + "\xC2\x85!", "Robin !"},
        {"bad UTF-8", "Ro\xC3\x28" "bin\xFF\xE2\x82", "Ro(bin"},
        {"overlong slash", "a\xC0\xAF" "b", "ab"},
        {"spaces folded and trimmed", "   many     spaces   ", "many spaces"},
        {"colour tags kept as plain text", "<color=red>R</color>", "<color=red>R</color>"},
        {"forty Cyrillic letters", cyrillic40, cyrillic20},
        {"cut never splits a character", std::string(19, 'a') + "Ж", std::string(19, 'a') + "Ж"},
        {"cut before a trailing space", std::string(20, 'a') + " b", std::string(20, 'a')},
        {"nothing but noise", " \t\x02\n", ""},
    };
    for (const NameCase& c : cases) {
        std::string clean = CleanName(c.raw);
        EXPECT_EQ(clean, c.clean) << c.what;
        EXPECT_LE(CountChars(clean), kMaxNameChars) << c.what;
    }
}

TEST(LeaderboardNamesTest, HostileBoardEntriesReadSafe) {
    NodeValue list = NodeValue::parse(R"([
        {"l": 1e20, "c": "../x", "f": "12/../../etc", "n": "A\nB", "s": -5, "ID": "ok_id-1"},
        {"l": "nine", "c": 7, "f": "1234567890", "n": ["x"], "s": "lots", "ID": "<b>"},
        "not an entry", 42,
        {"l": 3.7}
    ])");
    std::vector<Userss> board = ReadBoard(list);
    // Of the five items the text and the number are skipped, while an object with wrong or missing
    // fields still counts as an entry.
    ASSERT_EQ(board.size(), 3u);
    // 1e20 is held to the upper limit for a level, and the negative score below becomes 0.
    EXPECT_EQ(board[0].l, 100000000);
    EXPECT_EQ(board[0].s, 0);
    // An id with a character that is not allowed is emptied as a whole, not cut down to its
    // leading 12.
    EXPECT_EQ(board[0].f, "");
    EXPECT_EQ(board[0].n, "A B");
    EXPECT_EQ(board[0].ID, "ok_id-1");
    EXPECT_EQ(board[1].l, 0);
    EXPECT_EQ(board[1].c, "");
    EXPECT_EQ(board[1].f, "1234567890");
    EXPECT_EQ(board[1].n, "");
    EXPECT_EQ(board[1].ID, "");
    EXPECT_EQ(board[2].l, 3);
}

TEST(LeaderboardNamesTest, SortPutsLevelFirstThenScoreOnTheCampaign) {
    // The last number is the level and the one before it the score. c leads with level 9 despite a
    // score of 0; b and a share level 2, so 50 goes before 10.
    std::vector<Userss> board = {{"a", "", "", "", 10, 2}, {"b", "", "", "", 50, 2},
                                 {"c", "", "", "", 0, 9}};
    SortBoard(board, true);
    EXPECT_EQ(board[0].ID + board[1].ID + board[2].ID, "cba");
}

}  // namespace
}  // namespace kelvo::test
