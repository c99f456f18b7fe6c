/*
 * Checks that loading bows gives a full list of 35 with identifiers that match positions, whether
 * the content is the shipped one, a damaged document or a file that does not exist. Problems are
 * not returned to the caller; they show up as log lines, so the tests read the bows and the
 * captured log side by side. The fixture opens that capture before a test loads anything and
 * closes it afterwards.
 */
#include "game/BowCatalogue.h"

#include <gtest/gtest.h>

#include "platform/Log.h"

using namespace kelvo;
using nlohmann::json;

namespace {

class BowCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Log::StartCapture();
    }
    void TearDown() override { Log::StopCapture(); }
};

TEST_F(BowCatalogueTest, ShippedCatalogueHasTheStoreAndSpecialBows) {
    std::vector<BowInfo> bows = BowCatalogue::Load();
    // The streamed text is evaluated only when the expectation fails, so front() runs only on a
    // capture that holds a line.
    EXPECT_TRUE(Log::Captured().empty()) << Log::Captured().front();
    ASSERT_EQ(bows.size(), 35u);
    for (int i = 0; i < 35; ++i) {
        EXPECT_EQ(bows[size_t(i)].id, i);
        EXPECT_FALSE(bows[size_t(i)].name.empty());
        EXPECT_GT(bows[size_t(i)].damage, 0);
    }
    const BowInfo& first = bows[0];  // everyone owns it from the first run: one plain arrow
    EXPECT_FALSE(first.isDoubleArrowDiscrete || first.isDoubleArrowTogether ||
                 first.isTrippleArrowDiscrete || first.isTrippleArrowTogether);
    EXPECT_EQ(bows[32].idAnim, "pine");
    EXPECT_EQ(bows[33].idAnim, "reindeer");
}

TEST_F(BowCatalogueTest, BrokenEntriesBecomePlainBowsAndSayWhere) {
    json doc = json::parse(R"({"bows": [
        {"id": 0, "name": "Twig", "damage": 2.5, "isFireArrow": true},
        {"id": 7, "damage": 3},
        {"id": 2, "damage": -1},
        {"id": 3, "damage": 3, "isIceArrow": "yes", "colour": 1},
        "bow"
    ]})");
    // Slots go by position, not by the written identifier: the entry claiming 7 sits at index 1,
    // so bow 1 becomes the plain bow. Indices 5 to 34 have no entry in the document and are still
    // filled.
    std::vector<BowInfo> bows = BowCatalogue::FromJson(doc, "content/test.json");

    ASSERT_EQ(bows.size(), 35u);
    EXPECT_EQ(bows[0].name, "Twig");
    EXPECT_FLOAT_EQ(bows[0].damage, 2.5f);
    EXPECT_TRUE(bows[0].isFireArrow);
    EXPECT_EQ(bows[1].id, 1);
    EXPECT_EQ(bows[1].name, BowCatalogue::PlainBow(1).name);
    EXPECT_FLOAT_EQ(bows[3].damage, 3);  // a bad flag keeps the rest of the bow
    EXPECT_FALSE(bows[3].isIceArrow);
    EXPECT_EQ(bows[34].id, 34);

    for (const char* line : {
             "content/test.json: /bows: holds 5 bows, the game has 35",
             "content/test.json: /bows/1/id: must be 1: bows are listed in identifier order",
             "content/test.json: /bows/2/damage: must be a number above 0",
             "content/test.json: /bows/3/isIceArrow: must be true or false, not a string",
             "content/test.json: /bows/3/colour: unknown field",
             "content/test.json: /bows/4: a bow must be an object, not a string",
         })
        EXPECT_TRUE(Log::CapturedContains(line)) << line;
}

TEST_F(BowCatalogueTest, MissingFileStillGivesEveryBowId) {
    std::vector<BowInfo> bows = BowCatalogue::Load("no-such-bows.json");
    ASSERT_EQ(bows.size(), 35u);
    EXPECT_EQ(bows[20].id, 20);
    EXPECT_TRUE(Log::CapturedContains("content/no-such-bows.json: file not found"));
}

}  // namespace
