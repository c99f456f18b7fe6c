/*
 * Launches the game controller on an in-memory save and checks what it reads, what it seeds and
 * what it leaves alone. A test writes the save first, then creates the controller and steps a
 * frame, since the loading is done by the time that frame is over. Further tests sort bows by
 * arrow pattern and load a scene twice to see that the first controller lives on. Saved values
 * outlast a harness, so two launches in one test act like two runs of the game.
 */
#include "game/GameController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "platform/Harness.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"

using namespace kelvo;

namespace {

class GameControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::UseMemory();
        SceneManager::ClearRegistry();
    }
    // Scene builders are registered statically and would outlive the test that added them, so they
    // are cleared on both sides of each test.
    void TearDown() override { SceneManager::ClearRegistry(); }

    // A launch of the game scene: the controller wakes, then starts on the next frame.
    static GameController* Launch(Harness& h) {
        auto* gc = Node::Create("GameController")->AddComponent<GameController>();
        h.Step();
        return gc;
    }
};

TEST_F(GameControllerTest, FreshSaveStartsWithTheFirstRunValues) {
    Harness h(3);
    auto* gc = Node::Create("GameController")->AddComponent<GameController>();
    // Launch is not used here because the background list must be filled before the step in which
    // the controller draws one from it.
    gc->bg = {"day", "dusk", "night", "halloween"};
    h.Step();

    ASSERT_EQ(GameController::instance, gc);
    EXPECT_EQ(gc->level, 1);
    EXPECT_EQ(gc->gold, 0);
    EXPECT_EQ(gc->bestScore, 0);
    EXPECT_EQ(gc->heal, 1);
    EXPECT_EQ(gc->shield, 1);
    EXPECT_EQ(gc->currentBow, 0);
    EXPECT_EQ(gc->currentOutfit, -1);
    EXPECT_EQ(gc->sound, 1);
    EXPECT_EQ(gc->music, 1);
    EXPECT_EQ(gc->levelSurvival, 1);
    EXPECT_EQ(gc->maxLevelSurvival, 1);
    EXPECT_TRUE(gc->dataBossSurvival.empty());
    EXPECT_EQ(gc->stateGame, StateGame::StartGame);
    EXPECT_EQ(gc->modePlay, Mode::Endless);
    EXPECT_EQ(PrefsArray::GetIntArray(SaveKeys::BowUnlocked), std::vector<int>{0});
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::IsFirstPlay), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::TimeOfGift), 5);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::IsPlaySurvival), 1);

    // These two checks are fatal because rdBG is used as an index right below.
    ASSERT_GE(gc->rdBG, 0);
    ASSERT_LT(gc->rdBG, 3);  // the Halloween background is never drawn at start
    EXPECT_EQ(gc->bgImg, gc->bg[size_t(gc->rdBG)]);
    EXPECT_EQ(gc->bows.size(), size_t(BowCatalogue::kBowCount));
}

