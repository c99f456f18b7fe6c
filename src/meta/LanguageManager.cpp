/*
 * Turns the saved language number into a set of texts and pushes them into the labels that content
 * has bound. The table comes from the file content names, or from the default one when Awake or
 * SetLanguageTxt finds none loaded. CurrentIndex reads the saved number afresh on each call and
 * Current builds on it, so code that asks them follows a change at once. The bound labels and the
 * cached words hold copies and follow when SetLanguageTxt runs next.
 */
#include "meta/LanguageManager.h"

#include <string>

#include "game/GameController.h"
#include "game/SaveKeys.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Content.h"
#include "platform/content/FieldReader.h"
#include "platform/ui/HandleViews.h"
#include "platform/ui/Text.h"

namespace kelvo {

namespace {

// Label fields in the order SetLanguageTxt writes them, by the names content gives them.
struct LabelRef {
    const char* name;
    // A pointer to member, not to a label: it says which handle of a manager to fill, and needs an
    // object to be applied to, as ReadLanguageManager does with c.*l.label.
    Handle<Text> LanguageManager::*label;
};

// This table only binds labels to content. A new label needs an entry here, or its handle is not
// filled from content, and also a Write in SetLanguageTxt, or it keeps the words it was made with.
constexpr LabelRef kLabels[] = {
    {"modeCampain", &LanguageManager::modeCampain},
    {"mode2Player", &LanguageManager::mode2Player},
    {"modeSurvival", &LanguageManager::modeSurvival},
    {"modeOnline", &LanguageManager::modeOnline},
    {"outfitMain", &LanguageManager::outfitMain},
    {"bowStoreMain", &LanguageManager::bowStoreMain},
    {"blackListMain", &LanguageManager::blackListMain},
    {"howToPlay", &LanguageManager::howToPlay},
    {"killHim", &LanguageManager::killHim},
    {"continueTitle", &LanguageManager::continueTitle},
    {"continueBtn", &LanguageManager::continueBtn},
    {"noThankBtn", &LanguageManager::noThankBtn},
    {"time", &LanguageManager::time},
    {"nextLevel", &LanguageManager::nextLevel},
    {"menuEndWin", &LanguageManager::menuEndWin},
    {"bestScoreEndWin", &LanguageManager::bestScoreEndWin},
    {"crushYourEnemyTotally", &LanguageManager::crushYourEnemyTotally},
    {"headShot1EndPvP", &LanguageManager::headShot1EndPvP},
    {"headShot2EndPvP", &LanguageManager::headShot2EndPvP},
    {"score1EndPvP", &LanguageManager::score1EndPvP},
    {"score2EndPvP", &LanguageManager::score2EndPvP},
    {"player1EndPvP", &LanguageManager::player1EndPvP},
    {"player2EndPvP", &LanguageManager::player2EndPvP},
    {"shareEndPvp", &LanguageManager::shareEndPvp},
    {"replayEndPvP", &LanguageManager::replayEndPvP},
    {"menuEndPvp", &LanguageManager::menuEndPvp},
    {"replayEndLose", &LanguageManager::replayEndLose},
    {"menuEndLose", &LanguageManager::menuEndLose},
    {"bestScoreEndLose", &LanguageManager::bestScoreEndLose},
    {"shareEndLose", &LanguageManager::shareEndLose},
    {"getAReward", &LanguageManager::getAReward},
    {"spinAgain", &LanguageManager::spinAgain},
    {"titleCompletBlackList", &LanguageManager::titleCompletBlackList},
    {"dailyReward", &LanguageManager::dailyReward},
    {"comeBackDailyToGiftBetterReward", &LanguageManager::comeBackDailyToGiftBetterReward},
    {"day1", &LanguageManager::day1},
    {"day2", &LanguageManager::day2},
    {"day3", &LanguageManager::day3},
    {"day4", &LanguageManager::day4},
    {"day5", &LanguageManager::day5},
    {"ok", &LanguageManager::ok},
    {"setting", &LanguageManager::setting},
    {"sound", &LanguageManager::sound},
    {"music", &LanguageManager::music},
    {"control", &LanguageManager::control},
    {"language", &LanguageManager::language},
    {"onSound", &LanguageManager::onSound},
    {"onMusic", &LanguageManager::onMusic},
    {"offSound", &LanguageManager::offSound},
    {"offMusic", &LanguageManager::offMusic},
    {"equip", &LanguageManager::equip},
    {"noThank", &LanguageManager::noThank},
    {"unLockRandom", &LanguageManager::unLockRandom},
    {"bowStoreBowStorePanel", &LanguageManager::bowStoreBowStorePanel},
    {"outfitOutFitPanel", &LanguageManager::outfitOutFitPanel},
    {"healItemTitle", &LanguageManager::healItemTitle},
    {"tapToHeal", &LanguageManager::tapToHeal},
    {"hurtTapToHeal", &LanguageManager::hurtTapToHeal},
    {"titleSurvival", &LanguageManager::titleSurvival},
    {"backSurvival", &LanguageManager::backSurvival},
    {"searchSurvival", &LanguageManager::searchSurvival},
    {"shootTheGifts", &LanguageManager::shootTheGifts},
    {"titlePauseSurvival", &LanguageManager::titlePauseSurvival},
    {"resumePauseSurvival", &LanguageManager::resumePauseSurvival},
    {"menuPauseSurvival", &LanguageManager::menuPauseSurvival},
};

// Content names the table by its content file; the file is read when the scene is built, and a
// missing or damaged one leaves the game in English rather than failing the scene.
void ReadLanguageManager(FieldReader& r, LanguageManager& c) {
    std::string table;
    r.Field("dataLanguage", table);
    // When content names no table, dataLanguage stays null, which is the sign for Awake to load
    // the default one.
    if (!table.empty()) {
        std::string clean, error;
        // The path is normalized in both kinds of pass, so a bad one is reported while content is
        // only being checked; the table itself is loaded only when the component is really built.
        if (!Content::Normalize(table, clean, error))
            r.Fail("dataLanguage", error);
        else if (!r.Checking())
            c.dataLanguage = LoadLanguageTable(clean);
    }
    for (const LabelRef& l : kLabels) r.Ref(l.name, c.*l.label);
}

KELVO_REGISTER_COMPONENT(LanguageManager, "LanguageManager", ReadLanguageManager);

// The running game's own value wins over the stored one, so a language just picked counts before
// it is saved. The stored number is the fallback while no GameController exists. Neither is
// checked here: the result may lie outside the table.
int SavedLanguage() {
    return GameController::instance ? GameController::instance->language
                                    : PlayerPrefs::GetInt(SaveKeys::Language);
}

}  // namespace

void LanguageManager::Awake() {
    if (!ClaimSingleInstance(this)) return;
    // Loads the default table only if reading the content left none, so a table named by content
    // is not replaced.
    if (!dataLanguage) dataLanguage = LoadLanguageTable();
}

void LanguageManager::OnDestroy() {
    ReleaseSingleInstance(this);
}

// Accepts 0 up to count - 1 and turns everything else into 0. With 5 languages a saved 4 stays 4,
// while 5 or -1 gives 0. Without a table, or with an empty one, count is 0 and the answer is 0
// too, so callers must not index the list before checking that it has entries.
int LanguageManager::CurrentIndex() const {
    const int index = SavedLanguage();
    const int count = dataLanguage ? int(dataLanguage->listLanguages.size()) : 0;
    return index >= 0 && index < count ? index : 0;
}

const ContentLanguage& LanguageManager::Current() const {
    // This check must come before the indexing below, because CurrentIndex answers 0 even for an
    // empty list.
    if (!dataLanguage || dataLanguage->listLanguages.empty()) return BuiltInEnglish();
    return dataLanguage->listLanguages[size_t(CurrentIndex())].contentLanguages;
}

// Can be called again after each change of language: it repairs the saved number first, then
// refreshes the cached words, then the labels.
void LanguageManager::SetLanguageTxt() {
    // Another component may call this before Awake has run, so the table is loaded here as well.
    if (!dataLanguage) dataLanguage = LoadLanguageTable();
    const int saved = SavedLanguage();
    // The two differ only when CurrentIndex had to replace an out-of-range number: with 5
    // languages, a saved 7 compares with 0 and is repaired, while a saved 3 compares with 3 and is
    // left alone.
    if (saved != CurrentIndex()) {
        // A damaged save: show English and store it, so the settings arrows move from a real
        // language again.
        Log::Error("the saved language ", saved, " is not one of the ",
                   dataLanguage->listLanguages.size(), " languages; showing English");
        // Both places are reset because SavedLanguage prefers the controller: changing the stored
        // number alone would leave the bad one in force for as long as the controller lives.
        if (GameController::instance) GameController::instance->language = 0;
        PlayerPrefs::SetInt(SaveKeys::Language, 0);
    }
    const ContentLanguage& t = Current();

    // The cached words, for texts other panels put together.
    level = t.level;
    best = t.best;
    score = t.score;
    player = t.player;
    win = t.win;
    draw = t.draw;
    left = t.left;
    right = t.right;
    visitUs = t.visitUs;

    // Main menu.
    Write(modeCampain, t.modeCampain);
    Write(mode2Player, t.mode2Player);
    Write(modeSurvival, t.modeSurvival);
    Write(modeOnline, t.modeOnline);
    Write(outfitMain, t.outfit);
    Write(bowStoreMain, t.bowStore);
    Write(blackListMain, t.blackList);

    // Tutorial and revive.
    Write(howToPlay, t.howToPlay);
    Write(killHim, t.killHim);
    // The question mark is added here, so the table's word must come without one.
    Write(continueTitle, t.continueTxt + "?");
    Write(continueBtn, t.watchTxt);
    Write(noThankBtn, t.noThank);
    Write(time, t.time);
    Write(nextLevel, t.nextLevel);

    // Win screen.
    const std::string bestScore = UpperCase(t.best) + " " + t.score;
    Write(menuEndWin, t.menu);
    // The same composed line serves the win and the lose screen. Only the first word is raised:
    // "Best" and "Score" become "BEST Score".
    Write(bestScoreEndWin, bestScore);
    Write(crushYourEnemyTotally, t.crushYourEnemyTotally);

    // Two-player result.
    Write(headShot1EndPvP, t.headShot);
    Write(headShot2EndPvP, t.headShot);
    Write(score1EndPvP, t.score);
    Write(score2EndPvP, t.score);
    // The player's number is joined on after a space in every language, so the table holds just
    // the word: "Player" gives "Player 1" and "Player 2".
    Write(player1EndPvP, t.player + " 1");
    Write(player2EndPvP, t.player + " 2");
    Write(shareEndPvp, t.share);
    Write(replayEndPvP, t.replay);
    Write(menuEndPvp, t.menu);

    // Lose screen.
    Write(replayEndLose, t.replay);
    Write(menuEndLose, t.menu);
    Write(bestScoreEndLose, bestScore);
    Write(shareEndLose, t.share);

    // Black list.
    Write(getAReward, t.getAReward);
    Write(spinAgain, t.spinAgain);
    Write(titleCompletBlackList, t.completeBlackList);

    // Daily bonus.
    Write(dailyReward, t.dailyReward);
    Write(comeBackDailyToGiftBetterReward, t.comeBackDailyToGiftBetterReward);
    Write(day1, t.day1);
    Write(day2, t.day2);
    Write(day3, t.day3);
    Write(day4, t.day4);
    Write(day5, t.day5);
    Write(ok, t.ok);

    // Settings.
    Write(setting, t.setting);
    Write(sound, t.sound);
    Write(music, t.music);
    Write(control, t.control);
    Write(language, t.language);
    Write(onSound, t.on);
    Write(onMusic, t.on);
    Write(offSound, t.off);
    Write(offMusic, UpperCase(t.off));

    // Stores.
    Write(equip, t.equip);
    Write(noThank, t.noThank);
    Write(unLockRandom, t.unLockRandom);
    Write(bowStoreBowStorePanel, t.bowStore);
    // The store panels reuse the main menu's two words, so a changed translation shows in both
    // places.
    Write(outfitOutFitPanel, t.outfit);
    // The heal-item lesson's card.
    Write(healItemTitle, t.healItem);
    Write(tapToHeal, t.tapToHeal);
    Write(hurtTapToHeal, t.hurtTapToHeal);

    // Survival.
    Write(titleSurvival, UpperCase(t.modeSurvival));
    Write(backSurvival, t.back);
    Write(searchSurvival, t.searchOpponent);
    Write(shootTheGifts, t.shootTheGifts);
    Write(titlePauseSurvival, t.paused);
    Write(resumePauseSurvival, t.resume);
    Write(menuPauseSurvival, t.menu);
}

}  // namespace kelvo
