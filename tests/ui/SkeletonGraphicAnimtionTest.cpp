// The animated stick-man figure of the stores and result panels: its dressing, its idle, shot
// and walk cycle, and its upgrade.
#include <filesystem>

#include "UiRig.h"
#include "platform/Log.h"
#include "platform/content/Content.h"
#include "platform/skeleton/SkeletonAnimation.h"
#include "platform/skeleton/TrackEntry.h"
#include "ui/SkeletonGraphicAnimtion.h"
#include "ui/StickManFigureData.h"

namespace kelvo::test {
namespace {

// Builds one figure on a canvas node, moves the harness clock and reads the result from the
// skeleton view and the node's position. MakeFigure fills the shared view and figure pointers that
// Playing and X read, so a test calls it first. The timed tests follow the cycle of idle, attack,
// then idle or a walk out, and each step goes on from the moment the last one reached. The
// catalogue test needs no figure and checks the skeleton data directly.
class FigureTest : public UiTest {
protected:
    SkeletonAnimation* view = nullptr;
    SkeletonGraphicAnimtion* figure = nullptr;

    // The node stays inactive until the skeleton name and isMove are set, so activation sees the
    // finished setup. The walking test relies on this: it expects startLocalPosX to equal x
    // straight after this call, with no frame stepped.
    SkeletonGraphicAnimtion* MakeFigure(float x, bool isMove) {
        Node* n = Node::Create("animEndWinGame", ui->canvas.Get());
        n->SetActive(false);
        n->transform.localPosition = {x, 0, 0};
        view = n->AddComponent<SkeletonAnimation>();
        view->skeletonDataName = "stickman";
        figure = n->AddComponent<SkeletonGraphicAnimtion>();
        figure->isMove = isMove;
        n->SetActive(true);
        return figure;
    }
    // Reads track 0 and gives an empty string when nothing plays, so a comparison fails instead of
    // dereferencing null.
    std::string Playing() {
        TrackEntry* e = view->GetCurrent(0);
        return e ? e->AnimationName() : std::string();
    }
    float X() const { return figure->transform->localPosition.x; }
};

TEST_F(FigureTest, ItIsDressedByTheOutfitAndBowIds) {
    MakeFigure(0, false);
    struct Case {
        const char* outfit;
        const char* bow;
        const char* skin;
        const char* arrowAttachment;
        const char* bowAttachment;
    };
    for (const Case& c : {
             // Outfits "0" and "-1" share the empty skin, and both V1 and V2 use the VIP
             // attachments. One figure is dressed again for each row, so a row also proves that
             // the look before it was replaced.
             Case{"0", "0", "empty", "arrow/0", "bowl/bow0"},
             Case{"-1", "3", "empty", "arrow/3", "bowl/bow3"},
             Case{"12", "17", "set12", "arrow/17", "bowl/bow17"},
             Case{"noel_santa", "V1", "santa", "arrow/VIP", "bowl/VIP"},
             Case{"4", "V2", "set4", "arrow/VIP", "bowl/VIP"},
             Case{"19", "pine", "set19", "arrow/pine_arrow", "bowl/pine_bow"},
             Case{"1", "reindeer", "set1", "arrow/reindeer_arrow", "bowl/reindeer_bow"},
         }) {
        // Captures the log around this one call, so a message logged while dressing fails the row.
        // said.front() is evaluated only when the check fails, which means there is a message to
        // show.
        Log::StartCapture();
        figure->SetSkinAndWeapon(c.outfit, c.bow);
        const std::vector<std::string> said = Log::StopCapture();
        EXPECT_TRUE(said.empty()) << c.outfit << " " << c.bow << ": " << said.front();
        EXPECT_EQ(view->SkinName(), c.skin) << c.outfit;
        EXPECT_EQ(view->GetAttachment("arrow"), c.arrowAttachment) << c.bow;
        EXPECT_EQ(view->GetAttachment("bow"), c.bowAttachment) << c.bow;
    }
}

// Every outfit and bow of the catalogues has its look on the figure.
TEST(FigureDataTest, EveryOutfitAndBowOfTheCataloguesCanBeWorn) {
    std::shared_ptr<const SkeletonData> data = StickManFigureData::Get();
    ASSERT_FALSE(data->IsEmpty());
    for (const char* name : {"idle01", "attack", "update"})
        EXPECT_NE(data->FindAnimation(name), nullptr) << name;
    // Bows and arrows are looked up in the default skin, not in the outfit skins, so the test
    // cannot go on without it.
    const SkeletonSkin* plain = data->DefaultSkin();
    ASSERT_NE(plain, nullptr);
    const int arrowSlot = data->FindSlot("arrow"), bowSlot = data->FindSlot("bow");
    int outfits = 0, bows = 0;
    for (const char* folder : {"templates/outfits", "templates/bows"})
        for (const auto& entry : std::filesystem::directory_iterator(Content::PathOf(folder))) {
            const std::string file = std::string(folder) + "/" + entry.path().filename().string();
            ContentJson doc = Content::ReadJson(file);
            ASSERT_TRUE(doc) << doc.error;
            for (const auto& c : (*doc.doc)["components"]) {
                const std::string id = c.value("idAnim", std::string());
                if (c["type"] == "OufitController") {
                    ++outfits;
                    EXPECT_NE(data->FindSkin(StickManFigureData::SkinNameFor(id)), nullptr) << id;
                } else if (c["type"] == "BowScript") {
                    ++bows;
                    auto [arrow, bow] = StickManFigureData::WeaponAttachmentsFor(id);
                    EXPECT_NE(plain->GetAttachment(arrowSlot, arrow), nullptr) << arrow;
                    EXPECT_NE(plain->GetAttachment(bowSlot, bow), nullptr) << bow;
                }
            }
        }
    // Exact counts keep the loops from passing on empty folders. They have to change when an
    // outfit or a bow is added to or removed from the catalogues.
    EXPECT_EQ(outfits, 20);
    EXPECT_EQ(bows, 35);
    EXPECT_NE(plain->GetAttachment(bowSlot, "bowl/blacked"), nullptr);
}

TEST_F(FigureTest, AStandingFigureIdlesFourSecondsShootsAndIdlesAgain) {
    MakeFigure(0, false);
    figure->OnStart("12", "3", true);
    EXPECT_EQ(view->SkinName(), "set12");
    EXPECT_EQ(Playing(), "idle01");
    // 3.9 s and then 4.1 s in total bracket the four-second idle. The attack is bracketed in the
    // same way: still on at 6.0 s, over by 6.2 s.
    harness.StepSeconds(3.9f);
    EXPECT_EQ(Playing(), "idle01");
    harness.StepSeconds(0.2f);
    EXPECT_EQ(Playing(), "attack");
    EXPECT_FALSE(figure->isRun);
    harness.StepSeconds(1.9f);
    EXPECT_FALSE(figure->isRun);
    harness.StepSeconds(0.2f);
    EXPECT_TRUE(figure->isRun) << "idling again";
    EXPECT_EQ(Playing(), "idle01");
    EXPECT_EQ(view->SkinName(), "set12") << "the restart keeps the outfit on";
    EXPECT_EQ(X(), 0);
}

TEST_F(FigureTest, AWalkingFigureWalksInShootsWalksOutAndComesBack) {
    MakeFigure(-400, true);
    EXPECT_EQ(figure->startLocalPosX, -400);
    figure->OnCompleteTweenEndAnim();
    EXPECT_FALSE(figure->isRun) << "no timer while walking in";
    // The walk covers 400 units in about one second, so half a second leaves the figure near -200.
    // The tolerance of 8 is 0.02 s of walking.
    harness.StepSeconds(0.5f);
    EXPECT_NEAR(X(), -200, 8);
    harness.StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_TRUE(figure->isRun);
    harness.StepSeconds(2.05f);
    EXPECT_EQ(Playing(), "attack");
    harness.StepSeconds(2.05f);
    EXPECT_GT(X(), 0) << "walking out";
    // About 6.15 s in, the figure has passed the right side, jumped back to its start place and is
    // between -400 and 0 on a new walk in.
    harness.StepSeconds(1.0f);
    EXPECT_LT(X(), 0) << "back in from the start place";
    EXPECT_GT(X(), -400);
}

TEST_F(FigureTest, TheUpgradePlaysWhereTheFigureIdlesThenTheCycleGoesOn) {
    MakeFigure(-400, true);
    figure->OnCompleteTweenEndAnim();
    harness.StepSeconds(0.3f);
    // At 0.3 s the walk has only reached about -280, so an x of exactly 0 right after this call
    // shows that the upgrade moves the figure to its idle place.
    figure->OnUpgradeAnim();
    EXPECT_TRUE(figure->isUpgrading);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(Playing(), "update");
    harness.StepSeconds(1.0f);
    EXPECT_EQ(X(), 0) << "the walk-in was stopped";
    harness.StepSeconds(1.05f);
    EXPECT_FALSE(figure->isUpgrading);
    harness.StepSeconds(0.5f);
    EXPECT_GT(X(), 0) << "it walks out as after a shot";
}

}  // namespace
}  // namespace kelvo::test
