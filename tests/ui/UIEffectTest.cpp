// Press effects of buttons and the hooks that buttons and animation events call.
#include <functional>

#include "UiRig.h"
#include "combat/BowScript.h"
#include "combat/StickMan.h"
#include "combat/StickManAnimation.h"
#include "game/SaveKeys.h"
#include "ui/UIAnimator.h"
#include "ui/UIEffect.h"

namespace kelvo::test {
namespace {

// Calls the press effects and the event hooks directly, then checks the button's scale, the
// effects source, the panels and the tutorial state. UIEffectTest adds an effect and a button to
// the scene of UiTest, and Player puts a fighter into manager->player1, where the tutorial hooks
// find it. The fighter's DestroyGameObject is a coroutine that ends at once, so it leaves the node
// in place.
class TutorialFighter : public StickMan {
public:
    Routine DestroyGameObject() override { co_return; }
};

class UIEffectTest : public UiTest {
protected:
    UIEffect* effect = nullptr;
    Node* button = nullptr;

    // The base setup has to run first, because it creates the canvas that both nodes hang from.
    void SetUp() override {
        UiTest::SetUp();
        effect = Node::Create("UIEffect", ui->canvas.Get())->AddComponent<UIEffect>();
        button = Node::Create("button", ui->canvas.Get());
    }
    // A second call makes a new fighter the current player and leaves the earlier node under
    // characterTF.
    TutorialFighter* Player(float hp, float curHp) {
        Node* n = Node::Create("Player", manager->characterTF.Get());
        auto* player = n->AddComponent<TutorialFighter>();
        player->hp = hp;
        player->curHp = curHp;
        manager->player1 = player;
        return player;
    }
};

TEST_F(UIEffectTest, APressedButtonClicksAndShrinksAndSpringsBackWhenLetGo) {
    effect->EffectClickDownButton(&button->transform);
    EXPECT_EQ(button->transform.localScale, Vec3(0.9f, 0.9f, 1));
    EXPECT_EQ(effects->clip, sound->clickButton);
    EXPECT_TRUE(effects->IsPlaying());
    effect->EffectClickUpButton(&button->transform);
    EXPECT_EQ(button->transform.localScale, Vec3(1, 1, 1));

    // The source is stopped first, otherwise the click from the first press could still count as
    // playing. With the setting at 0 the sound is gone but the button still shrinks.
    effects->Stop();
    gc->music = 0;
    effect->EffectClickDownButton(&button->transform);
    EXPECT_FALSE(effects->IsPlaying()) << "effect sounds off";
    EXPECT_EQ(button->transform.localScale, Vec3(0.9f, 0.9f, 1));
}

TEST_F(UIEffectTest, TheModeButtonsShrinkFlatAndSilently) {
    UIEffect* e = effect;
    const std::function<void(Transform*)> presses[] = {
        [e](Transform* t) { e->EffectClickDownModeCampain(t); },
        [e](Transform* t) { e->EffectClickDownMode2Player(t); },
        [e](Transform* t) { e->EffectClickDownModeSurvival(t); },
        [e](Transform* t) { e->EffectClickDownModeOnline(t); }};
    for (const auto& press : presses) {
        // The four hooks share one button, so without this reset the 0.9 left by one would let the
        // next pass without doing anything. Unlike an ordinary press, they also set the z scale to
        // 0.
        button->transform.localScale = {1, 1, 1};
        press(&button->transform);
        EXPECT_EQ(button->transform.localScale, Vec3(0.9f, 0.9f, 0));
        EXPECT_FALSE(effects->IsPlaying());
    }
}

TEST_F(UIEffectTest, ItsOwnSourceBecomesTheEffectsSource) {
    Node* n = Node::Create("WithSound", ui->canvas.Get());
    // The source is added before the UIEffect, so it is already on the node when the effect
    // starts. The step then lets the effect put it in place of the rig's source.
    AudioSource* own = n->AddComponent<AudioSource>();
    n->AddComponent<UIEffect>();
    harness.Step();
    EXPECT_EQ(sound->otherSource.Get(), own);
    EXPECT_NE(sound->otherSource.Get(), effects);
}

TEST_F(UIEffectTest, APanelClosesUnlessTheRewardWheelIsTurning) {
    Node* panel = Node::Create("panel", ui->canvas.Get());
    ui->isRandomGift = true;
    effect->SetDeactivePanel(panel);
    EXPECT_TRUE(panel->ActiveSelf());
    ui->isRandomGift = false;
    effect->SetDeactivePanel(panel);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(UIEffectTest, EndAnimationStopsItsOwnAnimation) {
    auto* animator = effect->node->AddComponent<UIAnimator>();
    effect->EndAnimation();
    EXPECT_FALSE(animator->Enabled());
}

TEST_F(UIEffectTest, TheFiringTutorialEndsForGoodAndHandsThePlayerBack) {
    auto* animator = effect->node->AddComponent<UIAnimator>();
    TutorialFighter* player = Player(10, 10);
    // The player is set up as if caught in the middle of a shot, with the click held, the pose at
    // Shooting and the hint flag at 1, so that each value has something to change from.
    player->isClick = true;
    auto* bow = Node::Create("Bow", player->node)->AddComponent<BowScript>();
    player->bow = bow;
    auto* breathing = player->node->AddComponent<StickManAnimation>();
    player->stickManAnimation = breathing;
    breathing->stateStickMan = StateStickMan::Shooting;
    gc->isSpawnSuperHintFire = 1;
    effect->EndTutorial();
    EXPECT_TRUE(animator->GetBool("End"));
    EXPECT_EQ(gc->isPlayTutorial, 1);
    // The end of the tutorial is kept both in the controller and in the saved progress, so it
    // outlasts this match.
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::IsPlayTutorial), 1);
    EXPECT_EQ(gc->isSpawnSuperHintFire, 0);
    EXPECT_FALSE(player->isClick);
    EXPECT_TRUE(bow->isInitial);
    EXPECT_EQ(breathing->stateStickMan, StateStickMan::Idle);
}

TEST_F(UIEffectTest, TheItemTutorialStepsOnByWhetherThePlayerIsHurt) {
    Node* card1 = Node::Create("tutorialItem1", ui->canvas.Get());
    Node* card2 = Node::Create("tutorialItem2", ui->canvas.Get());
    card2->SetActive(false);
    manager->tutorialItem1 = card1;
    manager->tutorialItem2 = card2;

    // Full health takes the one-second path: nothing at 0.9 s, autoExactly at 1 by 1.1 s, and the
    // first card stays.
    Player(10, 10);
    effect->OnEndTutorialItem();
    harness.StepSeconds(0.9f);
    EXPECT_EQ(manager->autoExactly, 0);
    harness.StepSeconds(0.2f);
    EXPECT_EQ(manager->autoExactly, 1) << "unhurt: the next enemy shot is steered to hit";
    EXPECT_TRUE(card1->ActiveSelf());

    // At 7 of 10 health the wait is two seconds, bracketed by 1.9 and 2.1 s, and the step goes to
    // 2 and swaps the cards.
    Player(10, 7);
    effect->OnEndTutorialItem();
    harness.StepSeconds(1.9f);
    EXPECT_EQ(manager->autoExactly, 1);
    harness.StepSeconds(0.2f);
    EXPECT_EQ(manager->autoExactly, 2);
    EXPECT_FALSE(card1->ActiveSelf());
    EXPECT_TRUE(card2->ActiveSelf()) << "hurt: the heal card";
}

}  // namespace
}  // namespace kelvo::test
