// The three languages: the table as shipped, every label written in the current language, the
// words composed from the table, the upper-casing, what a damaged table or save falls back to,
// and the first run picking the desktop's language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/GameController.h"
#include "game/GameScene.h"
#include "game/StandInFighter.h"
#include "game/SaveKeys.h"
#include "meta/ContentLanguage.h"
#include "meta/LanguageManager.h"
#include "meta/MetaComponents.h"
#include "platform/EngineComponents.h"
#include "platform/Harness.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/content/Content.h"
#include "platform/content/Template.h"
#include "platform/ui/Text.h"

namespace kelvo::test {
namespace {

using json = nlohmann::json;

// How a label's text comes from the table.
enum class Form { Same, Question, BestScore, PlayerOne, PlayerTwo, Upper };

// Ties a caption to its source: label is a field of the manager and also the node's name in the
// fixture, field is a text of ContentLanguage. One text can feed several labels, as "menu" does.
struct LabelCase {
    const char* label;
    const char* field;
    Form form;
};

// Every label the manager writes, with the text it must show.
const LabelCase kLabels[] = {
    {"modeCampain", "modeCampain", Form::Same},
    {"mode2Player", "mode2Player", Form::Same},
    {"modeSurvival", "modeSurvival", Form::Same},
    {"modeOnline", "modeOnline", Form::Same},
    {"outfitMain", "outfit", Form::Same},
    {"bowStoreMain", "bowStore", Form::Same},
    {"blackListMain", "blackList", Form::Same},
    {"howToPlay", "howToPlay", Form::Same},
    {"killHim", "killHim", Form::Same},
    {"continueTitle", "continueTxt", Form::Question},
    {"continueBtn", "watchTxt", Form::Same},
    {"noThankBtn", "noThank", Form::Same},
    {"time", "time", Form::Same},
    {"nextLevel", "nextLevel", Form::Same},
    {"menuEndWin", "menu", Form::Same},
    {"bestScoreEndWin", "best", Form::BestScore},
    {"crushYourEnemyTotally", "crushYourEnemyTotally", Form::Same},
    {"headShot1EndPvP", "headShot", Form::Same},
    {"headShot2EndPvP", "headShot", Form::Same},
    {"score1EndPvP", "score", Form::Same},
    {"score2EndPvP", "score", Form::Same},
    {"player1EndPvP", "player", Form::PlayerOne},
    {"player2EndPvP", "player", Form::PlayerTwo},
    {"shareEndPvp", "share", Form::Same},
    {"replayEndPvP", "replay", Form::Same},
    {"menuEndPvp", "menu", Form::Same},
    {"replayEndLose", "replay", Form::Same},
    {"menuEndLose", "menu", Form::Same},
    {"bestScoreEndLose", "best", Form::BestScore},
    {"shareEndLose", "share", Form::Same},
    {"getAReward", "getAReward", Form::Same},
    {"spinAgain", "spinAgain", Form::Same},
    {"titleCompletBlackList", "completeBlackList", Form::Same},
    {"dailyReward", "dailyReward", Form::Same},
    {"comeBackDailyToGiftBetterReward", "comeBackDailyToGiftBetterReward", Form::Same},
    {"day1", "day1", Form::Same},
    {"day2", "day2", Form::Same},
    {"day3", "day3", Form::Same},
    {"day4", "day4", Form::Same},
    {"day5", "day5", Form::Same},
    {"ok", "ok", Form::Same},
    {"setting", "setting", Form::Same},
    {"sound", "sound", Form::Same},
    {"music", "music", Form::Same},
    {"control", "control", Form::Same},
    {"language", "language", Form::Same},
    {"onSound", "on", Form::Same},
    {"onMusic", "on", Form::Same},
    {"offSound", "off", Form::Same},
    {"offMusic", "off", Form::Upper},
    {"equip", "equip", Form::Same},
    {"noThank", "noThank", Form::Same},
    {"unLockRandom", "unLockRandom", Form::Same},
    {"bowStoreBowStorePanel", "bowStore", Form::Same},
    {"outfitOutFitPanel", "outfit", Form::Same},
    {"titleSurvival", "modeSurvival", Form::Upper},
    {"backSurvival", "back", Form::Same},
    {"searchSurvival", "searchOpponent", Form::Same},
    {"shootTheGifts", "shootTheGifts", Form::Same},
    {"titlePauseSurvival", "paused", Form::Same},
    {"resumePauseSurvival", "resume", Form::Same},
    {"menuPauseSurvival", "menu", Form::Same},
};

// Stands in each label before the manager writes, so an untouched label can be told from a written
// one.
constexpr const char* kSceneText = "text from the scene";

// Gives each test an in-memory save, cleared caches and a running log capture, and builds a
// manager with just the labels the test asks for. The usual order is Build, SetLanguage,
// SetLanguageTxt, then Label.
class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::UseMemory();
        RegisterEngineComponents();
        RegisterMetaComponents();
        Template::ClearCache();
        Content::ClearCache();
        Log::StartCapture();
    }
    void TearDown() override {
        Log::StopCapture();
        Template::ClearCache();
    }

