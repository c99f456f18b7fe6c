// The bow and outfit stores on the real game scene: pieces and levels, the upgrade buttons,
// the stat bars, the random unlock, paging, outfit missions, and the videos for coins.
#include "MainMenuTestScene.h"

#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "platform/Random.h"
#include "platform/render/Keyboard.h"
#include "platform/ui/Image.h"
#include "services/BridgeController.h"
#include "ui/AccessoryUI.h"
#include "ui/BowUI.h"
#include "ui/SkeletonGraphicAnimtion.h"
#include "ui/StoreViews.h"
#include "ui/SuperScrollUI.h"

namespace kelvo::test {
namespace {

// Exercises the bow and outfit stores of the loaded game scene: a test writes a save, loads it,
// opens a store, presses its buttons and compares the labels, the managers' arrays and the saved
// keys. A bow is saved as one list entry per piece, and the piece counts are worked out from that
// list at load, so seeds must be written before Load. Coins are spent from the controller's gold
// field, and a store that is already open has to be told when a test changes them directly. The
// random unlock, the paging and the coin gifts take time, so their results are read after enough
// frames have been stepped.
class StoreTest : public MainMenuScene {
protected:
    // The bridge is shared between tests, so a test that turned testGame on would make videos pay
    // in the next one. Fresh calls TearDown too, which means the flag is also cleared in the
    // middle of a test that uses it.
    void TearDown() override {
        BridgeController::Get().testGame = false;
        MainMenuScene::TearDown();
    }
    /// The game closed and started again over the same save.
    void Restart() {
        // The controller outlives scene loads and would carry its old values over. Unlike Fresh,
        // this leaves the store alone, so what comes back was really saved. Pointers taken from
        // the old scene must be fetched again afterwards.
        if (GameController::instance) Destroy(GameController::instance->node);
        harness.Step();
        Load();
    }
    // Call this before Load. Keys it does not write, such as the owned bows, are left for the test
    // to seed.
    void SeedPlayer(int gold = 0) {
        PlayerPrefs::SetInt(SaveKeys::IsFirstPlay, 1);
        PlayerPrefs::SetInt(SaveKeys::Level, 2);
        PlayerPrefs::SetInt(SaveKeys::Gold, gold);
    }
    // On a saved bow list the result is the number of pieces held of that bow, as each piece is
    // one entry.
    int Count(const std::vector<int>& v, int id) { return int(std::count(v.begin(), v.end(), id)); }
    SuperScrollUI* BowScroll() { return ui->superScrollBowStore.Get(); }
};

TEST_F(StoreTest, UpgradingABowSpendsItsPiecesAndTheLevelSurvivesARestart) {
    SeedPlayer();
    // Four entries of bow 5 are the bow itself plus three spare pieces; the two entries of bow 0
    // are there to show that an upgrade leaves other bows alone.
    PrefsArray::SetIntArray(SaveKeys::BowUnlocked, {0, 5, 5, 5, 5, 0});
    PlayerPrefs::SetInt(SaveKeys::CurBow, 5);
    Load();
    ui->PressedBowStoreBtnMainPanel();
    ASSERT_TRUE(Shown(ui->bowStorePanel));
    // The label counts spare pieces: four held less the one that stands for the bow gives 3 of the
    // 3 needed.
    EXPECT_EQ(TextOf(ui->pieceTxtBowStore), "3/3");
    EXPECT_TRUE(ui->upgradeBtnBowStore->interactable);
    Click(ui->upgradeBtnBowStore);
    EXPECT_EQ(upgrades->bowLevel[5], 1);
    // Three of the four pieces are spent. The last one stays as proof of ownership, so the label
    // reads 0 of the 6 for the next level.
    EXPECT_EQ(upgrades->bowPiece[5], 1);
    EXPECT_EQ(TextOf(ui->pieceTxtBowStore), "0/6");
    EXPECT_FALSE(ui->upgradeBtnBowStore->interactable);
    const std::vector<int> owned = PrefsArray::GetIntArray(SaveKeys::BowUnlocked);
    EXPECT_EQ(Count(owned, 5), 1);
    EXPECT_EQ(Count(owned, 0), 2) << "other bows' pieces are untouched";
    EXPECT_TRUE(Shown(ui->upgradePanelBowStore));

    Restart();
    EXPECT_EQ(upgrades->bowLevel[5], 1);
    EXPECT_EQ(upgrades->bowPiece[5], 1);
    EXPECT_EQ(gc->currentBow, 5);
}

TEST_F(StoreTest, PiecesForEachLevelAndTheTopLevelReadsComingSoon) {
    // The cost is three times the next level: 3 for going from 0 to 1, and 18 for going from 5 to
    // 6, the top.
    const int costs[] = {3, 6, 9, 12, 15, 18};
    for (int level = 0; level < 6; ++level)
        EXPECT_EQ(UpgradeManager::PiecesForUpgrade(level), costs[level]);
    SeedPlayer();
    // Thirty entries of bow 2 leave 29 spare pieces, more than the dearest upgrade costs, so the
    // level alone can be what blocks it.
    PrefsArray::SetIntArray(SaveKeys::BowUnlocked, std::vector<int>(30, 2));
    std::vector<int> levels(35, 0);
    levels[2] = 6;
    levels[3] = 9;  // a damaged level reads as the top
    PrefsArray::SetIntArray(SaveKeys::BowLevel, levels);
    PlayerPrefs::SetInt(SaveKeys::CurBow, 2);
    Load();
    EXPECT_EQ(upgrades->bowLevel[3], 6);
    ui->PressedBowStoreBtnMainPanel();
    EXPECT_EQ(TextOf(ui->pieceTxtBowStore), lm->Current().storeComingSoon);
    EXPECT_FALSE(ui->upgradeBtnBowStore->interactable);
    EXPECT_FALSE(ui->SetNoticeBowStorePanel()) << "no badge for a bow at the top level";
    // The handler is called directly, past the disabled button, to show that it checks the level
    // itself.
    ui->PressedUpgraBowBowStore();
    EXPECT_EQ(upgrades->bowLevel[2], 6);
}

TEST_F(StoreTest, TheUpgradePressActsOnlyOnAnEquippedBowThatHoldsThePieces) {
    SeedPlayer();
    PrefsArray::SetIntArray(SaveKeys::BowUnlocked, {0, 0, 0, 0});
    PlayerPrefs::SetInt(SaveKeys::CurBow, 0);
    Load();
    ui->PressedBowStoreBtnMainPanel();
    EXPECT_TRUE(ui->upgradeBtnBowStore->interactable);
    // A new bow is won and equipped: the button must follow it, and the press must not spend
    // pieces the new bow does not hold.
    ui->GetBowUnlockBowStorePanel(7);
    // Equipping changes the current bow while the store is open, so the button has to be worked
    // out again for bow 7, which has one piece and no spares.
    ui->PressedEquipGetNewWeaponPanel();
    EXPECT_EQ(gc->currentBow, 7);
    EXPECT_FALSE(ui->upgradeBtnBowStore->interactable);
    // Called past the disabled button. Spending here would remove the single entry that makes bow
    // 7 owned.
    ui->PressedUpgraBowBowStore();
    EXPECT_EQ(upgrades->bowLevel[7], 0);
    EXPECT_EQ(upgrades->bowPiece[7], 1);
    EXPECT_EQ(Count(PrefsArray::GetIntArray(SaveKeys::BowUnlocked), 7), 1);
}

TEST_F(StoreTest, StatBarCells) {
    struct Case {
        int target;
        std::vector<int> cells;
    };
    // The target is spread over ten cells. A full cell holds a tenth of it rounded up, the next
    // takes the remainder and the others stay 0: for 25 a cell holds 3, eight cells make 24, the
    // ninth gets 1 and the tenth 0.
    const Case cases[] = {
        {25, {3, 3, 3, 3, 3, 3, 3, 3, 1, 0}},
        {6, {1, 1, 1, 1, 1, 1, 0, 0, 0, 0}},
        {0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {12, {2, 2, 2, 2, 2, 2, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        EXPECT_EQ(UIManager::CaculateProgressDamageAndHPOutfitStore(c.target), c.cells);
    }
    // A half goes to the even neighbour, so 12.5 becomes 12 and not 13.
    EXPECT_EQ(StoreViews::RoundHalfEven(12.5f), 12);
    EXPECT_EQ(StoreViews::Decimal(12.5f), "12.5");
}

TEST_F(StoreTest, TheRandomUnlockChargesThePriceAndGrantsTheCandidateItStopsOn) {
    for (int n : {1, 3, 6}) {
        // The length is random, so its bounds are checked over many draws. With 6 candidates it
        // lies between 12 and 17: two full rounds, after which the remainder can still be any of
        // the six. A single candidate needs no run.
        for (int i = 0; i < 40; ++i) {
            const int rd = SuperScrollUI::RunLength(n);
            if (n == 1)
                EXPECT_EQ(rd, 0);
            else {
                EXPECT_GE(rd, 2 * n);
                EXPECT_LE(rd, 3 * n - 1);
            }
        }
    }
    SeedPlayer();
    Load();
    SuperScrollUI* scroll = BowScroll();
    ASSERT_NE(scroll, nullptr);
    const int price = scroll->valueAccessory[0];
    ASSERT_GT(price, 0);
    gc->gold = price - 1;
    ui->PressedBowStoreBtnMainPanel();
    scroll->ShowPage(0);
    EXPECT_EQ(scroll->unlock->interactable, false);
    // Called directly, since a click on the disabled button would not show whether the handler
    // checks the coins.
    scroll->PressedUnlockBowBtn();
    EXPECT_FALSE(scroll->IsRunning()) << "one coin short does nothing";
    EXPECT_EQ(gc->gold, price - 1);

    gc->gold = price;
    // The field was written directly, so the stores are told; otherwise the unlock button would
    // keep its state from one coin less.
    ui->OnGoldChangedStores();
    EXPECT_TRUE(scroll->unlock->interactable);
    // A copy, because the prize is added to this same list.
    const std::vector<int> before = ui->bowUnlockeds;
    scroll->PressedUnlockBowBtn();
    EXPECT_TRUE(scroll->IsRunning());
    // The price is taken when the run starts, seconds before the prize is given.
    EXPECT_EQ(gc->gold, 0);
    ui->PressedBackBtnBowStorePanel();
    EXPECT_TRUE(Shown(ui->bowStorePanel)) << "the store stays open until the prize is given";
    // The run's length already decides the prize: a length of 14 stops on 14 % 6 = 2, the third
    // candidate of the page.
    const int prize = scroll->listAccessoryLockeds[size_t(scroll->rdAccessory % 6)];
    // The run takes 0.1 s for each of its rdAccessory + 1 steps, with fixed waits around it; a
    // length of 14 makes 4.05 s in all.
    harness.StepSeconds(0.3f + 0.1f * float(scroll->rdAccessory + 1) + 0.25f + 1.5f + 0.5f);
    EXPECT_FALSE(scroll->IsRunning());
    EXPECT_TRUE(ui->NewWeaponPanelShown());
    EXPECT_EQ(ui->idCurrentBowUnlock, prize);
    EXPECT_EQ(Count(ui->bowUnlockeds, prize), Count(before, prize) + 1);
    ui->PressedEquipGetNewWeaponPanel();
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::CurBow), prize);
}

TEST_F(StoreTest, EscapeDuringARandomUnlockWaitsForThePrizeThenClosesPanelAndStore) {
    struct Case {
        const char* store;
        bool outfits;
        int page;  // the store's first priced page
    };
    const Case cases[] = {{"bows", false, 0}, {"outfits", true, 1}};
    // The key is held for one frame and released for one, so the next call counts as a new press.
    const auto pressEscape = [this] {
        Keyboard::InjectKey(Key::Escape, true);
        harness.Step();
        Keyboard::InjectKey(Key::Escape, false);
        harness.Step();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store);
        // The first case already has the empty save from SetUp; the second must not inherit the
        // coins and prizes of the first.
        if (&c != cases) Fresh();
        SeedPlayer();
        Load();
        // The day's panels over the menu are put away first: the key is for the store's panels.
        for (int i = 0; i < 6 && (Shown(ui->watchAdsBonusPanel) || Shown(ui->recompensePanel));
             ++i) {
            if (Shown(ui->watchAdsBonusPanel))
                ui->PressedBackWatchAdsBonusPanel();
            else
                ui->PressedOkRecompensePanel();
            // The wait lets coins from a closed panel arrive before the gold is set below. Late
            // ones would spoil the check that exactly the price was spent.
            harness.StepSeconds(4);
        }
        SuperScrollUI* scroll =
            (c.outfits ? ui->superScrollOutfitStore : ui->superScrollBowStore).Get();
        const Handle<Node>& panel = c.outfits ? ui->outfitPanel : ui->bowStorePanel;
        ASSERT_NE(scroll, nullptr);
        const int price = scroll->valueAccessory[size_t(c.page)];
        ASSERT_GT(price, 0);
        // Set before the store opens, so the store finds the coins on opening and needs no
        // separate notice.
        gc->gold = price;
        if (c.outfits)
            ui->PressedOutFitBtnMainPanel();
        else
            ui->PressedBowStoreBtnMainPanel();
        scroll->ShowPage(c.page);
        harness.Step();
        Click(scroll->unlock);
        ASSERT_TRUE(scroll->IsRunning());
        // Both lists are added together so that the same check serves either store.
        const size_t ownedBefore = ui->bowUnlockeds.size() + ui->outfitUnlockeds.size();

        // Two presses, one right after the start and one half a second into the run; neither may
        // close the store or cancel the prize.
        pressEscape();
        harness.StepSeconds(0.5f);
        pressEscape();
        EXPECT_TRUE(Shown(panel)) << "the paid run keeps its store";
        EXPECT_FALSE(Shown(ui->mainPanel));
        harness.StepSeconds(0.3f + 0.1f * float(scroll->rdAccessory + 1) + 0.25f + 1.5f + 0.5f);
        ASSERT_FALSE(scroll->IsRunning());
        ASSERT_TRUE(ui->NewWeaponPanelShown()) << "the price paid ends in a prize";
        EXPECT_EQ(ui->bowUnlockeds.size() + ui->outfitUnlockeds.size(), ownedBefore + 1);
        EXPECT_EQ(gc->gold, 0);

        pressEscape();  // "No thanks" on the new weapon panel
        harness.StepSeconds(0.3f);
        EXPECT_FALSE(ui->NewWeaponPanelShown());
        EXPECT_TRUE(Shown(panel));
        pressEscape();  // then the store's Back
        harness.StepSeconds(0.3f);
        EXPECT_FALSE(Shown(panel));
        EXPECT_TRUE(Shown(ui->mainPanel));
    }
}

TEST_F(StoreTest, PagingTurnsAtAnEighthLeftAndSevenEighthsRightAndStopsOnTheLastPage) {
    SeedPlayer();
    Load();
    SuperScrollUI* s = BowScroll();
    ui->PressedBowStoreBtnMainPanel();
    const float w = s->sizeX;
    // The page is the left one of the two in view, and the offset is how far the content has moved
    // on from it. For a width of 800, dragging left stays at 99 and turns at 100, while dragging
    // right falls back to the left page at 699 and settles on the right one at 700.
    struct Case {
        int page;
        float offset;
        bool left;
        int expected;
    };
    const Case cases[] = {
        {0, w / 8 - 1, true, 0},  {0, w / 8, true, 1}, {1, w * 7 / 8 - 1, false, 1},
        {1, w * 7 / 8, false, 2}, {5, 0, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << " offset " << c.offset);
        s->ShowPage(c.page);
        // Overwrites the exact position ShowPage has just set, as if a finger had dragged the
        // content there.
        s->contentScroll->anchoredPosition.x = -w * float(c.page) - c.offset;
        s->startPosXScroll = 500;
        // The drag began at 500, so ending at 400 is a move to the left and 600 one to the right.
        s->AutoScroll(c.left ? 400.0f : 600.0f);
        // The page number changes at once, while the content needs time to slide into place.
        EXPECT_EQ(s->curContent, c.expected);
        harness.StepSeconds(1.2f);
        EXPECT_FLOAT_EQ(s->contentScroll->anchoredPosition.x, -w * float(c.expected));
    }
}

TEST_F(StoreTest, OutfitMissionsUnlockAtTheirTargetAndAreAnnouncedInTurn) {
    SeedPlayer();
    PlayerPrefs::SetInt(SaveKeys::Level, 11);  // ten bosses beaten
    PlayerPrefs::SetInt(SaveKeys::Day, 2);
    Load();
    AccessoryUI* bosses = nullptr;
    AccessoryUI* days = nullptr;
    for (auto& h : ui->outfitUI) {
        if (!h) continue;
        if (h->missionToAchiveOutFit == MissionToAchiveOutFit::KillNBoss) bosses = h.Get();
        if (h->missionToAchiveOutFit == MissionToAchiveOutFit::PlayGameNDays) days = h.Get();
    }
    ASSERT_TRUE(bosses && days);
    // Ten beaten bosses must meet this target exactly, so the test covers the boundary and stops
    // if the content asks for another number.
    ASSERT_EQ(bosses->countMission, 10);
    EXPECT_TRUE(bosses->canUse);
    EXPECT_FALSE(days->canUse);
    EXPECT_EQ(days->valueCurrent, 2);
    EXPECT_EQ(TextOf(days->mission), "2/" + std::to_string(days->countMission));
    // The announcement has opened during Load, without a press.
    EXPECT_TRUE(ui->NewWeaponPanelShown());
    EXPECT_EQ(ui->idCurrentOutfitUnlock, bosses->ID);
    ui->PressedEquipGetNewWeaponPanel();
    // The worn outfit is saved as an index from 0, while the owned list holds IDs from 1: ID 7 is
    // saved as 6 here but as 7 in the list.
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::CurOutfit), bosses->ID - 1);
    EXPECT_EQ(Count(PrefsArray::GetIntArray(SaveKeys::OutfitUnlocked), bosses->ID), 1);
}

