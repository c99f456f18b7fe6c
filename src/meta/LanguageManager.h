#pragma once
// LanguageManager: writes the texts of the current language (GameController.language) into the
// fixed labels of every panel, and keeps a few words at hand for texts composed at run time
// ("LEVEL 12", "Player 1 WIN"). Labels are optional: a panel not in the scene is skipped.
#include <memory>
#include <string>

#include "meta/ContentLanguage.h"
#include "platform/Component.h"
#include "platform/Handle.h"

namespace kelvo {

class Text;

class LanguageManager : public Component {
public:
    /// The single instance, set by the first one that wakes.
    static inline LanguageManager* instance = nullptr;

    /// The language table; loaded from content/settings/languages.json when content names none.
    std::shared_ptr<const ScriptableObjectLanguage> dataLanguage;

    // Cached words of the current language, for texts other panels compose.
    std::string level, best, score, player, win, draw, left, right, visitUs;

    // Main menu.
    Handle<Text> modeCampain, mode2Player, modeSurvival, modeOnline;
    Handle<Text> outfitMain, bowStoreMain, blackListMain;
    // Tutorial and revive.
    Handle<Text> howToPlay, killHim, continueTitle, continueBtn, noThankBtn, time, nextLevel;
    // Win screen.
    Handle<Text> menuEndWin, bestScoreEndWin, crushYourEnemyTotally;
    // Two-player result.
    Handle<Text> headShot1EndPvP, headShot2EndPvP, score1EndPvP, score2EndPvP;
    Handle<Text> player1EndPvP, player2EndPvP, shareEndPvp, replayEndPvP, menuEndPvp;
    // Lose screen.
    Handle<Text> replayEndLose, menuEndLose, bestScoreEndLose, shareEndLose;
    // Black list.
    Handle<Text> getAReward, spinAgain, titleCompletBlackList;
    // Daily bonus.
    Handle<Text> dailyReward, comeBackDailyToGiftBetterReward;
    Handle<Text> day1, day2, day3, day4, day5, ok;
    // Settings.
    Handle<Text> setting, sound, music, control, language;
    Handle<Text> onSound, onMusic, offSound, offMusic;
    // Stores.
    Handle<Text> equip, noThank, unLockRandom, bowStoreBowStorePanel, outfitOutFitPanel;
    // The heal-item lesson's card: its title and its two pages.
    Handle<Text> healItemTitle, tapToHeal, hurtTapToHeal;
    // Survival: the strip's title, back button and search caption, the gift phase's call, and
    // the pause panel's title and buttons.
    Handle<Text> titleSurvival, backSurvival, searchSurvival, shootTheGifts;
    Handle<Text> titlePauseSurvival, resumePauseSurvival, menuPauseSurvival;

    void Awake() override;
    void OnDestroy() override;

    /// Applies the current language to the cached words, then to every label.
    void SetLanguageTxt();

    /// The current language's texts (English while the saved index is out of range).
    const ContentLanguage& Current() const;
    /// The current language index, clamped to the table (0 when the saved one is damaged).
    int CurrentIndex() const;

    /// Upper case of UTF-8 text by the rules of the game's languages, independent of the C
    /// library's locale: ASCII, Latin-1 and Latin Extended-A letters, and Cyrillic (ё -> Ё).
    /// ß stays ß (one letter for one, so lengths and layouts stay put); other characters and
    /// broken UTF-8 bytes pass unchanged.
    static std::string UpperCase(const std::string& utf8);
};

}  // namespace kelvo
