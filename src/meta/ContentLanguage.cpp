/*
 * Turns the language JSON into a table of records, with English wherever a text is missing or
 * unusable. One list ties each text's JSON name to its member and its English, and the built-in
 * record, the reader, the lookups and the list of names all walk it. LoadLanguageTable fetches and
 * caches a file, ReadLanguageTable goes through its entries, and ReadType and ReadContent handle
 * one entry each. Problems in the content are logged and replaced rather than returned, so a
 * caller gets a table with at least one entry per supported language.
 */
#include "meta/ContentLanguage.h"

#include <map>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/content/Content.h"

namespace kelvo {

namespace {

using json = nlohmann::json;

/// A text of the record, its field name in the table and the game's own English for it.
struct FieldInfo {
    // Compared exactly, case included, with the keys under "contentLanguages", so renaming it here
    // means renaming it in each language of the table.
    const char* name;
    std::string ContentLanguage::*member;
    // Copied into the built-in record, from which each language starts. A member of
    // ContentLanguage without a row in kFields would stay empty in all languages, so a new text
    // needs both.
    const char* english;
};

// The English here is the same as the table's: it shows when the table is missing or damaged,
// and for any text a translation leaves out.
const FieldInfo kFields[] = {
    // Settings. "sound" captions the background-music switch and "music" the effect sounds,
    // as the two saved settings do, so the words say what each switch does.
    {"sound", &ContentLanguage::sound, "Music"},
    {"music", &ContentLanguage::music, "Sound"},
    {"control", &ContentLanguage::control, "Control"},
    {"language", &ContentLanguage::language, "Language"},
    {"setting", &ContentLanguage::setting, "Settings"},
    {"on", &ContentLanguage::on, "ON"},
    {"off", &ContentLanguage::off, "OFF"},
    {"left", &ContentLanguage::left, "Left"},
    {"right", &ContentLanguage::right, "Right"},
    {"visitUs", &ContentLanguage::visitUs, "Visit us"},
    // Numbers and results.
    {"level", &ContentLanguage::level, "Level"},
    {"best", &ContentLanguage::best, "Best"},
    {"score", &ContentLanguage::score, "SCORE"},
    {"player", &ContentLanguage::player, "Player"},
    {"win", &ContentLanguage::win, "wins!"},
    {"draw", &ContentLanguage::draw, "Draw!"},
    {"headShot", &ContentLanguage::headShot, "Headshots"},
    // Main menu.
    {"modeCampain", &ContentLanguage::modeCampain, "Campaign"},
    {"mode2Player", &ContentLanguage::mode2Player, "2 Players"},
    {"modeSurvival", &ContentLanguage::modeSurvival, "Survival"},
    {"modeOnline", &ContentLanguage::modeOnline, "Online"},
    {"outfit", &ContentLanguage::outfit, "Outfits"},
    {"bowStore", &ContentLanguage::bowStore, "Bows"},
    {"blackList", &ContentLanguage::blackList, "Black List"},
    // Result screens.
    {"share", &ContentLanguage::share, "Share"},
    {"replay", &ContentLanguage::replay, "Replay"},
    {"menu", &ContentLanguage::menu, "Menu"},
    // Tutorial.
    {"howToPlay", &ContentLanguage::howToPlay, "Pull back, aim and let go!"},
    {"killHim", &ContentLanguage::killHim, "Kill him!"},
    // Revive offer.
    {"continueTxt", &ContentLanguage::continueTxt, "Continue"},
    {"watchTxt", &ContentLanguage::watchTxt, "Watch video"},
    {"noThank", &ContentLanguage::noThank, "No, thanks"},
    // Match and win screen.
    {"time", &ContentLanguage::time, "Time"},
    {"nextLevel", &ContentLanguage::nextLevel, "Next Level"},
    {"crushYourEnemyTotally", &ContentLanguage::crushYourEnemyTotally,
     "Crush your enemy completely!"},
    // Black-list completion.
    {"getAReward", &ContentLanguage::getAReward, "Get a reward"},
    {"spinAgain", &ContentLanguage::spinAgain, "Spin again"},
    {"completeBlackList", &ContentLanguage::completeBlackList, "Black List complete!"},
    // Daily bonus.
    {"dailyReward", &ContentLanguage::dailyReward, "Daily Reward"},
    {"comeBackDailyToGiftBetterReward", &ContentLanguage::comeBackDailyToGiftBetterReward,
     "Come back every day for better rewards!"},
    {"day1", &ContentLanguage::day1, "Day 1"},
    {"day2", &ContentLanguage::day2, "Day 2"},
    {"day3", &ContentLanguage::day3, "Day 3"},
    {"day4", &ContentLanguage::day4, "Day 4"},
    {"day5", &ContentLanguage::day5, "Day 5"},
    {"ok", &ContentLanguage::ok, "OK"},
    // Outfit and reward panels.
    {"equip", &ContentLanguage::equip, "Equip"},
    {"unLockRandom", &ContentLanguage::unLockRandom, "Unlock random"},
    // Texts kept for panels that do not read them yet.
    {"claim", &ContentLanguage::claim, "Claim"},
    {"beatMeIfYouCan", &ContentLanguage::beatMeIfYouCan, "Beat me if you can!"},
    {"archer", &ContentLanguage::archer, "Archer"},
    {"list", &ContentLanguage::list, "List"},
    {"titleMission", &ContentLanguage::titleMission, "Missions"},
    {"contentMission", &ContentLanguage::contentMission, "Complete missions to earn rewards"},
    {"dailyMission", &ContentLanguage::dailyMission, "Daily Missions"},
    {"scoreMission", &ContentLanguage::scoreMission, "Mission points"},
    {"typeLanguage", &ContentLanguage::typeLanguage, "English"},
    {"notiNewOutfit", &ContentLanguage::notiNewOutfit, "New outfit unlocked!"},
    // Our own menus.
    {"comingSoon", &ContentLanguage::comingSoon, "Coming soon!"},
    {"rateTitle", &ContentLanguage::rateTitle, "Rate us"},
    {"rateNow", &ContentLanguage::rateNow, "Rate now"},
    {"later", &ContentLanguage::later, "Later"},
    {"freeGift", &ContentLanguage::freeGift, "Free gift"},
    {"nextGift", &ContentLanguage::nextGift, "Next gift"},
    {"termsOfService", &ContentLanguage::termsOfService, "Terms of Service"},
    {"privacyPolicy", &ContentLanguage::privacyPolicy, "Privacy Policy"},
    {"victory", &ContentLanguage::victory, "Victory!"},
    {"defeat", &ContentLanguage::defeat, "Defeat"},
    {"flawless", &ContentLanguage::flawless, "Flawless!"},
    {"boss", &ContentLanguage::boss, "Boss"},
    {"healItem", &ContentLanguage::healItem, "HEAL ITEM"},
    {"tapToHeal", &ContentLanguage::tapToHeal, "Tap the red cross to heal!"},
    {"hurtTapToHeal", &ContentLanguage::hurtTapToHeal, "You're hurt: tap the red cross now!"},
    {"leaderboard", &ContentLanguage::leaderboard, "Leaderboard"},
    // The stores.
    {"storeComingSoon", &ContentLanguage::storeComingSoon, "COMING SOON"},
    {"upgrade", &ContentLanguage::upgrade, "UPGRADE"},
    {"damage", &ContentLanguage::damage, "Damage"},
    {"health", &ContentLanguage::health, "Health"},
    {"range", &ContentLanguage::range, "Arrows"},
    {"back", &ContentLanguage::back, "Back"},
    {"newWeapon", &ContentLanguage::newWeapon, "NEW BOW!"},
    {"damageAdded", &ContentLanguage::damageAdded, "Damage per arrow"},
    {"bowUpgraded", &ContentLanguage::bowUpgraded, "BOW UPGRADED!"},
    {"pieces", &ContentLanguage::pieces, "Pieces"},
    {"lockedBowInfo", &ContentLanguage::lockedBowInfo, "Win it with the random unlock"},
    {"ownedBowInfo", &ContentLanguage::ownedBowInfo, "Collect pieces to upgrade it"},
    {"lockedOutfitInfo", &ContentLanguage::lockedOutfitInfo, "Win it with the random unlock"},
    {"bonusBow", &ContentLanguage::bonusBow, "BONUS"},
    {"seasonalBow", &ContentLanguage::seasonalBow, "SEASON"},
    {"missionBow", &ContentLanguage::missionBow, "WEEKLY REWARD"},
    {"missionDays", &ContentLanguage::missionDays, "Play on {0} {day|days}"},
    {"missionArrows", &ContentLanguage::missionArrows, "Shoot {0} {arrow|arrows}"},
    {"missionHeadshots", &ContentLanguage::missionHeadshots, "Land {0} {headshot|headshots}"},
    {"missionEnemies", &ContentLanguage::missionEnemies, "Defeat {0} {enemy|enemies}"},
    {"missionBosses", &ContentLanguage::missionBosses, "Defeat {0} {boss|bosses}"},
    {"missionCoins", &ContentLanguage::missionCoins, "Earn {0} {coin|coins}"},
    // The black list's wheel, the video bonus, the one-time gifts and the missions.
    {"survivalComplete", &ContentLanguage::survivalComplete, "SURVIVAL COMPLETE"},
    {"bowSuffix", &ContentLanguage::bowSuffix, " bow"},
    {"lockIronVideo", &ContentLanguage::lockIronVideo, "Claim iron video to open"},
    {"lockBronzeVideo", &ContentLanguage::lockBronzeVideo, "Claim bronze video to open"},
    {"lockSilverVideo", &ContentLanguage::lockSilverVideo, "Claim silver video to open"},
    {"lockGoldVideo", &ContentLanguage::lockGoldVideo, "Claim gold video to open"},
    {"spin", &ContentLanguage::spin, "SPIN"},
    {"refresh", &ContentLanguage::refresh, "Refresh"},
    {"free", &ContentLanguage::free, "Free"},
    {"trade", &ContentLanguage::trade, "Trade your prize?"},
    {"tradeYes", &ContentLanguage::tradeYes, "Trade"},
    {"keep", &ContentLanguage::keep, "Keep"},
    {"videoBonus", &ContentLanguage::videoBonus, "VIDEO BONUS"},
    {"watchVideoBonus", &ContentLanguage::watchVideoBonus, "Watch"},
    {"newBow", &ContentLanguage::newBow, "NEW BOW!"},
    {"recompenseTitle", &ContentLanguage::recompenseTitle, "A GIFT FOR YOU"},
    {"recompenseText", &ContentLanguage::recompenseText, "Thank you for playing! Here is a gift for your progress."},
    {"noelTitle", &ContentLanguage::noelTitle, "MERRY CHRISTMAS!"},
    {"noelText", &ContentLanguage::noelText, "Your Christmas present is here!"},
    {"weeklyPrize", &ContentLanguage::weeklyPrize, "WEEKLY PRIZE"},
    {"weeklyPrizeInfo", &ContentLanguage::weeklyPrizeInfo, "1000 points: 5000 coins, 15 heals, 15 shields and the Champion Bow"},
    {"missionDay", &ContentLanguage::missionDay, "Day"},
    {"missions", &ContentLanguage::missions, "MISSIONS"},
    // Survival.
    {"searchOpponent", &ContentLanguage::searchOpponent, "Searching for an opponent..."},
    {"shootTheGifts", &ContentLanguage::shootTheGifts, "Shoot the gifts!"},
    {"paused", &ContentLanguage::paused, "PAUSED"},
    // The Halloween mode.
    {"modeHalloween", &ContentLanguage::modeHalloween, "Halloween"},
    {"halloweenNotice", &ContentLanguage::halloweenNotice,
     "Archers and the pumpkin boss come out at dusk. Shoot them and the gifts before the clock "
     "runs out!"},
    {"halloweenGoldCap", &ContentLanguage::halloweenGoldCap, "Up to 1000 coins a day"},
    {"halloweenHealCap", &ContentLanguage::halloweenHealCap, "Up to 10 heal items a day"},
    {"halloweenShieldCap", &ContentLanguage::halloweenShieldCap, "Up to 10 shields a day"},
    {"play", &ContentLanguage::play, "Play"},
    {"halloweenShoot", &ContentLanguage::halloweenShoot, "Shoot them all!"},
    {"collectedToday", &ContentLanguage::collectedToday, "Collected today"},
    {"coins", &ContentLanguage::coins, "Coins"},
    {"heal", &ContentLanguage::heal, "Heal"},
    {"shield", &ContentLanguage::shield, "Shield"},
    {"resume", &ContentLanguage::resume, "Resume"},
};

// Indexed by the value of TypeLanguage, so the order must follow the enum: German is 2 and stands
// at index 2. Raising kLanguageCount without adding a name would leave a null pointer at the end,
// which the comparisons and log texts below cannot take.
constexpr const char* kLanguageNames[kLanguageCount] = {"English", "Russian", "German"};

// Used for log texts. The list in the file may be longer than the game's languages, so an index
// outside the range gets a general word: index 1 gives "Russian", index 3 gives "language".
const char* NameOf(int index) {
    return index >= 0 && index < kLanguageCount ? kLanguageNames[index] : "language";
}

ContentLanguage MakeBuiltInEnglish() {
    ContentLanguage english;
    // The member pointer selects the string inside this record, so one loop fills all the texts
    // without naming them.
    for (const FieldInfo& f : kFields) english.*f.member = f.english;
    return english;
}

// Stands in for a whole table that could not be read. Each entry keeps its own type and only the
// texts are English, so a saved language index of 2 still finds an entry.
ScriptableObjectLanguage AllEnglish() {
    ScriptableObjectLanguage table;
    for (int i = 0; i < kLanguageCount; ++i)
        table.listLanguages.push_back({static_cast<TypeLanguage>(i), BuiltInEnglish()});
    return table;
}

// "English", "Russian", "German" or their index; anything else keeps the entry's own index.
TypeLanguage ReadType(const json& entry, int index, const std::string& source) {
    // The position gives the type unless the entry names one: entry 1 is Russian. From entry 3 on
    // the index has no enum value, so those fall back to 0, English.
    const TypeLanguage byIndex =
        static_cast<TypeLanguage>(index < kLanguageCount ? index : 0);
    auto it = entry.find("typeLanguage");
    // Leaving the type out is allowed and is not logged; only a value that matches nothing is
    // reported further down.
    if (it == entry.end()) return byIndex;
    // Both forms are tried for each language, so "German" and 2 give the same type. The name must
    // match exactly, and 2.0 is refused because the JSON library reads it as a floating-point
    // number.
    for (int i = 0; i < kLanguageCount; ++i)
        if ((it->is_string() && *it == kLanguageNames[i]) ||
            (it->is_number_integer() && it->get<int64_t>() == i))
            return static_cast<TypeLanguage>(i);
    Log::Error(Content::Where(source, Content::Pointer("/listLanguages", size_t(index)) +
                                          "/typeLanguage",
                              "expected \"English\", \"Russian\" or \"German\""));
    return byIndex;
}

ContentLanguage ReadContent(const json& entry, int index, const std::string& source) {
    // Starting from a full copy of the English means that the early return and each skipped field
    // below leave a usable text behind.
    ContentLanguage content = BuiltInEnglish();
    const std::string at = Content::Pointer("/listLanguages", size_t(index)) + "/contentLanguages";
    auto texts = entry.find("contentLanguages");
    // The end check has to come first, since an iterator at the end must not be dereferenced. One
    // line is logged for the whole language instead of one for each text.
    if (texts == entry.end() || !texts->is_object()) {
        Log::Error(Content::Where(source, at, std::string(NameOf(index)) +
                                                  " has no texts; it shows English"));
        return content;
    }
    // This pass goes from the game's fields to the table and so finds the texts that the language
    // lacks.
    for (const FieldInfo& f : kFields) {
        auto it = texts->find(f.name);
        // Being a string is the only condition, so an empty text in the table is taken as it is
        // and replaces the English.
        if (it != texts->end() && it->is_string()) {
            content.*f.member = it->get<std::string>();
            continue;
        }
        // Nothing is assigned here because the record already holds the English. Each field gets
        // its own line, so a language lacking three texts logs three.
        Log::Error(Content::Where(
            source, at,
            std::string(NameOf(index)) + " " +
                (it == texts->end() ? "has no text " : "has a non-text value for ") + "\"" +
                f.name + "\"; it shows the English \"" + f.english + "\""));
    }
    // This pass goes the other way, from the table to the game, and reports keys that match no
    // field; their values are not used. A misspelt "setings" is therefore logged twice: above as a
    // missing "setting" and here as an unknown key.
    for (auto it = texts->begin(); it != texts->end(); ++it)
        if (!FindLanguageField(content, it.key()))
            Log::Error(Content::Where(source, Content::Pointer(at, it.key()),
                                      "no such text in the game; misspelt?"));
    return content;
}

}  // namespace

// Searches the field list from the top for an exact match. The pointer leads into the record
// passed in, so it must not be used after that record is gone; a caller holding a table has to
// keep the table alive too.
const std::string* WordOf(const ContentLanguage& language, const std::string& name) {
    for (const FieldInfo& f : kFields)
        if (name == f.name) return &(language.*f.member);
    return nullptr;
}

// The record is built on the first call and kept until the program ends, so the reference can be
// held. Callers that change texts, such as ReadContent, work on a copy.
const ContentLanguage& BuiltInEnglish() {
    static const ContentLanguage english = MakeBuiltInEnglish();
    return english;
}

// Gives a pointer into `content`, valid as long as that record lives. ReadContent uses it only to
// learn whether a key is known, where null means that it is not.
const std::string* FindLanguageField(const ContentLanguage& content, const std::string& name) {
    for (const FieldInfo& f : kFields)
        if (name == f.name) return &(content.*f.member);
    return nullptr;
}

const std::vector<std::string>& LanguageFieldNames() {
    // The lambda runs once, on the first call, which lets the vector be filled in a loop and still
    // be const. The names come in the order of kFields, and later calls return the same vector.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const FieldInfo& f : kFields) out.emplace_back(f.name);
        return out;
    }();
    return names;
}

