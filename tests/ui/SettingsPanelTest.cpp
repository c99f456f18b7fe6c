// The settings panel: each toggle flips its saved key and what the panel shows, the language
// arrows cycle through the three languages both ways, and the two social pages pay their coins
// once each.
#include "MainMenuTestScene.h"

#include "game/SaveKeys.h"
#include "meta/SoundAndAudioManager.h"
#include "platform/audio/AudioSource.h"

namespace kelvo::test {
namespace {

// Works the settings panel by clicking its buttons, and after each click compares the live field
// on gc, the saved key and what the panel shows. Every test calls Load first, which sets the
// pointers that Open and the checks use, and then Open, which leaves the menu for the panel.
// Clicks build on one another within a test, so the expected values follow from the order of the
// steps.
class SettingsPanelTest : public MainMenuScene {
protected:
    // A failed assertion in here only leaves this helper; the calling test goes on.
    void Open() {
        Click(ui->settingButton);
        ASSERT_TRUE(Shown(ui->settingPanel));
        ASSERT_FALSE(Shown(ui->mainPanel));
    }
    // The setting's "on" look is shown exactly when the setting is 1.
    static bool ShowsOn(const std::vector<Handle<Node>>& pair) {
        // The order of the pair matters: the first node is the "on" look and the second the "off"
        // look.
        EXPECT_EQ(pair.size(), 2u);
        EXPECT_NE(Shown(pair[0]), Shown(pair[1])) << "exactly one look is shown";
        return Shown(pair[0]);
    }
};

TEST_F(SettingsPanelTest, SoundAndMusicTogglesFlipTheirKeyAndTheirLook) {
    Load();
    Open();
    struct Case {
        const char* key;
        Handle<Button>* button;
        // A pointer to member lets one loop read either setting from gc.
        int GameController::*field;
        std::vector<Handle<Node>>* looks;
    };
    // The music setting is saved under SaveKeys::Audio, so its key and its field have different
    // names.
    Case cases[] = {{SaveKeys::Sound, &ui->soundButtonSettingPanel, &GameController::sound,
                     &ui->soundSettingPanel},
                    {SaveKeys::Audio, &ui->musicButtonSettingPanel, &GameController::music,
                     &ui->musicSettingPanel}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_EQ(gc->*c.field, 1) << "a fresh save has both on";
        EXPECT_TRUE(ShowsOn(*c.looks));
        // Ends on 0, so both settings are off after the loop; the check of the music source below
        // relies on that.
        for (int expected : {0, 1, 0}) {
            Click(*c.button);
            EXPECT_EQ(gc->*c.field, expected);
            EXPECT_EQ(PlayerPrefs::GetInt(c.key), expected);
            EXPECT_EQ(ShowsOn(*c.looks), expected == 1);
        }
    }
    // The background music follows its setting at once: off, its source is disabled.
    ASSERT_NE(SoundAndAudioManager::instance, nullptr);
    ASSERT_TRUE(SoundAndAudioManager::instance->audioSourceBG);
    EXPECT_FALSE(SoundAndAudioManager::instance->audioSourceBG->Enabled());
}

TEST_F(SettingsPanelTest, ControlToggleFlipsTheSideAndItsLabel) {
    Load();
    Open();
    ASSERT_NE(lm, nullptr);
    // With nothing saved the side is 0, which is the left one. The label is compared with the
    // language manager's words, not with fixed text.
    EXPECT_EQ(TextOf(ui->controlTxtSettingPanel), lm->left);
    Click(ui->controlButtonSettingPanel);
    EXPECT_EQ(gc->control, 1);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Control), 1);
    EXPECT_EQ(TextOf(ui->controlTxtSettingPanel), lm->right);
    Click(ui->controlButtonSettingPanel);
    EXPECT_EQ(gc->control, 0);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Control), 0);
    EXPECT_EQ(TextOf(ui->controlTxtSettingPanel), lm->left);
}