TEST_F(StoreTest, TheOutfitFigureWalksInFromItsLaidOutPlaceToThePlinth) {
    SeedPlayer();
    Load();
    SkeletonGraphicAnimtion* figure = ui->animOutfit.Get();
    ASSERT_NE(figure, nullptr);
    ui->PressedOutFitBtnMainPanel();
    // The content places the figure a walk's length left of the plinth, in its layout box.
    EXPECT_FLOAT_EQ(figure->startLocalPosX, -SkeletonGraphicAnimtion::kWalkDistance);
    // The walk's own duration plus a short margin, so the figure has stopped before it is
    // measured.
    harness.StepSeconds(SkeletonGraphicAnimtion::kWalkSeconds + 0.2f);
    EXPECT_NEAR(figure->transform->localPosition.x, 0, 1) << "it idles on the plinth";
    Click(ui->upgradeBtnOutfitStore);  // nothing worn: no upgrade, the figure stays
    EXPECT_NEAR(figure->transform->localPosition.x, 0, 1);
}

TEST_F(StoreTest, AnOutfitUpgradeOfExactlyTheCoinsHeldWorksButLightsNoBadge) {
    SeedPlayer(800);
    // The owned list holds ID 7, which is index 6 in the level array, the worn outfit and the
    // price table.
    PrefsArray::SetIntArray(SaveKeys::OutfitUnlocked, {7});
    std::vector<int> levels(20, 0);
    levels[6] = 3;
    PrefsArray::SetIntArray(SaveKeys::OutfitLevel, levels);
    PlayerPrefs::SetInt(SaveKeys::CurOutfit, 6);
    Load();
    // The base price from the content is replaced, so the expected 800 at level 3 does not change
    // with the game's balance.
    ui->costUpgradeOutfits[6] = 100;
    EXPECT_EQ(ui->OutfitUpgradePrice(6), 800);
    // The badge needs more coins than the price, whereas the button below accepts an equal amount:
    // 800 held against 800 lights the button alone.
    EXPECT_FALSE(ui->SetNoticeOutfitStorePanel());
    ui->PressedOutFitBtnMainPanel();
    EXPECT_TRUE(ui->upgradeBtnOutfitStore->interactable);
    Click(ui->upgradeBtnOutfitStore);
    EXPECT_EQ(upgrades->outfitLevel[6], 4);
    EXPECT_EQ(gc->gold, 0);
    EXPECT_FALSE(ui->upgradeBtnOutfitStore->interactable) << "no coins left for the next one";
}

