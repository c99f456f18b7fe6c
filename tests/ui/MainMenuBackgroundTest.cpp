// The background under the menu and the match: a new one is drawn from the day pictures for
// every match, the clouds take the picture's colours, and only one background stands at a time.
#include "MainMenuTestScene.h"

#include <functional>
#include <set>
#include <vector>

#include "platform/render/ShapeRenderer.h"

namespace kelvo::test {
namespace {

class MainMenuBackgroundTest : public MainMenuScene {
protected:
    int BackgroundsStanding() const {
        int n = 0;
        for (const auto& root : SceneManager::GetActiveScene()->Roots())
            if (root->name == "Background" && !root->IsDestroyRequested()) ++n;
        return n;
    }
    static Color CloudColour(const Handle<ShapeRenderer>& cloud) {
        return cloud && !cloud->shapes.empty() ? cloud->shapes.back().color : Color{};
    }
};

TEST_F(MainMenuBackgroundTest, EachMatchDrawsADayBackgroundAndTheCloudsFollowIt) {
    Load();
    ASSERT_EQ(gc->bg.size(), 4u);
    ASSERT_FALSE(ui->cloudImg1.empty());
    ASSERT_FALSE(ui->cloudImg2.empty());
    const Color dayCloud = CloudColour(ui->cloudImg1[0]);

    // The Halloween dusk is only shown when asked for by its index, with dusk clouds.
    gc->rdBG = 3;
    ui->ChangeBGInGame(false);
    harness.Step();
    EXPECT_EQ(ui->bgShownInGame, gc->bg[3]);
    EXPECT_EQ(gc->bgImg, gc->bg[3]);
    EXPECT_EQ(BackgroundsStanding(), 1);
    EXPECT_NE(CloudColour(ui->cloudImg1[0]), dayCloud);
    EXPECT_EQ(CloudColour(ui->cloudImg2[0]), CloudColour(ui->cloudImg2.back()));

    std::set<int> drawn;
    for (int i = 0; i < 40; ++i) {
        ui->ChangeBGInGame(true);
        drawn.insert(gc->rdBG);
        EXPECT_EQ(ui->bgShownInGame, gc->bg[size_t(gc->rdBG)]);
    }
    harness.Step();
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2})) << "every day picture, never the dusk";
    EXPECT_EQ(BackgroundsStanding(), 1);
    EXPECT_EQ(CloudColour(ui->cloudImg1[0]), dayCloud);
    EXPECT_TRUE(ui->bgInGame && ui->bgInGame->name == "Background");
}

TEST_F(MainMenuBackgroundTest, TheMenuSitsOverTheWorldsPictureAtStartAndAfterEveryWayHome) {
    Load();
    ASSERT_TRUE(Shown(ui->mainPanel));
    EXPECT_TRUE(Shown(ui->bgInGame)) << "at start";
    // Home from a result panel and from the two-player screens: the menu's own node is only a
    // shade, so the picture under it stays.
    const std::vector<std::function<void()>> waysHome = {
        [&] { ui->GoHomeFromResult(ui->endLoseModeCampainPanel); },
        [&] { ui->PressedHomeBtnEndGamePvP(); },
    };
    for (size_t i = 0; i < waysHome.size(); ++i) {
        SCOPED_TRACE(i == 0 ? "from the result" : "from the two-player end");
        waysHome[i]();
        harness.Step();
        EXPECT_TRUE(Shown(ui->mainPanel));
        EXPECT_TRUE(Shown(ui->bgInGame));
    }
}

}  // namespace
}  // namespace kelvo::test