    // A LanguageManager with a Text under it for each of `labels`, built from content the way
    // the game scene builds it.
    LanguageManager* Build(const std::vector<std::string>& labels) {
        // One JSON object describes the manager component; the loop adds a reference for every
        // label asked for, and labels not asked for stay unset.
        json fields = {{"type", "LanguageManager"}, {"dataLanguage", "settings/languages.json"}};
        json children = json::array();
        for (const std::string& label : labels) {
            // The path is relative to the manager's node and uses the label's own name, which is
            // how Label finds the same node later.
            fields[label] = "labels/" + label;
            children.push_back({{"name", label},
                                {"components", {{{"type", "Text"}, {"text", kSceneText}}}}});
        }
        TemplatePtr t = Template::FromJson(
            {{"name", "LanguageManager"},
             {"components", {fields}},
             {"children", {{{"name", "labels"}, {"children", children}}}}},
            "language_fixture.json");
        EXPECT_TRUE(t->Ok()) << (t->Errors().empty() ? "" : t->Errors()[0]);
        root_ = t->Instantiate();
        // Gives the new component a frame in which to start; its labels must still hold the
        // scene's text afterwards.
        harness.Step();
        return root_ ? root_->GetComponent<LanguageManager>() : nullptr;
    }
    LanguageManager* BuildAll() {
        std::vector<std::string> labels;
        for (const LabelCase& c : kLabels) labels.emplace_back(c.label);
        return Build(labels);
    }
    std::string Label(const std::string& name) const {
        Node* n = root_->Find("labels/" + name);
        Text* t = n ? n->GetComponent<Text>() : nullptr;
        // A missing label gives a marker with its name instead of an empty text, so the failed
        // comparison says which one it was.
        return t ? t->text : "<no label " + name + ">";
    }
    // Works out a caption from the table, apart from the manager's own code, so the two can be
    // compared. The field must be one that FindLanguageField knows, because its result is
    // dereferenced.
    static std::string Expected(const ContentLanguage& c, const LabelCase& l) {
        const std::string text = *FindLanguageField(c, l.field);
        switch (l.form) {
        case Form::Same: return text;
        case Form::Question: return text + "?";
        // Only the first word is raised. "BESTE PUNKTZAHL" is all capitals because the table
        // already stores the second word that way.
        case Form::BestScore: return LanguageManager::UpperCase(text) + " " + c.score;
        case Form::PlayerOne: return text + " 1";
        case Form::PlayerTwo: return text + " 2";
        case Form::Upper: return LanguageManager::UpperCase(text);
        }
        return {};
    }
    static void SetLanguage(int index) { PlayerPrefs::SetInt(SaveKeys::Language, index); }

    Harness harness{1};
    Node* root_ = nullptr;
};