TEST_F(GameControllerTest, SavedProgressFillsEveryFieldFromItsOwnKey) {
    // One row drives both halves of the test: the key and value are written before the launch, and
    // the member pointer reads the matching field afterwards. A new saved field needs only a new
    // row.
    struct Saved {
        const char* key;
        int value;
        int GameController::*field;
    };
    // Distinct values, so a field read from a neighbour's key shows.
    const Saved saved[] = {
        {SaveKeys::StartLv, 11, &GameController::startLv},
        {SaveKeys::EndLv, 14, &GameController::endLv},
        {SaveKeys::Control, 1, &GameController::control},
        {SaveKeys::Level, 12, &GameController::level},
        {SaveKeys::MaxLevelSurvival, 9, &GameController::maxLevelSurvival},
        {SaveKeys::IsPassSurvival, 1, &GameController::isPassSurvival},
        {SaveKeys::Gold, 450, &GameController::gold},
        {SaveKeys::MaxGold, 3200, &GameController::maxGold},
        {SaveKeys::Sound, 0, &GameController::sound},
        {SaveKeys::Audio, 1, &GameController::music},
        {SaveKeys::Language, 2, &GameController::language},
        {SaveKeys::BestScore, 870, &GameController::bestScore},
        {SaveKeys::CurScore, 120, &GameController::score},
        {SaveKeys::CurBow, 17, &GameController::currentBow},
        {SaveKeys::CurOutfit, 4, &GameController::currentOutfit},
        {SaveKeys::Heal, 6, &GameController::heal},
        {SaveKeys::Shield, 3, &GameController::shield},
        {SaveKeys::IsPlayTutorial, 1, &GameController::isPlayTutorial},
        {SaveKeys::LevelSurvival, 7, &GameController::levelSurvival},
    };
    // A first launch leaves both of these marks at 1. Setting them beforehand makes this a
    // returning player's save, so the first-run values are not written over the saved ones.
    PlayerPrefs::SetInt(SaveKeys::IsFirstPlay, 1);
    PlayerPrefs::SetInt(SaveKeys::IsPlaySurvival, 1);
    for (const auto& s : saved) PlayerPrefs::SetInt(s.key, s.value);
    // The repeated 17 is deliberate input: the list must come through the launch unchanged, with
    // its order and its duplicate.
    PrefsArray::SetIntArray(SaveKeys::BowUnlocked, {0, 17, 17});
    PrefsArray::SetStringArray(SaveKeys::DataSurvival,
                               std::vector<std::string>{"3-12-6", "7-2-7", "1-5-8"});

    Harness h;
    GameController* gc = Launch(h);

    for (const auto& s : saved) EXPECT_EQ(gc->*s.field, s.value) << s.key;
    EXPECT_EQ(gc->dataBossSurvival, (std::vector<std::string>{"3-12-6", "7-2-7", "1-5-8"}));
    EXPECT_EQ(gc->countPlay, 0);
    // A returning player's save is never seeded again.
    EXPECT_EQ(PrefsArray::GetIntArray(SaveKeys::BowUnlocked), (std::vector<int>{0, 17, 17}));
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::LevelSurvival), 7);
}

TEST_F(GameControllerTest, ChristmasRewardIsClearedOnceOnly) {
    // An install from before the season: the reward was claimed and "Noel2021" never written.
    PlayerPrefs::SetInt(SaveKeys::IsFirstPlay, 1);
    PlayerPrefs::SetInt(SaveKeys::IsRewardNoel, 1);
    {
        // The inner scope ends the first harness, and the controller with it, before the second
        // launch. The save is not part of the harness and carries over.
        Harness h;
        Launch(h);
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::IsRewardNoel), 0);
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Noel2021), 1);
    }
    // The mark from the first launch is still 1, so this claim has to survive the next launch.
    PlayerPrefs::SetInt(SaveKeys::IsRewardNoel, 1);  // claimed again this season
    {
        Harness h;
        Launch(h);
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::IsRewardNoel), 1);
    }
}

TEST_F(GameControllerTest, SortTypeBowTakesTheFirstFlagInItsOrder) {
    Harness h;
    GameController* gc = Launch(h);
    // Plain bows replace the loaded ones so that just the flags set below decide the result. The
    // launch has already filled the pattern lists once, so the exact lists expected here also show
    // that sorting again leaves nothing behind from the earlier pass.
    gc->bows.clear();
    for (int i = 0; i < BowCatalogue::kBowCount; ++i) gc->bows.push_back(BowCatalogue::PlainBow(i));
    auto& b = gc->bows;
    b[1].isDoubleArrowTogether = b[1].isTrippleArrowTogether = true;  // two at once wins
    b[2].isDoubleArrowDiscrete = b[2].isDoubleArrowTogether = true;   // one after the other wins
    b[3].isTrippleArrowDiscrete = b[3].isTrippleArrowTogether = true;
    b[4].isTrippleArrowTogether = true;
    // Two arrows one after the other come before three: with both flags set, bow 5 lands in
    // bow2Discrete alone.
    b[5].isDoubleArrowDiscrete = b[5].isTrippleArrowDiscrete = true;
    b[6].isFireArrow = true;  // a special arrow is no pattern
    b[7].isDoubleArrowTogether = true;
    b[30].isTrippleArrowTogether = true;  // only the store bows are sorted
    b[34].isDoubleArrowTogether = true;

    gc->SortTypeBow();

    EXPECT_EQ(gc->bow2Together, (std::vector<int>{1, 7}));
    EXPECT_EQ(gc->bow2Discrete, (std::vector<int>{2, 5}));
    EXPECT_EQ(gc->bow3Discrete, std::vector<int>{3});
    EXPECT_EQ(gc->bow3Together, std::vector<int>{4});
    // Bows 0 and 6 carry no pattern flag, and 1 to 5 and 7 are in other lists, so the rest of the
    // single-arrow list runs from 8 to the last store bow.
    std::vector<int> single{0, 6};
    for (int i = 8; i < BowCatalogue::kStoreBowCount; ++i) single.push_back(i);
    EXPECT_EQ(gc->bow1, single);
}