// The result has at least kLanguageCount entries whatever the document holds, so a valid language
// index can be used without checking the size. Entries beyond that number are read and kept as
// well.
ScriptableObjectLanguage ReadLanguageTable(const json& doc, const std::string& source) {
    // Stays null both when the document is not an object and when it has no such key, so the
    // single test below covers these cases together with a value that is not an array.
    const json* list = nullptr;
    if (doc.is_object())
        if (auto it = doc.find("listLanguages"); it != doc.end()) list = &*it;
    if (!list || !list->is_array()) {
        Log::Error(Content::Where(source, "",
                                  "expected {\"listLanguages\": [...]}; every text shows English"));
        return AllEnglish();
    }
    ScriptableObjectLanguage table;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& entry = (*list)[i];
        const int index = int(i);
        // A bad entry still fills its place. Dropping it would move the later ones up, and with
        // entry 0 broken the Russian texts would end up at index 0, where English is expected.
        if (!entry.is_object()) {
            Log::Error(Content::Where(source, Content::Pointer("/listLanguages", i),
                                      std::string("expected a language; ") + NameOf(index) +
                                          " shows English"));
            table.listLanguages.push_back(
                {static_cast<TypeLanguage>(index < kLanguageCount ? index : 0), BuiltInEnglish()});
            continue;
        }
        // The entry is stored at its position in the file whatever type it names: one marked
        // "German" that comes first stays at index 0. Braces evaluate from left to right, so a
        // problem with the type is logged before those with the texts.
        table.listLanguages.push_back(
            {ReadType(entry, index, source), ReadContent(entry, index, source)});
    }
    // Starts where the file stopped: one entry in the list adds indexes 1 and 2, an empty list
    // adds all three, and a list of three or more adds nothing.
    for (int i = int(table.listLanguages.size()); i < kLanguageCount; ++i) {
        Log::Error(Content::Where(source, "/listLanguages",
                                  std::string("no entry for ") + NameOf(i) + "; it shows English"));
        table.listLanguages.push_back({static_cast<TypeLanguage>(i), BuiltInEnglish()});
    }
    return table;
}

