// The gold gift panel: a reward is announced on its label and credited once, when the panel's
// animation ends; the label is the only carrier of the amount.
#include <nlohmann/json.hpp>

#include "UiRig.h"
#include "game/SaveKeys.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/content/Template.h"

namespace kelvo::test {
namespace {

// Opens the gift panel with OnStartEffectGoldGiftPanel() and steps time past the end of its
// animation, where the amount is read back from the label and goes to the coin counter. Length()
// asks the animation itself, so the waits follow a change of its duration. Other tests reach the
// payment through a queued reward, an early close, a scene teardown and the panel's own template.
class GoldGiftPanelTest : public UiTest {
protected:
    // Seconds from the panel opening to its amount being credited.
    float Length() const { return giftAnimation->Length(); }
};

TEST_F(GoldGiftPanelTest, CreditsTheAnnouncedAmountOnceWhenItsAnimationEnds) {
    ui->OnStartEffectGoldGiftPanel(1000);
    EXPECT_EQ(giftLabel->text, "+1000");
    EXPECT_TRUE(giftPanel->ActiveSelf());
    EXPECT_TRUE(giftSparkles->IsPlaying());
    EXPECT_EQ(effects->clip, sound->openBox);
    EXPECT_TRUE(effects->IsPlaying());

    // The two waits stop 0.1 s before the end and 0.1 s after it, which ties the credit to that
    // moment.
    harness.StepSeconds(Length() - 0.1f);
    EXPECT_EQ(gc->gold, 0) << "nothing before the animation ends";
    EXPECT_FALSE(PlayerPrefs::HasKey(SaveKeys::MaxGold));
    EXPECT_FALSE(counterSparkles->IsPlaying());

    harness.StepSeconds(0.2f);
    EXPECT_EQ(gc->gold, 1000);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Gold), 1000);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::MaxGold), 1000);
    EXPECT_FALSE(giftPanel->ActiveSelf());
    EXPECT_TRUE(counterSparkles->IsPlaying());

    harness.StepSeconds(3);
    EXPECT_EQ(gc->gold, 1000) << "credited exactly once";
    EXPECT_EQ(goldLabel->text, "1000") << "through the coin counter";
}

TEST_F(GoldGiftPanelTest, ItCreditsWhatTheLabelSaysAtTheEnd) {
    ui->OnStartEffectGoldGiftPanel(1000);
    harness.StepSeconds(0.5f);
    // The label is overwritten in mid-animation; a credit of 70 and not 1000 shows that no other
    // copy of the amount is used.
    giftLabel->text = "+70";
    harness.StepSeconds(Length());
    EXPECT_EQ(gc->gold, 70);
}

TEST_F(GoldGiftPanelTest, ARewardDuringAnAnnouncementIsAnnouncedNext) {
    ui->OnStartEffectGoldGiftPanel(50);
    harness.StepSeconds(0.5f);
    ui->OnStartEffectGoldGiftPanel(20);
    EXPECT_EQ(giftLabel->text, "+50") << "the first announcement keeps its amount";
    EXPECT_EQ(ui->PendingGoldGifts(), 1);

    // Half a second has already passed, so this wait ends 0.1 s after the first announcement, when
    // the queued one has just opened. A full Length() from here therefore passes the second end
    // too.
    harness.StepSeconds(Length() - 0.5f + 0.1f);
    EXPECT_EQ(gc->gold, 50);
    EXPECT_TRUE(giftPanel->ActiveSelf());
    EXPECT_EQ(giftLabel->text, "+20");
    harness.StepSeconds(Length());
    EXPECT_EQ(gc->gold, 70);
    EXPECT_FALSE(giftPanel->ActiveSelf());
    harness.StepSeconds(Length());
    EXPECT_EQ(gc->gold, 70);
}

