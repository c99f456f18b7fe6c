#pragma once
// The texts of one language, and the table of every language the game speaks. The table is
// hand-written content (content/settings/languages.json); a field a language leaves out falls
// back to the English text so no label ever shows empty.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace kelvo {

enum class TypeLanguage { English = 0, Russian = 1, German = 2 };

/// Number of languages the game ships; the saved language index runs 0 .. kLanguageCount - 1.
inline constexpr int kLanguageCount = 3;

/// One string per text of the game in one language.
struct ContentLanguage {
    // Settings panel.
    std::string sound, music, control, language, setting;
    std::string on, off;
    std::string left, right;
    std::string visitUs;
    // Captions of numbers and results.
    std::string level, best, score;
    std::string player, win, draw;
    std::string headShot;
    // Main menu.
    std::string modeCampain, mode2Player, modeSurvival, modeOnline;
    std::string outfit, bowStore, blackList;
    // Result screens.
    std::string share, replay, menu;
    // Tutorial.
    std::string howToPlay, killHim;
    // Revive offer.
    std::string continueTxt, watchTxt, noThank;
    // Match and win screen.
    std::string time, nextLevel, crushYourEnemyTotally;
    // Black-list completion.
    std::string getAReward, spinAgain, completeBlackList;
    // Daily bonus.
    std::string dailyReward, comeBackDailyToGiftBetterReward;
    std::string day1, day2, day3, day4, day5, ok;
    // Outfit and reward panels.
    std::string equip, unLockRandom;
    // Kept in the table for panels that do not read them yet.
    std::string claim, beatMeIfYouCan, archer, list, titleMission, contentMission, dailyMission,
        scoreMission, typeLanguage, notiNewOutfit;

    // Texts of our own menus beyond the captions above.
    /// The notice popup of a menu button whose panel is not open to players yet.
    std::string comingSoon;
    /// The rate panel: its title and its two buttons.
    std::string rateTitle, rateNow, later;
    /// The free gift button of the main menu: once its timer has run out, and while it runs.
    std::string freeGift, nextGift;
    /// Settings: the links to the terms of service and the privacy policy.
    std::string termsOfService, privacyPolicy;
    /// Titles of the win and lose panels, and the flawless-win caption.
    std::string victory, defeat, flawless;
    /// The boss banner of the match HUD.
    std::string boss;
    /// The heal-item lesson of the first match: its title, its first card and the card shown
    /// once the player is hurt.
    std::string healItem, tapToHeal, hurtTapToHeal;
    /// The leaderboard button.
    std::string leaderboard;
    /// The stores: the top-level label, the upgrade button, stat captions, back button, the
    /// new weapon and upgrade panels, the info texts and the special rows' captions.
    std::string storeComingSoon, upgrade, damage, health, range, back, newWeapon, damageAdded,
        bowUpgraded, pieces, lockedBowInfo, ownedBowInfo, lockedOutfitInfo, bonusBow, seasonalBow,
        missionBow;
    /// Outfit missions: "{0}" is the target, "{a|b}" (or "{a|b|c}" with the three Russian
    /// number forms) the noun agreeing with it.
    std::string missionDays, missionArrows, missionHeadshots, missionEnemies, missionBosses,
        missionCoins;
    /// The black list's wheel, the video bonus, the one-time gifts and the missions.
    std::string survivalComplete, bowSuffix, lockIronVideo, lockBronzeVideo, lockSilverVideo, lockGoldVideo, spin, refresh, free, trade, tradeYes, keep, videoBonus, watchVideoBonus, newBow, recompenseTitle, recompenseText, noelTitle, noelText, weeklyPrize, weeklyPrizeInfo, missionDay, missions;
    /// Survival: the strip's search caption, the gift phase's call, the pause panel's title
    /// and its resume button.
    std::string searchOpponent, shootTheGifts, paused, resume;
    /// The Halloween mode: the menu button, the notice (its text and the day's caps), the
    /// match HUD's caption, the end panel's captions.
    std::string modeHalloween, halloweenNotice, halloweenGoldCap, halloweenHealCap,
        halloweenShieldCap, play, halloweenShoot, collectedToday, coins, heal, shield;
};

/// One language of the table.
struct Language {
    TypeLanguage typeLanguage = TypeLanguage::English;
    ContentLanguage contentLanguages;
};

/// The language table: entry i is the language of index i (0 English, 1 Russian, 2 German).
struct ScriptableObjectLanguage {
    std::vector<Language> listLanguages;
};

/// The game's own English texts, used for fields a language leaves out and when the table is
/// missing or damaged.
/// The text of `language` whose table name is `name`; null when the table has no such text.
const std::string* WordOf(const ContentLanguage& language, const std::string& name);
const ContentLanguage& BuiltInEnglish();

/// The text field `name` of a record (for tools and tests that walk every field); nullptr for a
/// name the record does not have.
const std::string* FindLanguageField(const ContentLanguage& content, const std::string& name);
/// Every text field's name, in the record's order.
const std::vector<std::string>& LanguageFieldNames();

/// Reads a table from parsed JSON ({"listLanguages": [{"typeLanguage": "English",
/// "contentLanguages": {...}}, ...]}). Each field a language leaves out (or gives a non-text
/// value) is logged with Log::Error naming the language and the field, and takes the English
/// text; a table with fewer than three languages is filled up with English; a document that is
/// not a table gives the built-in English. `source` names the file in the log. Never fails.
ScriptableObjectLanguage ReadLanguageTable(const nlohmann::json& doc, const std::string& source);

/// Content name of the game's language table.
inline constexpr char kLanguageTableFile[] = "settings/languages.json";

/// Loads a language table from the content folder, cached by name until content reloads. A
/// missing or unreadable file is logged and gives the built-in English.
std::shared_ptr<const ScriptableObjectLanguage> LoadLanguageTable(
    const std::string& name = kLanguageTableFile);

}  // namespace kelvo