TEST_F(StoreTest, AStoreVideoPaysSeventyOnce) {
    SeedPlayer(0);
    Load();
    ui->PressedBowStoreBtnMainPanel();
    Click(ui->watchAdsBtnBowStore);
    harness.StepSeconds(1);
    EXPECT_EQ(gc->gold, 0) << "no video was ready: nothing is paid";
    EXPECT_TRUE(Shown(ui->watchAdsBowStore));

    // From here a video pays at once, so the same click that gave nothing above now succeeds.
    BridgeController::Get().testGame = true;
    Click(ui->watchAdsBtnBowStore);
    harness.StepSeconds(1);
    // The coins are credited while the gift panel plays, so the gold is read after it has closed.
    FinishGoldGift();
    EXPECT_EQ(gc->gold, UIManager::kCoinsForStoreVideo);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::WatchAds), 1);
    EXPECT_FALSE(Shown(ui->watchAdsBowStore));
    // The handler is called directly because the button is hidden by now; the total below must not
    // grow a second time.
    ui->PressedWatchVideoBowStorePanel();
    harness.StepSeconds(1);
    FinishGoldGift();
    EXPECT_EQ(gc->gold, UIManager::kCoinsForStoreVideo);
}

TEST_F(StoreTest, AShortLevelArrayIsPaddedAndADamagedOneIsReplaced) {
    PrefsArray::SetIntArray(SaveKeys::BowLevel, {2, 3});
    PlayerPrefs::SetString(SaveKeys::OutfitLevel, "not an array");
    // No scene is loaded: LoadLevels reads the store by itself. The two stored levels keep their
    // places and the array is filled up to 35.
    EXPECT_EQ(UpgradeManager::LoadLevels(SaveKeys::BowLevel, 35)[1], 3);
    EXPECT_EQ(UpgradeManager::LoadLevels(SaveKeys::BowLevel, 35).size(), 35u);
    // Text that cannot be read as an array gives 20 zeros, a full-sized list that can be indexed
    // like any other.
    EXPECT_EQ(UpgradeManager::LoadLevels(SaveKeys::OutfitLevel, 20), std::vector<int>(20, 0));
}

}  // namespace
}  // namespace kelvo::test