TEST_F(LanguageTest, ShippedTableHasEveryTextInAllThreeLanguages) {
    std::shared_ptr<const ScriptableObjectLanguage> table = LoadLanguageTable();
    // Captured()[0] is evaluated only when the check fails, that is when there is a line to show;
    // on an empty log it is not touched.
    EXPECT_TRUE(Log::Captured().empty()) << Log::Captured()[0];
    ASSERT_EQ(table->listLanguages.size(), 3u);
    // The order is fixed because the saved language is an index into the list: 0 English, 1
    // Russian, 2 German.
    const TypeLanguage types[] = {TypeLanguage::English, TypeLanguage::Russian,
                                  TypeLanguage::German};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(table->listLanguages[i].typeLanguage, types[i]);
        for (const std::string& field : LanguageFieldNames())
            EXPECT_FALSE(FindLanguageField(table->listLanguages[i].contentLanguages, field)->empty())
                << i << " " << field;
    }
    // The game's own English, used when the table cannot be read, says the same as the file.
    for (const std::string& field : LanguageFieldNames())
        EXPECT_EQ(*FindLanguageField(table->listLanguages[0].contentLanguages, field),
                  *FindLanguageField(BuiltInEnglish(), field))
            << field;
    // Spot checks that the translations are where their index says.
    EXPECT_EQ(table->listLanguages[1].contentLanguages.setting, "Настройки");
    EXPECT_EQ(table->listLanguages[2].contentLanguages.setting, "Einstellungen");
}

TEST_F(LanguageTest, EveryLabelShowsTheNewLanguageAfterEachSwitch) {
    LanguageManager* manager = BuildAll();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(LanguageManager::instance, manager);
    EXPECT_EQ(Label("modeCampain"), kSceneText) << "nothing is written before it is asked";

    // German, then the right arrow's English, then the left arrow's German again.
    for (int index : {2, 0, 1, 2}) {
        // The rounds run German, English, Russian and German again, so a caption that fails to
        // change shows the previous language's text.
        SCOPED_TRACE(index);
        // The manager takes the language from the save, so the index has to be written before
        // SetLanguageTxt is called.
        SetLanguage(index);
        manager->SetLanguageTxt();
        const ContentLanguage& c = manager->dataLanguage->listLanguages[size_t(index)].contentLanguages;
        for (const LabelCase& l : kLabels) EXPECT_EQ(Label(l.label), Expected(c, l)) << l.label;
        // Besides writing labels, the manager keeps these words as plain strings, and they have to
        // change with every switch too.
        EXPECT_EQ(manager->level, c.level);
        EXPECT_EQ(manager->best, c.best);
        EXPECT_EQ(manager->score, c.score);
        EXPECT_EQ(manager->player, c.player);
        EXPECT_EQ(manager->win, c.win);
        EXPECT_EQ(manager->draw, c.draw);
        EXPECT_EQ(manager->left, c.left);
        EXPECT_EQ(manager->right, c.right);
        EXPECT_EQ(manager->visitUs, c.visitUs);
        // The addresses are compared: Current must hand back the entry in the table, not a copy of
        // it.
        EXPECT_EQ(&manager->Current(), &c);
    }
    // The composed captions as players read them.
    EXPECT_EQ(Label("bestScoreEndWin"), "BESTE PUNKTZAHL");
    // The last round of the loop left the manager in German.
    EXPECT_EQ(Label("player2EndPvP"), "Spieler 2");
    EXPECT_EQ(Label("continueTitle"), "Weiterspielen?");
    SetLanguage(1);
    manager->SetLanguageTxt();
    EXPECT_EQ(Label("bestScoreEndLose"), "ЛУЧШИЙ СЧЁТ");
    EXPECT_EQ(Label("titleSurvival"), "ВЫЖИВАНИЕ");
    SetLanguage(0);
    manager->SetLanguageTxt();
    EXPECT_EQ(Label("bestScoreEndWin"), "BEST SCORE");
    EXPECT_TRUE(Log::Captured().empty()) << Log::Captured()[0];
}