TEST_F(GoldGiftPanelTest, APanelClosedBeforeItsEndStillPaysOnce) {
    ui->OnStartEffectGoldGiftPanel(30);
    harness.StepSeconds(0.5f);
    // Hiding the panel pays within the call, before a frame is stepped; the wait afterwards shows
    // that the animation's end does not pay again.
    giftPanel->SetActive(false);
    EXPECT_EQ(gc->gold, 30);
    harness.StepSeconds(Length());
    EXPECT_EQ(gc->gold, 30);
}

TEST_F(GoldGiftPanelTest, RewardsShownOrWaitingWhenTheSceneGoesAreKept) {
    ui->OnStartEffectGoldGiftPanel(50);
    ui->OnStartEffectGoldGiftPanel(20);
    harness.StepSeconds(0.5f);
    Engine::Reset();  // the scene is torn down; the saved progress outlives it
    // The scene's objects are gone after the reset, so the result is read from PlayerPrefs: 50
    // shown plus 20 waiting.
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Gold), 70);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::MaxGold), 70);
}

TEST_F(GoldGiftPanelTest, ItPaysWhileTheGameIsPaused) {
    // Scaled time stands still at zero, so the panel can only pay and close if its animation runs
    // on unscaled time.
    Time::timeScale = 0;
    ui->OnStartEffectGoldGiftPanel(40);
    harness.StepSeconds(Length() + 0.1f);
    EXPECT_EQ(gc->gold, 40);
    EXPECT_FALSE(giftPanel->ActiveSelf());
}

TEST_F(GoldGiftPanelTest, ALabelWithoutAnAmountCreditsNothingAndTheLogSaysSo) {
    ui->OnStartEffectGoldGiftPanel(10);
    giftLabel->text = "+ten";
    Log::StartCapture();
    harness.StepSeconds(Length() + 0.1f);
    EXPECT_TRUE(Log::CapturedContains("shows no amount"));
    Log::StopCapture();
    EXPECT_EQ(gc->gold, 0);
    EXPECT_FALSE(giftPanel->ActiveSelf()) << "the panel still closes";
}

TEST(GoldGiftLabelTest, TheAmountIsEverythingAfterTheFirstCharacter) {
    struct Case {
        const char* label;
        bool ok;
        int amount;
    };
    // The first character is skipped unchecked, so "x25" gives 25. What follows must be a complete
    // number that fits an int: a missing digit, a trailing letter, a leading space or an oversized
    // value is refused.
    for (const Case& c : {Case{"+1000", true, 1000}, Case{"+7", true, 7}, Case{"x25", true, 25},
                          Case{"", false, 0}, Case{"+", false, 0}, Case{"+12a", false, 0},
                          Case{"+ 5", false, 0}, Case{"+99999999999", false, 0}}) {
        int amount = 0;
        EXPECT_EQ(EndAnimation::ParseAmount(c.label, amount), c.ok) << c.label;
        if (c.ok) {
            EXPECT_EQ(amount, c.amount) << c.label;
        }
    }
}

TEST_F(GoldGiftPanelTest, ThePanelTemplateAnnouncesAndCredits) {
    TemplatePtr panel = Template::Load("templates/ui/gold_gift_panel");
    ASSERT_TRUE(panel->Ok()) << panel->Errors().front();
    Node* copy = panel->Instantiate(ui->canvas.Get());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->ActiveSelf()) << "hidden until a reward shows it";
    // These handles now point into the copy, so the announcement uses the template's own label,
    // sparkles and animation instead of the rig's.
    ui->EffectGoldGiftPanel = copy;
    ui->goldAddEffectGoldGift = copy->Find("box/amount")->GetComponent<Text>();
    ui->effectGoldGoldGift = copy->Find("sparkles")->GetComponent<ParticleSystem>();
    ui->OnStartEffectGoldGiftPanel(250);
    harness.StepSeconds(copy->GetComponent<GoldGiftAnimation>()->Length() + 0.1f);
    EXPECT_EQ(gc->gold, 250);
    EXPECT_FALSE(copy->ActiveSelf());
}

}  // namespace
}  // namespace kelvo::test
