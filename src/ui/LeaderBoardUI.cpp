/*
 * Runs the profile page and the leaderboard page of one panel, which share the campaign/survival
 * choice in isCampaignTab_. OnStartProfile and OnStartLeaderboard open it, and both call
 * RefreshProfile for the words, the player's own figures and the tab colours. ShowBoard asks
 * BridgeLeaderBoard for the chosen board and shows the loading indicator; the answer goes to
 * FillAfterWait, which fills the rows and then the player's own row. The counter request_ ties an
 * answer to the request it belongs to, so an outdated one is dropped.
 */
#include "ui/LeaderBoardUI.h"

#include <algorithm>

#include "game/GameController.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/HandleViews.h"
#include "platform/ui/Image.h"
#include "platform/ui/PictureImage.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "services/BridgeLeaderBoard.h"
#include "services/FacebookController.h"
#include "ui/ContentLeaderboardUI.h"
#include "ui/RegistryUI.h"

namespace kelvo {

namespace {
void Wire(const Handle<Button>& button, std::function<void()> handler) {
    if (Button* b = button.Get()) b->onClick.AddListener(std::move(handler));
}

// For text that comes from players or outside services: rich text is off, so tags are not
// interpreted.
void PlainText(const Handle<Text>& label, const std::string& text) {
    if (Text* t = label.Get()) {
        t->richText = false;
        t->text = text;
    }
}

int LanguageIndex() {
    GameController* gc = GameController::instance;
    return gc ? gc->language : 0;
}

// Rank, level and best score of the player, live.
struct Standing {
    // These values stand when there is no GameController: level 1, no score, no stage.
    int level = 1, best = 0, stage = 0;
};
Standing MyStanding() {
    Standing s;
    if (GameController* gc = GameController::instance) {
        s.level = gc->level;
        s.best = gc->bestScore;
        // Takes the higher of the two survival stages: 7 and 9 give 9.
        s.stage = std::max(gc->maxLevelSurvival, gc->levelSurvival);
    }
    return s;
}
}  // namespace

void LeaderBoardUI::Awake() {
    // An instance that fails the claim stops here, so it wires no buttons and does not take over
    // the profile callback.
    if (!ClaimSingleInstance(this)) return;
    // Loaded before any row or profile flag asks for a look.
    ContentLeaderboardUI::SetFlagTable(flagCodes, flagLooks);
    Wire(backButton, [this] { PressedBackBtn(); });
    Wire(boardButton, [this] { PressedBoardBtn(); });
    Wire(editButton, [this] { PressedEditBtn(); });
    Wire(backButtonBoard, [this] { PressedBackBoardBtn(); });
    Wire(tabCampaignButton, [this] { PressedTab(true); });
    Wire(tabSurvivalButton, [this] { PressedTab(false); });
    // Finds the panel through instance when called instead of capturing this, so a profile change
    // while no panel exists does nothing.
    FacebookController::Get().onProfileChanged = [] {
        if (LeaderBoardUI* ui = LeaderBoardUI::instance) ui->RefreshProfile();
    };
}

void LeaderBoardUI::OnDestroy() {
    ReleaseSingleInstance(this);
}

// Looks a word up in the player's language. The key must not be negative, since only the upper end
// is checked.
std::string LeaderBoardUI::Word(int key) const {
    const std::vector<std::string>* lists[] = {&wordsEnglish, &wordsRussian, &wordsGerman};
    // Keeps the index within the three lists: a language above 2 reads German, one below 0
    // English.
    int lang = std::clamp(LanguageIndex(), 0, 2);
    const std::vector<std::string>& chosen = *lists[lang];
    if (key < int(chosen.size()) && !chosen[key].empty()) return chosen[key];
    // A word the language lacks falls back to English, so no label is ever empty.
    if (key < int(wordsEnglish.size())) return wordsEnglish[key];
    // Reached only when the key lies past the end of the English list as well.
    return {};
}

int LeaderBoardUI::RankOutsideBoard(bool isCampaign, int bestScore, int highestStage) {
    // Outside the top fifty the rank is an estimate; it never claims a place on the board.
    int rank = isCampaign ? 200996 - bestScore : 2009 - highestStage;
    // A campaign score of 1000 gives 199996 and survival stage 9 gives 2000. Stage 1990 would give
    // 19, a place on the board, so it is raised to 51.
    return std::max(rank, 51);
}

// Colours both tabs from isCampaignTab_ alone, so call it after each change of that flag.
void LeaderBoardUI::PaintTabs() {
    for (const Handle<Text>& t : campaignTabTexts)
        if (Text* x = t.Get()) x->color = isCampaignTab_ ? txtSelect : txtDeselect;
    for (const Handle<Text>& t : survivalTabTexts)
        if (Text* x = t.Get()) x->color = isCampaignTab_ ? txtDeselect : txtSelect;
    if (Image* f = tabCampaignFace.Get())
        f->color = Color::Hex(isCampaignTab_ ? 0x2EC4B6 : 0x2E3B5C);
    if (Image* f = tabSurvivalFace.Get())
        f->color = Color::Hex(isCampaignTab_ ? 0x2E3B5C : 0x2EC4B6);
}

void LeaderBoardUI::RefreshProfile() {
    // Labels and word numbers pair up by position. A number outside the word list leaves its
    // label's text alone.
    for (size_t i = 0; i < wordLabels.size() && i < wordOfLabel.size(); ++i)
        if (wordOfLabel[i] >= 0 && wordOfLabel[i] < kWordCount)
            Write(wordLabels[i], Word(wordOfLabel[i]));
    // The caption is shared by all rows and read when a row is filled, so it has to be in the
    // player's language before the board is.
    ContentLeaderboardUI::levelCaption = Word(kWordLevel);
    Standing me = MyStanding();
    BridgeLeaderBoard& bridge = BridgeLeaderBoard::Get();
    Write(txtLevelCampaign, Word(kWordLevel) + std::to_string(me.level));
    Write(txtScoreCampaign, Word(kWordScore) + std::to_string(me.best));
    Write(txtLevelSurvival, Word(kWordLevel) + std::to_string(me.stage));
    PlainText(txtName1, bridge.GetMyName());
    PlainText(txtName2, bridge.GetMyName());
    ContentLeaderboardUI::ShowAvatar(avatarDefaultProfile, avatarProfile, bridge.GetMyAvatarFB());
    std::string code = bridge.GetCountryCode();
    // Without a country code both the flag and the country's name are hidden, and their old
    // contents stay untouched.
    Show(flagProfile, !code.empty());
    if (Text* t = txtCountryName.Get()) t->node->SetActive(!code.empty());
    if (!code.empty()) {
        FlagLook look = ContentLeaderboardUI::LookOf(code);
        for (size_t i = 0; i < flagProfileStripes.size() && i < look.colors.size(); ++i)
            if (Image* s = flagProfileStripes[i].Get()) s->color = Color::Hex(look.colors[i]);
        PlainText(txtCountryName, bridge.GetCountryName());
    }
    PaintTabs();
}

void LeaderBoardUI::OnStartProfile() {
    Show(panel, true);
    Show(profilePage, true);
    Show(boardPage, false);
    Write(txtTitle, Word(kWordProfile));
    // Set before RefreshProfile, which paints the tabs from it.
    isCampaignTab_ = true;
    RefreshProfile();
}

void LeaderBoardUI::OnStartLeaderboard() {
    Show(panel, true);
    isCampaignTab_ = true;
    // Runs even though the profile page is not shown: it sets the level caption and the fixed
    // labels that the board needs.
    RefreshProfile();
    ShowBoard();
}

void LeaderBoardUI::PressedBoardBtn() {
    ShowBoard();
}

void LeaderBoardUI::PressedTab(bool isCampaign) {
    isCampaignTab_ = isCampaign;
    PaintTabs();
    // On the profile page a tab press only changes the choice, which the board button uses later.
    // With the board open, the other list is requested at once.
    if (Node* board = boardPage.Get(); board && board->ActiveSelf()) ShowBoard();
}

void LeaderBoardUI::PressedBackBtn() {
    // Ends a fill that is still waiting, so it does not write into the closed panel.
    StopAllCoroutines();
    Show(panel, false);
}

void LeaderBoardUI::PressedBackBoardBtn() {
    StopAllCoroutines();
    // Stopping the coroutines ends only a fill that has already begun. An answer arriving later
    // carries the old number, and FillAfterWait drops it.
    ++request_;
    Show(boardPage, false);
    Show(profilePage, true);
    Write(txtTitle, Word(kWordProfile));
    PaintTabs();
}

void LeaderBoardUI::PressedEditBtn() {
    if (RegistryUI* registry = RegistryUI::instance) registry->OnStart(true);
}

// Starts a fresh request: the old fill is stopped, and the list, the player's row and the empty
// notice are hidden until the new answer is in.
void LeaderBoardUI::ShowBoard() {
    StopAllCoroutines();
    Show(profilePage, false);
    Show(boardPage, true);
    Write(txtTitle, Word(kWordLeaderboard));
    Show(loading, true);
    Show(list, false);
    if (ContentLeaderboardUI* own = myRow.Get()) own->node->SetActive(false);
    if (Text* t = txtEmpty.Get()) t->node->SetActive(false);
    PaintTabs();
    // A copy, so the answer is laid out for the board that was asked for even if the tab changes
    // meanwhile.
    const bool campaign = isCampaignTab_;
    // If the player changes tab while request 1 is open, request_ becomes 2; the late answer still
    // holds 1 and is ignored.
    const int request = ++request_;
    // Without a network nothing comes back and the loading indicator stays.
    BridgeLeaderBoard::Get().GetLeaderBoard(
        campaign, [this, campaign, request](std::vector<Users> got) {
            StartCoroutine(FillAfterWait(std::move(got), campaign, request));
        });
}

// The list is taken by value because the coroutine outlives the callback that started it; a
// reference would dangle after the wait.
Routine LeaderBoardUI::FillAfterWait(std::vector<Users> got, bool isCampaign, int request) {
    // A moment for the avatars that are on their way.
    co_await WaitRealtime(1.0f);
    // Tested after the wait, since the player can leave or change tab during it. Nothing has been
    // touched at this point.
    if (request != request_) co_return;
    Show(loading, false);
    Show(list, true);
    for (size_t i = 0; i < rows.size(); ++i) {
        ContentLeaderboardUI* row = rows[i].Get();
        if (!row) continue;
        // Rows are fixed and reused: with 20 entries the 21st row and those after it are hidden.
        // Entries beyond the last row are not shown.
        row->node->SetActive(i < got.size());
        if (i < got.size()) {
            const Users& u = got[i];
            // Keeps what stands before the first dash: "DE-1" gives "DE". Without a dash, find
            // returns npos and the whole text is kept.
            std::string code = u.country.substr(0, u.country.find('-'));
            // Avatars that came in during the wait are shown too.
            auto avatar = u.avatar ? u.avatar : FacebookController::Get().CachedAvatar(u.facebookId);
            row->SetInfo(int(i) + 1, avatar, u.name, u.level, u.score, code, isCampaign);
        }
    }
    if (Text* t = txtEmpty.Get()) t->node->SetActive(got.empty());
    if (ScrollRect* s = scroll.Get()) s->SetVerticalNormalizedPosition(1);
    BridgeLeaderBoard& bridge = BridgeLeaderBoard::Get();
    Standing me = MyStanding();
    // The estimate is only the starting value; the loop below replaces it if the player is among
    // the rows shown.
    int rank = RankOutsideBoard(isCampaign, me.best, me.stage);
    const std::string myId = bridge.GetMyID();
    // An empty ID is not compared, or it would match an entry whose ID is empty too. An entry at
    // position 0 gives rank 1.
    for (size_t i = 0; i < got.size() && i < rows.size(); ++i)
        if (!myId.empty() && got[i].ID == myId) rank = int(i) + 1;
    if (ContentLeaderboardUI* own = myRow.Get()) {
        own->node->SetActive(true);
        // The player's row uses the live figures, not those of the downloaded entry, so the two
        // can differ. In survival the stage takes the level's place and SetInfo hides the score.
        own->SetInfo(rank, bridge.GetMyAvatarFB(), bridge.GetMyName(),
                     isCampaign ? me.level : me.stage, me.best, bridge.GetCountryCode(),
                     isCampaign);
    }
}

KELVO_REGISTER_COMPONENT(LeaderBoardUI, "LeaderBoardUI", [](FieldReader& r, LeaderBoardUI& c) {
    r.Ref("panel", c.panel);
    r.Ref("profilePage", c.profilePage);
    r.Ref("boardPage", c.boardPage);
    r.Ref("loading", c.loading);
    r.Ref("list", c.list);
    r.Ref("scroll", c.scroll);
    r.Ref("txtEmpty", c.txtEmpty);
    r.Ref("txtTitle", c.txtTitle);
    r.Ref("txtLevelCampaign", c.txtLevelCampaign);
    r.Ref("txtScoreCampaign", c.txtScoreCampaign);
    r.Ref("txtName1", c.txtName1);
    r.Ref("txtName2", c.txtName2);
    r.Ref("txtLevelSurvival", c.txtLevelSurvival);
    r.Ref("flagProfile", c.flagProfile);
    r.Ref("flagProfileStripes", c.flagProfileStripes);
    r.Ref("txtCountryName", c.txtCountryName);
    r.Ref("avatarDefaultProfile", c.avatarDefaultProfile);
    r.Ref("avatarProfile", c.avatarProfile);
    r.Ref("campaignTabTexts", c.campaignTabTexts);
    r.Ref("survivalTabTexts", c.survivalTabTexts);
    r.Field("txtSelect", c.txtSelect);
    r.Field("txtDeselect", c.txtDeselect);
    r.Ref("tabCampaignFace", c.tabCampaignFace);
    r.Ref("tabSurvivalFace", c.tabSurvivalFace);
    r.Ref("rows", c.rows);
    r.Ref("myRow", c.myRow);
    r.Ref("backButton", c.backButton);
    r.Ref("boardButton", c.boardButton);
    r.Ref("editButton", c.editButton);
    r.Ref("backButtonBoard", c.backButtonBoard);
    r.Ref("tabCampaignButton", c.tabCampaignButton);
    r.Ref("tabSurvivalButton", c.tabSurvivalButton);
    r.Field("wordsEnglish", c.wordsEnglish);
    r.Field("wordsRussian", c.wordsRussian);
    r.Field("wordsGerman", c.wordsGerman);
    r.Ref("wordLabels", c.wordLabels);
    // Runs parallel to wordLabels: entry i is the number of the word that label i shows.
    r.Field("wordOfLabel", c.wordOfLabel);
    r.Field("flagCodes", c.flagCodes);
    // Runs parallel to flagCodes, so both lists must keep the same order.
    r.Field("flagLooks", c.flagLooks);
});

}  // namespace kelvo