TEST_F(LanguageTest, OffIsUpperCaseForMusicButAsStoredForSound) {
    LanguageManager* manager = Build({"offSound", "offMusic", "onSound", "onMusic"});
    ASSERT_NE(manager, nullptr);
    // The shipped words are capitals already; a table with small letters shows the difference.
    auto table = std::make_shared<ScriptableObjectLanguage>();
    // Both entries carry the English type and differ only by position, which shows that the save
    // is used as an index and the type is not looked up.
    table->listLanguages.resize(2, {TypeLanguage::English, BuiltInEnglish()});
    table->listLanguages[0].contentLanguages.on = "An";
    table->listLanguages[0].contentLanguages.off = "Aus";
    table->listLanguages[1].contentLanguages.on = "вкл";
    table->listLanguages[1].contentLanguages.off = "выкл";
    // The table is exchanged on a running manager; the next SetLanguageTxt reads from the new one.
    manager->dataLanguage = table;
    SetLanguage(0);
    manager->SetLanguageTxt();
    EXPECT_EQ(Label("offSound"), "Aus");
    EXPECT_EQ(Label("offMusic"), "AUS");
    EXPECT_EQ(Label("onSound"), "An");
    EXPECT_EQ(Label("onMusic"), "An");
    SetLanguage(1);
    manager->SetLanguageTxt();
    EXPECT_EQ(Label("offSound"), "выкл");
    // Cyrillic letters take two bytes in UTF-8, so a byte-by-byte ASCII conversion would leave
    // this word small.
    EXPECT_EQ(Label("offMusic"), "ВЫКЛ");
}

// Only two labels are linked. Writing must pass over the unset references without a log line and
// still fill the words the manager keeps, such as player.
TEST_F(LanguageTest, LabelsMissingFromTheSceneAreSkipped) {
    LanguageManager* manager = Build({"modeCampain", "offMusic"});
    ASSERT_NE(manager, nullptr);
    SetLanguage(1);
    manager->SetLanguageTxt();
    EXPECT_EQ(Label("modeCampain"), "Кампания");
    EXPECT_EQ(Label("offMusic"), "ВЫКЛ");
    EXPECT_EQ(manager->player, "Игрок");
    EXPECT_TRUE(Log::Captured().empty()) << Log::Captured()[0];
}

TEST_F(LanguageTest, DamagedSavedLanguageShowsEnglishAndIsRepaired) {
    LanguageManager* manager = Build({"setting"});
    ASSERT_NE(manager, nullptr);
    // Valid indexes are 0 to 2: 3 is the first past the end, 7 lies further out and -1 comes
    // before the start. Each must show English, be named in the log and be saved back as 0.
    for (int damaged : {3, 7, -1}) {
        SCOPED_TRACE(damaged);
        // Starts an empty capture, so the line found below belongs to this round.
        Log::StartCapture();
        SetLanguage(damaged);
        manager->SetLanguageTxt();
        EXPECT_EQ(Label("setting"), "Settings");
        EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Language), 0);
        EXPECT_TRUE(Log::CapturedContains("saved language " + std::to_string(damaged)));
    }
}

// A language entry with every text, changed by `edit`.
json Entry(const char* type, const std::function<void(json&)>& edit = {}) {
    // Each text names its origin: a German entry holds "German setting" for setting. Such a text
    // can be told from the built-in English, which says "Settings".
    json texts = json::object();
    for (const std::string& field : LanguageFieldNames())
        texts[field] = std::string(type) + " " + field;
    // The edit comes last, when the texts are all there to be erased or overwritten; an empty
    // function is skipped.
    if (edit) edit(texts);
    return {{"typeLanguage", type}, {"contentLanguages", texts}};
}

