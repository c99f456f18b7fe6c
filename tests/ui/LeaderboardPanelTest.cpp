// The leaderboard's panels in the game scene: the rank button registers a new player under a
// guest name and shows the profile; the board fills its rows from the snapshot, ranks the
// player outside the top fifty, and keeps names plain.
#include "../services/LeaderboardRig.h"
#include "MainMenuTestScene.h"

#include <cstdlib>
#include <functional>

#include "game/SaveKeys.h"
#include "platform/EngineComponents.h"
#include "platform/render/Renderer.h"
#include "platform/Picture.h"
#include "platform/WorkerPool.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PictureImage.h"
#include "platform/ui/RectTransform.h"
#include "services/LeaderboardNames.h"
#include "services/FacebookController.h"
#include "ui/ContentLeaderboardUI.h"
#include "ui/LeaderBoardUI.h"
#include "ui/RegistryUI.h"

namespace kelvo::test {
namespace {

class LeaderboardPanelTest : public MainMenuScene {
protected:
    /// With KELVO_SHOT_DIR set, the frame at each of the game's screen shapes as PNG files; with
    /// `rewrite` (which writes the panel again) in English, Russian and German.
    void Shots(const std::string& name, const std::function<void()>& rewrite = {}) {
        const char* dir = std::getenv("KELVO_SHOT_DIR");
        if (!dir) return;
        const int spoken = gc->language;
        const char* suffixes[] = {"", "_ru", "_de"};
        for (int language : {0, 1, 2}) {
            if (language > 0 && !rewrite) break;
            gc->language = language;
            if (rewrite) rewrite();
            for (auto [w, h] : {std::pair{1920, 1080}, {1280, 720}, {2400, 1080}}) {
                Renderer renderer(w, h);
                ApplySortingLayers(renderer);
                renderer.RenderFrame();
                renderer.Screenshot(std::string(dir) + "/" + name + suffixes[language] + "_" +
                                    std::to_string(w) + "x" + std::to_string(h) + ".png");
            }
        }
        gc->language = spoken;
        if (rewrite) rewrite();
    }
};

TEST_F(LeaderboardPanelTest, RankButtonRegistersAGuestAndShowsTheProfile) {
    LeaderboardRig rig;
    // The save a first launch leaves: past the first-run defaults, on campaign level 1. (Level 0
    // is no level: the board refuses it, and the guest would enter the survival board only.)
    PlayerPrefs::SetInt(SaveKeys::IsFirstPlay, 1);
    PlayerPrefs::SetInt(SaveKeys::Level, 1);
    Load();
    RegistryUI* registry = RegistryUI::instance;
    LeaderBoardUI* board = LeaderBoardUI::instance;
    ASSERT_TRUE(registry && board);
    Click(ui->rankButton);
    ASSERT_TRUE(Shown(registry->panel));
    EXPECT_FALSE(Shown(board->panel));
    EXPECT_FALSE(registry->socialButton->node->ActiveSelf()) << "no social client here";
    const std::string guest = registry->generatedName;
    ASSERT_EQ(guest.rfind("user", 0), 0u);
    int number = std::stoi(guest.substr(4));
    EXPECT_GE(number, 1000000);
    EXPECT_LT(number, 9000000);
    harness.StepSeconds(1);
    Shots("registry", [&] {
        registry->OnStart(false);  // the words again; the name offered stays
        registry->generatedName = guest;
        registry->input->SetTextWithoutNotify(guest);
    });
    registry->input->SetTextWithoutNotify("");
    Click(registry->guestButton);
    EXPECT_FALSE(Shown(registry->panel));
    EXPECT_TRUE(Shown(board->panel));
    EXPECT_EQ(PlayerPrefs::GetString(SaveKeys::MyName), guest);
    EXPECT_EQ(TextOf(board->txtName1), guest);
    rig.Settle();
    EXPECT_EQ(rig.Cached(true).size(), 1u);
    EXPECT_EQ(rig.Cached(false).size(), 1u);
    harness.StepSeconds(1);
    Shots("profile", [&] { board->RefreshProfile(); });
    Click(board->backButton);
    EXPECT_FALSE(Shown(board->panel));
    // Registered now: the rank button goes straight to the profile.
    Click(ui->rankButton);
    EXPECT_TRUE(Shown(board->panel));
    EXPECT_FALSE(Shown(registry->panel));
}

TEST_F(LeaderboardPanelTest, BoardFillsRowsAndRanksThePlayerOutsideTheTopFifty) {
    LeaderboardRig rig;
    PlayerPrefs::SetInt(SaveKeys::IsFirstPlay, 1);
    PlayerPrefs::SetInt(SaveKeys::BestScore, 1500);
    PlayerPrefs::SetString(SaveKeys::MyName, "Me");
    PlayerPrefs::SetString(SaveKeys::mUserID, "-NotOnTheBoard000000");
    std::vector<Userss> others;
    const char* countries[] = {"DE-Deutschland", "../x", "RU-Россия", "FR-France", "UA-Україна"};
    for (int i = 0; i < 50; ++i) {
        std::string name = "Archer " + std::to_string(i);
        if (i == 0) name = "<color=red>Ж</color>\x01";
        if (i == 1) name = "Александр Владимирович Соколов";  // cut to 20 letters
        if (i == 2) name = "WWWWWWWWWWWWWWWWWWWWWWWW";
        others.push_back({"id" + std::to_string(i), name, countries[i % 5], "", 9000 - i, 60 - i});
    }
    CharacterData data{BoardText(others, true), "[]"};
    ASSERT_TRUE(SaveKelvoDataFile(rig.CachePath(), data));
    Load();
    gc->level = 12;  // a player some way into the campaign (the own row shows it)
    LeaderBoardUI* board = LeaderBoardUI::instance;
    ASSERT_TRUE(board);
    board->OnStartLeaderboard();
    EXPECT_TRUE(Shown(board->loading));
    harness.StepSeconds(1.2f);
    EXPECT_FALSE(Shown(board->loading));
    ContentLeaderboardUI* first = board->rows[0].Get();
    ASSERT_TRUE(first);
    EXPECT_EQ(TextOf(first->txtRank), "1");
    EXPECT_EQ(TextOf(first->txtName), "<color=red>Ж</color>");
    EXPECT_FALSE(first->txtName->richText);
    EXPECT_EQ(first->txtLevel->node->GetComponent<RectTransform>()->anchoredPosition.y, 21);
    ContentLeaderboardUI* own = board->myRow.Get();
    EXPECT_EQ(TextOf(own->txtRank), "199496");
    Shots("board", [&] {
        board->OnStartLeaderboard();  // the words of the language, as the menu would open it
        harness.StepSeconds(1.2f);
    });
    // The survival board has no score column: the level sits in the middle of its row.
    board->PressedTab(false);
    harness.StepSeconds(1.2f);
    EXPECT_EQ(TextOf(own->txtRank),
              std::to_string(2009 - std::max(gc->maxLevelSurvival, gc->levelSurvival)));
    EXPECT_FALSE(own->txtScore->node->ActiveSelf());
    EXPECT_EQ(own->txtLevel->node->GetComponent<RectTransform>()->anchoredPosition.y, 0);
    Shots("board_survival", [&] {
        board->OnStartLeaderboard();
        board->PressedTab(false);
        harness.StepSeconds(1.2f);
    });
    EXPECT_EQ(LeaderBoardUI::RankOutsideBoard(true, 200990, 0), 51);
}

bool ShowsPicture(const Handle<Node>& drawnDefault, const Handle<PictureImage>& picture) {
    return picture->node->ActiveSelf() && picture->HasPicture() && !drawnDefault->ActiveSelf();
}

// Avatars come from the picture address: the one that arrives is drawn over the default on its
// row, the profile and the own row; a refused download, a page that is no picture and a row
// without a social id keep the drawn default.
TEST_F(LeaderboardPanelTest, FetchedAvatarsShowOnRowsAndProfileAndFailuresKeepTheDefault) {
    LeaderboardRig rig;
    Picture face;
    face.width = face.height = 160;  // cut to the avatar's 128
    for (int y = 0; y < 160; ++y)  // red at the top to gold at the bottom: a real picture
        for (int x = 0; x < 160; ++x)
            face.rgba.insert(face.rgba.end(), {255, uint8_t(40 + y), 40, 255});
    const std::string png = rig.Dir() + "/face.png";
    ASSERT_TRUE(WritePng(face, png));
    HttpFixture server(nlohmann::json{{"/good", {{"status", 200}, {"body_file", png}}},
                                      {"/me-1", {{"status", 200}, {"body_file", png}}},
                                      {"/bad", {{"status", 404}, {"body", "gone"}}},
                                      {"/junk", {{"status", 200}, {"body", "<html>no</html>"}}}},
                       0);
    FacebookController::Get().pictureUrlPattern = server.Url("/{id}");
    BridgeLeaderBoard::Get().myInfo.avatar = nullptr;
    PlayerPrefs::SetInt(SaveKeys::IsFirstPlay, 1);
    PlayerPrefs::SetInt(SaveKeys::Level, 3);
    PlayerPrefs::SetString(SaveKeys::MyName, "Me");
    std::vector<Userss> others = {{"id0", "Good", "DE-Deutschland", "good", 90, 9},
                                  {"id1", "Bad", "", "bad", 80, 8},
                                  {"id2", "Junk", "", "junk", 70, 7},
                                  {"id3", "None", "", "", 60, 6}};
    ASSERT_TRUE(SaveKelvoDataFile(rig.CachePath(), {BoardText(others, true), "[]"}));
    Load();
    LeaderBoardUI* board = LeaderBoardUI::instance;
    ASSERT_TRUE(board);
    board->OnStartLeaderboard();
    ASSERT_TRUE(WorkerPool::Get().WaitIdle(10));
    harness.StepSeconds(1.2f);
    auto row = [&](int i) { return board->rows[size_t(i)].Get(); };
    ASSERT_TRUE(row(3)->node->ActiveSelf());
    EXPECT_EQ(TextOf(row(0)->txtName), "Good");
    EXPECT_TRUE(ShowsPicture(row(0)->avatarDefault, row(0)->avatarPicture));
    EXPECT_EQ(row(0)->avatarPicture->picture->width, 128);
    for (int i : {1, 2, 3}) {
        EXPECT_FALSE(row(i)->avatarPicture->node->ActiveSelf()) << "row " << i;
        EXPECT_TRUE(row(i)->avatarDefault->ActiveSelf()) << "row " << i;
    }
    EXPECT_FALSE(board->myRow->avatarPicture->node->ActiveSelf()) << "no picture of mine yet";
    Shots("board_avatars");

    // A win's write fetches the player's own picture (the id the social login stored); the
    // profile and the own row show it.
    PlayerPrefs::SetString(SaveKeys::userIDfacebook, "me-1");
    BridgeLeaderBoard::Get().AddScore(true, 50, 3);
    rig.Settle();
    ASSERT_TRUE(WorkerPool::Get().WaitIdle(10));
    harness.StepSeconds(0.1f);
    ASSERT_TRUE(BridgeLeaderBoard::Get().GetMyAvatarFB());
    board->PressedBackBoardBtn();
    EXPECT_TRUE(ShowsPicture(board->avatarDefaultProfile, board->avatarProfile));
    Shots("profile_avatar");
    // Opened again with nothing answering, fetched avatars still show: they are kept.
    FacebookController::Get().pictureUrlPattern =
        "http://127.0.0.1:" + std::to_string(HttpFixture::ClosedPort()) + "/{id}";
    board->PressedBoardBtn();
    harness.StepSeconds(1.2f);
    EXPECT_TRUE(ShowsPicture(board->myRow->avatarDefault, board->myRow->avatarPicture));
    BridgeLeaderBoard::Get().myInfo.avatar = nullptr;
}

}  // namespace
}  // namespace kelvo::test
