// The Halloween mode in the game scene: the menu's button opens the notice, Play starts a match on
// the dusk field, the spawner keeps up to three opponents at free spots, the clock or the player's
// fall ends the match once with the day's totals, and home returns to the day background.
#include <string>
#include <vector>

#include "ui/ResultPanelRig.h"

#include "combat/BowScript.h"
#include "combat/StickMan.h"
#include "game/SaveKeys.h"
#include "modes/GiftNoel.h"
#include "modes/ModeHalloweenManager.h"
#include "opponents/BossHalloweenController.h"
#include "platform/Time.h"
#include "platform/content/ObjectPool.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Keyboard.h"

namespace kelvo::test {
namespace {

// Drives real matches through the loaded game scene: a test sets saved values or the mode's
// settings, starts from the menu button, steps the harness through game time and then reads the
// panels, counters and fighter nodes. The fixture's counting helpers read the scene's nodes
// directly, so the mode's own countEnemy can be checked against what really stands on the field.
// Settings such as the match length or the side layout go in before the start. Node removal takes
// effect over a step, so checks for an empty field come after one.
class HalloweenMatchTest : public ResultSceneTest {
protected:
    void SetUp() override {
        ResultSceneTest::SetUp();
        // A fatal failure in the base set-up only returns from that function, so without this
        // check the lines below would go on with a scene that never loaded.
        if (HasFatalFailure()) return;
        mode = ModeHalloweenManager::instance;
        ASSERT_NE(mode, nullptr);
        harness.Step();
        CloseMenuPopups();
    }
    // Steps once after each click so the panel change has happened before the next check. The
    // asserts here leave only this helper, not the calling test.
    void StartFromMenu() {
        ASSERT_TRUE(mode->menuButton);
        mode->menuButton->Click();
        harness.Step();
        ASSERT_TRUE(Shown(mode->panelNoticeHalloween));
        mode->playButton->Click();
        harness.Step();
    }
    // The key is held for one frame and released in the next, so a second call counts as a new
    // press and not as the same key still held.
    void PressEscape() {
        Keyboard::InjectKey(Key::Escape, true);
        harness.Step();
        Keyboard::InjectKey(Key::Escape, false);
        harness.Step();
    }
    // Returns living opponents only. A node already marked for destruction can still be listed as
    // a child, so it is skipped before its component is asked for. The result is a separate list,
    // so callers may hit the fighters in it while walking it.
    std::vector<StickMan*> Opponents() const {
        std::vector<StickMan*> out;
        for (const auto& child : m->characterTF->Children()) {
            StickMan* s = child->IsDestroyRequested() ? nullptr : child->GetComponent<StickMan>();
            if (s && !s->isPlayer && !s->isDie) out.push_back(s);
        }
        return out;
    }
    // Counts the player and fallen bodies too, unlike Opponents(), so zero means the field is
    // really empty.
    int FightersLeft() const {
        int n = 0;
        for (const auto& child : m->characterTF->Children()) n += !child->IsDestroyRequested();
        return n;
    }
    // Pooled gifts stay children of the pool when they are put back, so only the active ones are
    // out on the field.
    int GiftsOut() const {
        int n = 0;
        for (const auto& child : mode->poolGift->Children()) n += child->ActiveSelf();
        return n;
    }
    int EndsCounted() const { return gc->countPlay; }