TEST_F(LanguageTest, DamagedTableFallsBackToEnglishTextByText) {
    struct Case {
        const char* what;
        json doc;
        int index;            // the language looked at
        const char* setting;  // what its settings title reads
        std::vector<std::string> logged;  // one line each, and no others
    };
    const Case cases[] = {
        {"not a table", json::array({1, 2}), 2, "Settings", {"expected {\"listLanguages\""}},
        {"no languages",
         {{"listLanguages", json::array()}},
         1,
         "Settings",
         {"no entry for English", "no entry for Russian", "no entry for German"}},
        {"a language that is not an object",
         {{"listLanguages", {Entry("English"), "Russian", Entry("German")}}},
         1,
         "Settings",
         {"/listLanguages/1: expected a language; Russian shows English"}},
        {"a missing text",
         {{"listLanguages", {Entry("English"), Entry("Russian"), Entry("German", [](json& t) {
                                 // The document's own English says "English setting", yet the
                                 // German entry is filled with "Settings": the gap is closed from
                                 // the built-in English.
                                 t.erase("setting");
                             })}}},
         2,
         "Settings",
         {"German has no text \"setting\"; it shows the English \"Settings\""}},
        {"a text that is not a text",
         {{"listLanguages", {Entry("English", [](json& t) { t["setting"] = 5; }),
                             Entry("Russian"), Entry("German")}}},
         0,
         "Settings",
         {"English has a non-text value for \"setting\""}},
        {"a misspelt text",
         {{"listLanguages", {Entry("English", [](json& t) { t["settting"] = "Options"; }),
                             Entry("Russian"), Entry("German")}}},
         0,
         "English setting",
         {"/listLanguages/0/contentLanguages/settting: no such text"}},
        {"an unknown language",
         {{"listLanguages", {Entry("English"), Entry("Klingon"), Entry("German")}}},
         1,
         "Klingon setting",
         {"/listLanguages/1/typeLanguage: expected \"English\", \"Russian\" or \"German\""}},
        {"only English", {{"listLanguages", {Entry("English")}}}, 2, "Settings",
         {"no entry for Russian", "no entry for German"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::StartCapture();
        ScriptableObjectLanguage table =
            ReadLanguageTable(c.doc, "content/settings/languages.json");
        // Three entries come back whatever the document holds, so that each valid saved index
        // finds one.
        ASSERT_EQ(table.listLanguages.size(), 3u);
        // The type follows the place in the list: the Klingon entry at 1 becomes Russian and keeps
        // its own texts.
        EXPECT_EQ(table.listLanguages[size_t(c.index)].typeLanguage,
                  static_cast<TypeLanguage>(c.index));
        EXPECT_EQ(table.listLanguages[size_t(c.index)].contentLanguages.setting, c.setting);
        // The count rules out messages beyond the expected ones, which the search below would not
        // notice.
        EXPECT_EQ(Log::Captured().size(), c.logged.size());
        for (const std::string& line : c.logged) EXPECT_TRUE(Log::CapturedContains(line)) << line;
    }
    // A text left out of one language keeps that language's other texts.
    Log::StartCapture();
    ScriptableObjectLanguage table = ReadLanguageTable(
        {{"listLanguages",
          {Entry("English"), Entry("Russian"), Entry("German", [](json& t) { t.erase("off"); })}}},
        "languages.json");
    EXPECT_EQ(table.listLanguages[2].contentLanguages.off, "OFF");
    EXPECT_EQ(table.listLanguages[2].contentLanguages.on, "German on");
}

TEST_F(LanguageTest, MissingTableFileLeavesTheGameInEnglish) {
    std::shared_ptr<const ScriptableObjectLanguage> table = LoadLanguageTable("settings/none.json");
    ASSERT_EQ(table->listLanguages.size(), 3u);
    // Entry 1 is Russian, and it reads "Campaign" because its texts come from the built-in
    // English.
    EXPECT_EQ(table->listLanguages[1].contentLanguages.modeCampain, "Campaign");
    EXPECT_TRUE(Log::CapturedContains("content/settings/none.json"));
    EXPECT_TRUE(Log::CapturedContains("every text shows English"));
}

TEST(LanguageUpperCase, CapitalisesTheLettersOfAllThreeLanguages) {
    // Some pairs break the simple rule of subtracting 0x20 from a small letter's code point. ÷
    // would become ×, though neither is a letter; ÿ has its capital Ÿ outside Latin-1, at U+0178;
    // ё lies 0x50 above Ё, not 0x20 like а above А. One literal is split after \xff because a hex
    // escape takes in the hex digits that follow it, and b is one.
    const std::pair<const char*, const char*> cases[] = {
        {"best score 10!", "BEST SCORE 10!"},
        {"", ""},
        {"über größe", "ÜBER GRÖßE"},  // ß has no everyday capital and stays
        {"äöü ÄÖÜ", "ÄÖÜ ÄÖÜ"},
        {"çàéèêñøþ ÿ", "ÇÀÉÈÊÑØÞ Ÿ"},
        {"÷ ×", "÷ ×"},
        {"łódź ščř", "ŁÓDŹ ŠČŘ"},
        {"лучший счёт", "ЛУЧШИЙ СЧЁТ"},
        {"абвгдеёжзийклмнопрстуфхцчшщъыьэюя", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
        {"ЁЛКА Ok", "ЁЛКА OK"},
        {"ї є ґ ў", "Ї Є Ґ Ў"},
        {"ok 🏹 ♥", "OK 🏹 ♥"},
        // Broken bytes pass through; the letters around them are still capitalised.
        {"a\xff" "b\xd0", "A\xff" "B\xd0"},
        {"\xc3\x28x", "\xc3\x28X"},
        {"\xc0\xafz", "\xc0\xafZ"},  // an overlong "/" is not a character
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(LanguageManager::UpperCase(in), out) << in;
}

// The game scene as shipped: its language manager finds the table and its labels, and the menu
// opens in the saved language.
TEST_F(LanguageTest, GameSceneOpensInTheSavedLanguage) {
    RegisterGameScenes();
    StandInForMissingKinds();
    // The save is filled before the scene is loaded, since the menu is to open in the language
    // found there.
    PlayerPrefs::SetInt(SaveKeys::IsFirstPlay, 1);
    SetLanguage(2);
    SceneManager::LoadScene("game");
    harness.Step(3);
    LanguageManager* manager = LanguageManager::instance;
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->CurrentIndex(), 2);
    EXPECT_EQ(manager->level, "Level");
    EXPECT_EQ(manager->player, "Spieler");
    ASSERT_TRUE(manager->modeCampain) << "the campaign button's label is in the scene";
    EXPECT_EQ(manager->modeCampain->text, "Kampagne");
    ASSERT_TRUE(manager->offMusic);
    EXPECT_EQ(manager->offMusic->text, "AUS");
    // The whole scene may log other things; a line with "Language" or "language" in it is what
    // must not appear, hence the search without the first letter.
    for (const std::string& line : Log::Captured())
        EXPECT_EQ(line.find("anguage"), std::string::npos) << line;
}

// The first launch writes the desktop's language; later launches keep the player's choice.
class FirstRunLanguageTest : public ::testing::Test {
protected:
    // getenv may return storage that a later setenv changes, so the values are copied. An unset
    // variable is kept as nullopt, apart from an empty one.
    void SetUp() override {
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(name);
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
        PlayerPrefs::UseMemory();
    }
    void TearDown() override {
        const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
        for (size_t i = 0; i < 3; ++i) {
            // A variable that was unset is removed again rather than set to an empty text. The
            // order of the names must match SetUp, as saved_ is read by index.
            if (saved_[i])
                setenv(names[i], saved_[i]->c_str(), 1);
            else
                unsetenv(names[i]);
        }
    }
    // Plays one start of the game. The harness ends with the call, while the save in PlayerPrefs
    // remains, so a second call acts as a later launch. -1 means that no GameController came up.
    static int Launch() {
        Harness h(2);
        Node::Create("GameController")->AddComponent<GameController>();
        h.Step();
        return GameController::instance ? GameController::instance->language : -1;
    }
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(FirstRunLanguageTest, FirstLaunchTakesTheDesktopLanguageAndLaterOnesKeepTheSave) {
    // LC_ALL and LC_MESSAGES outrank LANG, so they are removed for LANG to decide; de_AT then
    // gives German, index 2.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "de_AT.UTF-8", 1);
    EXPECT_EQ(Launch(), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(SaveKeys::Language), 2);

    // LC_ALL now asks for Russian, so a second look at the desktop would give 1 instead of the
    // saved 2.
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    EXPECT_EQ(Launch(), 2) << "the desktop is asked on the first launch only";

    // An emptied save makes the next launch a first one again, and LC_ALL is still Russian.
    PlayerPrefs::UseMemory();
    EXPECT_EQ(Launch(), 1);
}

}  // namespace
}  // namespace kelvo::test