// The cache and the callers share one read-only table. After a reload the cache lets go of its
// tables, but a caller that still holds one can go on using it and gets the new texts by calling
// again.
std::shared_ptr<const ScriptableObjectLanguage> LoadLanguageTable(const std::string& name) {
    // Tables by name, valid for one generation of the content folder.
    static std::map<std::string, std::shared_ptr<const ScriptableObjectLanguage>> cache;
    static uint64_t generation = 0;
    // Has to come before the lookup, or a table read before the reload would still be found. All
    // names are dropped together, and each is read again when next asked for.
    if (generation != Content::Generation()) {
        cache.clear();
        generation = Content::Generation();
    }
    if (auto it = cache.find(name); it != cache.end()) return it->second;

    std::shared_ptr<const ScriptableObjectLanguage> table;
    ContentJson file = Content::ReadJson(name);
    // The English table made here is cached like any other, so a missing file is reported once per
    // generation instead of on each call. A file that turns up later is noticed only once the
    // generation changes.
    if (!file) {
        Log::Error(file.error, "; every text shows English");
        table = std::make_shared<const ScriptableObjectLanguage>(AllEnglish());
    } else {
        std::string clean, error;
        // Needed only for log messages. The condition is evaluated first, so `clean` is filled
        // before it is chosen; if the name cannot be normalized, the name as given is shown.
        const std::string shown =
            Content::DisplayName(Content::Normalize(name, clean, error) ? clean : name);
        table = std::make_shared<const ScriptableObjectLanguage>(
            ReadLanguageTable(*file.doc, shown));
    }
    // The key is the name exactly as the caller wrote it, the same as in the lookup above; two
    // spellings of one path would be read and kept separately.
    cache[name] = table;
    return table;
}

}  // namespace kelvo