TEST_F(SettingsPanelTest, LanguageArrowsCycleBothWaysAndRewriteTheCaptions) {
    Load();
    Open();
    ASSERT_NE(lm, nullptr);
    const char* names[] = {"ENG", "RUS", "GER"};
    struct Step {
        bool left;
        int language;
    };
    // Starting from language 0, the right arrow goes 1, 2 and wraps to 0; the left arrow wraps at
    // once to 2 and then comes down to 0.
    const Step steps[] = {{false, 1}, {false, 2}, {false, 0}, {true, 2}, {true, 1}, {true, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << (s.left ? "left to " : "right to ") << s.language);
        Click(s.left ? ui->languageLeftButtonSettingPanel : ui->languageRightButtonSettingPanel);
        EXPECT_EQ(gc->language, s.language);
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Language), s.language);
        EXPECT_EQ(TextOf(ui->languageTxtSettingPanel), names[s.language]);
        // Fetched again after each click, because the current words change with the language.
        const ContentLanguage& words = lm->Current();
        EXPECT_EQ(TextOf(ui->levelTxtMainPanel), words.level + " <color=yellow>1</color>");
        EXPECT_EQ(TextOf(ui->controlTxtSettingPanel), words.left);
        EXPECT_EQ(TextOf(ui->termsTxtSettingPanel), words.termsOfService);
        EXPECT_EQ(TextOf(lm->setting), words.setting);
    }
    // A damaged saved index still moves to a real language.
    gc->language = 7;
    Click(ui->languageRightButtonSettingPanel);
    // Index 7 lies outside 0 to 2. One step to the right makes 8, and 8 modulo 3 is 2.
    EXPECT_EQ(gc->language, 2);
}

TEST_F(SettingsPanelTest, EachSocialPagePaysItsCoinsOnce) {
    Load();
    Open();
    ASSERT_NE(lm, nullptr);
    struct Case {
        const char* key;
        Handle<Button>* button;
        Handle<Text>* label;
        Handle<Node>* reward;
    };
    Case cases[] = {
        {SaveKeys::isShareFb, &ui->fbButtonSettingPanel, &ui->fbTxtSettingPanel,
         &ui->fbImgSettingPanel},
        {SaveKeys::isShareIns, &ui->insButtonSettingPanel, &ui->insTxtSettingPanel,
         &ui->insImgSettingPanel},
    };
    // Runs across both pages, since they share one counter: it reads 1 after the first and 2 after
    // the second.
    int shares = 0;
    for (Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(Shown(*c.reward));
        const int gold = gc->gold;
        Click(*c.button);
        // The coins arrive only when the gift panel has finished, so the balance is read after it.
        FinishGoldGift();
        EXPECT_EQ(gc->gold, gold + UIManager::kCoinsForSocialPage);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), 1);
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::ShareGameNTime), ++shares);
        EXPECT_EQ(TextOf(*c.label), lm->visitUs);
        EXPECT_FALSE(Shown(*c.reward));

        Click(*c.button);
        // With no gift panel open the wait ends its loop at once but still runs one more second,
        // enough to notice a late payment.
        FinishGoldGift();
        EXPECT_EQ(gc->gold, gold + UIManager::kCoinsForSocialPage) << "the second visit is free";
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::ShareGameNTime), shares);
    }
    // Read again here, because both pages above have added coins.
    const int gold = gc->gold;
    Click(ui->ytButtonSettingPanel);
    FinishGoldGift();
    EXPECT_EQ(gc->gold, gold) << "the channel pays nothing";
}

TEST_F(SettingsPanelTest, BackReturnsToTheMenu) {
    Load();
    Open();
    Click(ui->backButtonSettingPanel);
    EXPECT_FALSE(Shown(ui->settingPanel));
    EXPECT_TRUE(Shown(ui->mainPanel));
}

}  // namespace
}  // namespace kelvo::test