    ModeHalloweenManager* mode = nullptr;
};

TEST_F(HalloweenMatchTest, TheMenuButtonOpensTheNoticeAndPlayStartsAMatchOnTheDuskField) {
    gc->rdBG = 1;
    ui->ChangeBGInGame(false);
    const std::string day = gc->bgImg;
    StartFromMenu();
    EXPECT_EQ(gc->modePlay, Mode::Halloween);
    EXPECT_EQ(gc->stateGame, StateGame::RunningGame);
    EXPECT_FALSE(Shown(mode->panelNoticeHalloween));
    EXPECT_FALSE(Shown(ui->mainPanel));
    EXPECT_TRUE(Shown(mode->panelHalloween));
    EXPECT_TRUE(Shown(ui->item));
    EXPECT_TRUE(mode->isRun);
    // The dusk is shown directly: the day picture the menu returns to is kept.
    EXPECT_EQ(gc->bgImg, gc->bg[3]);
    // The stored day choice still reads 1 although the picture shown is bg[3]; going home relies
    // on that choice.
    EXPECT_EQ(gc->rdBG, 1);
    EXPECT_EQ(TextOf(mode->timeModeSurvivalTxt), "01 00");
    // The player alone on its side with the basic bow and no outfit; the first opponent at once.
    ASSERT_TRUE(m->player1);
    EXPECT_LT(m->player1->transform->GetPosition().x, 0);
    ASSERT_TRUE(m->player1->bow);
    EXPECT_EQ(m->player1->bow->node->name, "Bow0");
    EXPECT_EQ(Opponents().size(), 1u);
    EXPECT_EQ(mode->countEnemy, 1);
    // Gifts rise from the first second on.
    harness.StepSeconds(2.05f);
    EXPECT_GE(GiftsOut(), 1);
    // A second tap on Play while it runs starts nothing more.
    mode->playButton->Click();
    harness.Step();
    // One player plus the living opponents must account for all fighters; a second start would
    // leave an extra player here.
    EXPECT_EQ(FightersLeft(), 1 + int(Opponents().size()));
}

TEST_F(HalloweenMatchTest, TheClockEndsTheMatchOnceAndNothingOfItRemainsUntilHome) {
    gc->rdBG = 2;
    ui->ChangeBGInGame(false);
    const std::string day = gc->bgImg;
    // 998 is two short of the 1000 cap, while 10 below already sits at its own cap, so the end
    // panel is checked with both kinds of total.
    PlayerPrefs::SetInt(SaveKeys::Goldhalloween, 998);
    PlayerPrefs::SetInt(SaveKeys::HealHalloween, 10);
    StartFromMenu();
    harness.StepSeconds(30.0f);
    EXPECT_EQ(gc->stateGame, StateGame::RunningGame);
    EXPECT_GE(mode->countEnemy, 1);
    // 30 + 30.1 seconds passes the one-minute clock by a tenth, enough for the end to have run.
    harness.StepSeconds(30.1f);
    EXPECT_EQ(gc->stateGame, StateGame::EndGame);
    EXPECT_FALSE(mode->isRun);
    EXPECT_EQ(EndsCounted(), 1);
    EXPECT_TRUE(Shown(mode->panelEndHalloween));
    EXPECT_FALSE(Shown(mode->panelHalloween));
    EXPECT_TRUE(Shown(mode->watchAds));
    EXPECT_EQ(TextOf(mode->timeModeSurvivalTxt), "00 00");
    // Read back instead of assuming 998, because a bonus gift burst during the match may have
    // added a coin.
    const int gold = PlayerPrefs::GetInt(SaveKeys::Goldhalloween);
    EXPECT_EQ(TextOf(mode->goldTxt), ModeHalloweenManager::TotalText(gold, 1000));
    EXPECT_EQ(TextOf(mode->healTxt), "<color=green>10</color>/<color=green>10</color>");
    // Nothing of the match is left or goes on.
    harness.Step();
    EXPECT_EQ(FightersLeft(), 0);
    EXPECT_EQ(GiftsOut(), 0);
    EXPECT_EQ(mode->countEnemy, 0);
    // Eight more seconds outlast the spawner's wait and a fallen body's three seconds, so a timer
    // left running would show up as a new fighter, a gift or a second end.
    harness.StepSeconds(8);
    EXPECT_EQ(FightersLeft(), 0);
    EXPECT_EQ(GiftsOut(), 0);
    EXPECT_EQ(EndsCounted(), 1);
    EXPECT_TRUE(Shown(mode->panelEndHalloween));

    // Home: the menu over the day picture it was on.
    Press(mode->panelEndHalloween, "homeButton");
    harness.Step();
    EXPECT_EQ(gc->stateGame, StateGame::StartGame);
    EXPECT_TRUE(Shown(ui->mainPanel));
    EXPECT_FALSE(Shown(mode->panelEndHalloween));
    EXPECT_FALSE(Shown(ui->item));
    EXPECT_TRUE(Shown(ui->bgInGame));
    EXPECT_EQ(gc->bgImg, day);
}

TEST_F(HalloweenMatchTest, AFallEndsTheMatchThreeSecondsLaterWithoutARevive) {
    StartFromMenu();
    harness.StepSeconds(1);
    ASSERT_TRUE(m->player1);
    m->player1->GetHit(1000, "Head", nullptr, nullptr, 0);
    // The two steps bracket the three-second delay: at 2.8 seconds after the hit the match still
    // runs, at 3.2 it has ended.
    harness.StepSeconds(2.8f);
    EXPECT_EQ(gc->stateGame, StateGame::RunningGame);
    EXPECT_FALSE(Shown(ui->revivePanel));
    harness.StepSeconds(0.4f);
    EXPECT_EQ(gc->stateGame, StateGame::EndGame);
    EXPECT_TRUE(Shown(mode->panelEndHalloween));
    EXPECT_FALSE(Shown(ui->revivePanel));
    EXPECT_EQ(EndsCounted(), 1);
}

TEST_F(HalloweenMatchTest, TheClockRunningOutWhileTheFallenPlayerLiesStillEndsOnce) {
    // The length is in minutes, so 5/60 is a five-second match. It has to be set before the start.
    mode->timeModeHalloween = 5.0f / 60.0f;
    StartFromMenu();
    // The player falls at 3.5 seconds, so the fall's own end is due near 6.5. The clock gets there
    // first at 5, and stepping on to about 8.1 lets the later end come due and be ignored.
    harness.StepSeconds(3.5f);
    m->player1->GetHit(1000, "Head", nullptr, nullptr, 0);
    harness.StepSeconds(1.6f);  // the clock ends here
    EXPECT_EQ(gc->stateGame, StateGame::EndGame);
    harness.StepSeconds(3);  // and the fall's own end comes after
    EXPECT_EQ(EndsCounted(), 1);
    EXPECT_TRUE(Shown(mode->panelEndHalloween));
}

TEST_F(HalloweenMatchTest, TheSpawnerKeepsAtMostThreeAliveAndReplacesTheFallen) {
    StartFromMenu();
    int most = 0;
    for (int i = 0; i < 25 * 60; ++i) {
        harness.Step();
        const int alive = int(Opponents().size());
        most = std::max(most, alive);
        ASSERT_LE(mode->countEnemy, 3);
        // The counter has to match the living on each of the 1500 frames, not only at the end,
        // since the cap of three rests on it.
        ASSERT_EQ(mode->countEnemy, alive) << i;
    }
    // Without at least two seen together, the cap check above could pass on a field that never
    // filled.
    EXPECT_GE(most, 2);
    for (StickMan* s : Opponents()) s->GetHit(1000, "Head", nullptr, nullptr, 0);
    // The count drops as soon as they fall, while the bodies are still lying there.
    harness.Step();
    EXPECT_EQ(mode->countEnemy, 0);
    // The fallen lie on their spots for 3 s; by the check after that at the latest, one stands.
    harness.StepSeconds(6.1f);
    EXPECT_GE(mode->countEnemy, 1);
    EXPECT_EQ(mode->countEnemy, int(Opponents().size()));
}

TEST_F(HalloweenMatchTest, OpponentsStandWholeOnScreenAndFacePlayerInBothLayouts) {
    for (int control : {0, 1}) {
        SCOPED_TRACE(control);
        // Layout 1 puts the opponents on the left facing right, layout 0 on the right facing left.
        // It is chosen before the start because the first opponent is placed at once.
        gc->control = control;
        StartFromMenu();
        for (int i = 0; i < 6; ++i) {
            // Twelve attempts per layout crowd the side. Their results are ignored because some
            // may find no free spot; the checks below cover those that were placed.
            mode->SpawnBoss();
            mode->SpawnEnemy();
        }
        for (StickMan* s : Opponents()) {
            const Vec3 at = s->transform->GetPosition();
            EXPECT_EQ(at.x < 0, control == 1) << at.x;
            EXPECT_GE(std::abs(at.x), ModeHalloweenManager::kSpotMinX);
            // The height limit leaves headroom under y = 10 so the whole figure fits; the small
            // tolerance absorbs float rounding.
            EXPECT_LE(at.y, 10.0f - ModeHalloweenManager::kHeadroom + 1e-4f);
            EXPECT_EQ(s->dirFire, control == 1 ? DirectionFire::Right : DirectionFire::Left);
            EXPECT_FLOAT_EQ(s->transform->localScale.x, control == 1 ? 1.0f : -1.0f);
        }
        // Leaves for the menu, which clears the field, so the next layout can start from the menu
        // button again.
        mode->PressedMenuPauseHalloween();
        harness.Step();
        EXPECT_EQ(FightersLeft(), 0);
    }
}

TEST_F(HalloweenMatchTest, WithNoFreeSpotNothingIsPlaced) {
    StartFromMenu();
    // A wall of fighter body over the whole other side.
    Node* wall = Node::Create("wall");
    wall->layer = 8;
    wall->transform.SetPosition({10, 0, 0});
    // Radius 40 around x = 10 reaches from -30 to 50, covering the opponents' side. As a trigger
    // it is found by overlap checks but pushes nobody.
    auto* c = wall->AddComponent<CircleCollider2D>();
    c->radius = 40;
    c->isTrigger = true;
    harness.Step();
    // Both counts are taken after the step that brings the wall in, as the spawner could still
    // have acted during that step.
    const int before = mode->countEnemy;
    const int fighters = FightersLeft();
    Log::StartCapture();
    EXPECT_FALSE(mode->SpawnEnemy());
    EXPECT_FALSE(mode->SpawnBoss());
    EXPECT_TRUE(Log::CapturedContains("too much enemy"));
    EXPECT_EQ(mode->countEnemy, before);
    harness.Step();
    EXPECT_EQ(FightersLeft(), fighters);
}

TEST_F(HalloweenMatchTest, TheBossArrowDamageFollowsItsBowsArrowCount) {
    struct Case {
        const char* pattern;
        float damage;
    };
    StartFromMenu();
    // One bow of each kind from the catalogue, placed on a boss.
    std::vector<Case> seen;
    for (int id = 0; id < ModeHalloweenManager::kBossBows; ++id) {
        StickMan* boss = m->SpawnHalloweenBoss(mode->prefabBossHalloween, {9, 0}, id, 0);
        ASSERT_NE(boss, nullptr);
        BowScript* bow = boss->bow.Get();
        ASSERT_NE(bow, nullptr);
        const bool three = bow->isTrippleArrowDiscrete || bow->isTrippleArrowTogether;
        const bool two = bow->isDoubleArrowDiscrete || bow->isDoubleArrowTogether;
        // More arrows per shot means less damage each: three at 0.2 make 0.6, two at a third make
        // about 0.67, a single one does 0.5. The triple case is tested first.
        const float want = three ? 0.2f : two ? 1.0f / 3.0f : 0.5f;
        auto* kind = dynamic_cast<BossHalloweenController*>(boss);
        ASSERT_NE(kind, nullptr);
        EXPECT_FLOAT_EQ(kind->damage, want) << id;
        EXPECT_FLOAT_EQ(bow->damage, want) << id;
        EXPECT_FLOAT_EQ(boss->hp, 6.0f);
        // Remembers which pattern this bow had, so the check after the loop can prove that no rule
        // went untried.
        seen.push_back({three ? "three" : two ? "two" : "one", want});
        Destroy(boss->node);
        harness.Step();
    }
    // The catalogue's first 29 bows hold every pattern, so all three rules ran.
    for (const char* p : {"one", "two", "three"})
        EXPECT_TRUE(std::any_of(seen.begin(), seen.end(),
                                [p](const Case& c) { return std::string(c.pattern) == p; }))
            << p;
}

TEST_F(HalloweenMatchTest, EscapePausesTheMatchAndResumeGoesOn) {
    StartFromMenu();
    PressEscape();
    EXPECT_TRUE(Shown(mode->panelPauseHalloween));
    EXPECT_EQ(Time::timeScale, 0.0f);
    const std::string clock = TextOf(mode->timeModeSurvivalTxt);
    harness.StepSeconds(3);
    EXPECT_EQ(TextOf(mode->timeModeSurvivalTxt), clock);
    PressEscape();
    EXPECT_FALSE(Shown(mode->panelPauseHalloween));
    EXPECT_EQ(Time::timeScale, 1.0f);
    // A little over one second, so the clock's whole-second text must have changed at least once.
    harness.StepSeconds(1.1f);
    EXPECT_NE(TextOf(mode->timeModeSurvivalTxt), clock);
}

TEST_F(HalloweenMatchTest, ReplayStartsAFreshMatchAndTheVideoPaysSeventyOnce) {
    mode->timeModeHalloween = 2.0f / 60.0f;
    StartFromMenu();
    harness.StepSeconds(2.2f);
    ASSERT_EQ(gc->stateGame, StateGame::EndGame);
    const int gold = gc->gold;
    mode->watchAdsButton->Click();
    harness.StepSeconds(4);
    EXPECT_FALSE(Shown(mode->watchAds));
    EXPECT_EQ(gc->gold, gold + 70);
    // The click is sent straight to the button although its panel is hidden, which shows that the
    // payment itself is guarded and not just the display.
    mode->watchAdsButton->Click();
    harness.StepSeconds(4);
    EXPECT_EQ(gc->gold, gold + 70);

    mode->replayButton->Click();
    // Short enough that the new two-second clock still reads "00 02".
    harness.StepSeconds(0.1f);
    EXPECT_EQ(gc->stateGame, StateGame::RunningGame);
    EXPECT_FALSE(Shown(mode->panelEndHalloween));
    EXPECT_TRUE(Shown(mode->panelHalloween));
    EXPECT_EQ(TextOf(mode->timeModeSurvivalTxt), "00 02");
    EXPECT_EQ(mode->countEnemy, int(Opponents().size()));
}

TEST_F(HalloweenMatchTest, ItsPanelsHoldTheirWordsInEveryLanguage) {
    // With KELVO_SHOT_DIR set this also writes each screen at the three screen shapes.
    for (int language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        harness.Step();
        CloseMenuPopups();
        const std::string tag = "_" + std::to_string(language);
        Shots("halloween_menu" + tag);
        mode->menuButton->Click();
        harness.Step();
        ExpectLabelsFit(mode->panelNoticeHalloween);
        Shots("halloween_notice" + tag);
        mode->playButton->Click();
        harness.StepSeconds(12);
        ExpectLabelsFit(mode->panelHalloween);
        Shots("halloween_match" + tag);
        mode->PressedPauseHalloween();
        harness.Step();
        ExpectLabelsFit(mode->panelPauseHalloween);
        mode->PressedResumePauseHalloween();
        // With the 12 seconds already played this makes 62, past the one-minute clock; the pause
        // between them does not count.
        harness.StepSeconds(50);
        ASSERT_TRUE(Shown(mode->panelEndHalloween));
        ExpectLabelsFit(mode->panelEndHalloween);
        Shots("halloween_end" + tag);
        Press(mode->panelEndHalloween, "homeButton");
        harness.Step();
    }
}

TEST(HalloweenTotals, RedBelowTheCapGreenAtIt) {
    EXPECT_EQ(ModeHalloweenManager::TotalText(998, 1000),
              "<color=red>998</color>/<color=green>1000</color>");
    EXPECT_EQ(ModeHalloweenManager::TotalText(1000, 1000),
              "<color=green>1000</color>/<color=green>1000</color>");
    EXPECT_EQ(ModeHalloweenManager::TotalText(9, 10), "<color=red>9</color>/<color=green>10</color>");
}

TEST_F(HalloweenMatchTest, ABonusGiftCountsACoinIntoTheDayUntilTheCap) {
    StartFromMenu();
    for (int start : {5, 999, 1000}) {
        SCOPED_TRACE(start);
        // No step runs between setting the total and reading it back, so only this one gift can
        // change it: 5 becomes 6, 999 becomes 1000, and 1000 stays.
        PlayerPrefs::SetInt(SaveKeys::Goldhalloween, start);
        Node* n = ObjectPool::Spawn(mode->gifts[0], mode->poolGift.Get(), Vec3(5, 0, 0));
        GiftNoel* g = n->GetComponent<GiftNoel>();
        ASSERT_EQ(g->typeGift, TypeGift::Bonus);
        g->targetY = 10;
        g->OnStart();
        g->OnGiftExplosion();
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Goldhalloween), std::min(start + 1, 1000));
    }
}

}  // namespace
}  // namespace kelvo::test