// The five lists are joined, sorted and compared with 0, 1, 2 and so on up to the last store bow.
// A bow in two lists would appear twice and a bow in none would leave a gap, so equality proves
// that each store bow is in exactly one list.
TEST_F(GameControllerTest, ShippedBowsFillEveryPatternListTheBlackListDrawsFrom) {
    Harness h;
    GameController* gc = Launch(h);
    std::vector<int> seen;
    for (auto* list :
         {&gc->bow1, &gc->bow2Discrete, &gc->bow2Together, &gc->bow3Discrete, &gc->bow3Together}) {
        EXPECT_FALSE(list->empty());
        EXPECT_TRUE(std::is_sorted(list->begin(), list->end()));
        seen.insert(seen.end(), list->begin(), list->end());
    }
    std::sort(seen.begin(), seen.end());
    std::vector<int> store(BowCatalogue::kStoreBowCount);
    for (int i = 0; i < BowCatalogue::kStoreBowCount; ++i) store[size_t(i)] = i;
    EXPECT_EQ(seen, store);
}

// Counts how many times the scene was really built. The counter is static because the probes
// themselves belong to separate scene loads.
struct AwakeProbe : Component {
    static inline int awakes = 0;
    void Awake() override { ++awakes; }
};

TEST_F(GameControllerTest, SecondCopyDestroysItselfAndTheFirstSurvivesSceneLoads) {
    Harness h;
    SceneManager::Register("Game", [](Scene&) {
        Node::Create("GameController")->AddComponent<GameController>();
        Node::Create("Manager")->AddComponent<AwakeProbe>();
    });
    AwakeProbe::awakes = 0;
    SceneManager::LoadScene("Game");
    h.Step(3);
    GameController* first = GameController::instance;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(AwakeProbe::awakes, 1);
    // The handle can tell whether the controller was destroyed; the raw pointer cannot, so
    // validity is checked before it is read again.
    Handle<GameController> handle(first);
    first->gold = 250;  // a live value the save does not hold yet
    // Zeros are planted in the save as a trap: a second run of the loading steps would turn gold
    // from 250 to 0 and set the Noel2021 mark to 1.
    PlayerPrefs::SetInt(SaveKeys::Gold, 0);
    PlayerPrefs::SetInt(SaveKeys::Noel2021, 0);

    SceneManager::LoadScene("Game");
    h.Step(3);

    // Two awakes prove that the second load did build the scene, so finding one controller means
    // that the copy removed itself.
    EXPECT_EQ(AwakeProbe::awakes, 2);
    ASSERT_TRUE(handle.IsValid());
    EXPECT_EQ(GameController::instance, first);
    EXPECT_EQ(h.engine().FindAll<GameController>(true).size(), 1u);
    EXPECT_EQ(first->node->GetScene(), h.engine().PersistentScene());
    EXPECT_EQ(first->gold, 250);
    // The copy went away before its start, so it did not run the loading steps.
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Noel2021), 0);
}

}  // namespace
