// The black-list panel and the completion panel that celebrates a finished cycle (or a
// finished survival block) before its reward wheel.
#include <algorithm>
#include <string>
#include <vector>

#include "game/GameController.h"
#include "game/Manager.h"
#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "meta/LanguageManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/content/FieldReader.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/content/Template.h"
#include "platform/content/TemplateFields.h"
#include "platform/content/TemplateDesc.h"
#include "platform/ui/RectTransform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/HandleViews.h"
#include "platform/ui/Text.h"
#include "services/BridgeController.h"
#include "ui/BlackListUI.h"
#include "ui/BowUI.h"
#include "ui/SkeletonGraphicAnimtion.h"
#include "ui/UIManager.h"
#include "ui/UIManagerFields.h"
#include "ui/UpgradeManager.h"
#include "ui/WordLabel.h"

namespace kelvo {

namespace {

// Rows stand side by side, centred in their holder.
void PlaceRow(BlackListUI* row, int index, int count) {
    // A null row is let through without a move, so a failed build never stops the placing of the
    // others.
    if (!row) return;
    // The middle of the line is index (count - 1) / 2, so the offsets balance around zero. Three
    // rows land at -280, 0 and 280; four land at -420, -140, 140 and 420.
    if (RectTransform* rt = row->GetComponent<RectTransform>())
        rt->anchoredPosition = Vec2{(float(index) - float(count - 1) / 2.0f) * 280.0f, 0.0f};
}

// Seconds between the start of one row and the next. The stamps and the back button are timed in
// multiples of it too, so changing it stretches or shrinks the whole sequence together.
constexpr float kRowStep = 0.25f;

// Without a language manager the built-in English table is used, so callers can read a word
// without a null check.
const ContentLanguage& Words() {
    if (LanguageManager* lm = LanguageManager::instance) return lm->Current();
    return BuiltInEnglish();
}

// Both panels empty their holder before filling it; otherwise the rows of an earlier opening would
// stay beside the new ones.
void ClearChildren(Node* parent) {
    if (!parent) return;
    for (const auto& child : parent->Children()) Destroy(child.get());
}

// A row for one boss: its figure in the boss outfit holding the boss bow, and their names.
BlackListUI* MakeRow(const std::string& rowTemplate, Node* parent, int outfit, int bow) {
    if (!parent) return nullptr;
    TemplatePtr t = Template::Load(rowTemplate);
    // A template that is missing or has errors is logged with its first error, and the null result
    // makes the caller skip that row while the rest are still built.
    if (!t || !t->Ok()) {
        Log::Error("the black-list row \"", rowTemplate, "\" cannot be built: ",
                   t && !t->Errors().empty() ? t->Errors()[0] : std::string("no template"));
        return nullptr;
    }
    Node* row = t->Instantiate(parent);
    BlackListUI* ui = row ? row->GetComponent<BlackListUI>() : nullptr;
    if (!ui) return nullptr;
    const Manager* m = Manager::instance;
    const GameController* gc = GameController::instance;
    // Defaults for whatever the lookups below cannot supply: figure "0", and the bow's own number
    // as its skin, so bow 7 is drawn as "7" unless its template names another idAnim.
    std::string outfitId = "0", name, bowId = std::to_string(bow), bowName;
    // Outfit -1 is how callers say the outfit is unknown. It fails this range check, leaving
    // figure "0" and, further down, the general word for a boss as the name.
    if (m && outfit >= 0 && outfit < int(m->outfitOfPlayers.size())) {
        const TemplatePtr& o = m->outfitOfPlayers[size_t(outfit)];
        name = TemplateRootText(o, "OufitController", "nameOutfit");
        const std::string id = TemplateRootText(o, "OufitController", "idAnim");
        if (!id.empty()) outfitId = id;
    }
    if (m && bow >= 0 && bow < int(m->bows.size())) {
        const std::string id = TemplateRootText(m->bows[size_t(bow)], "BowScript", "idAnim");
        if (!id.empty()) bowId = id;
    }
    // The bow's name comes from the controller's list while its skin comes from the manager's. The
    // two lists are checked separately, so one may answer when the other cannot.
    if (gc && bow >= 0 && bow < int(gc->bows.size())) bowName = gc->bows[size_t(bow)].name;
    if (name.empty()) name = Words().boss;
    Write(ui->nameLabel, name);
    Write(ui->bowName, bowName);
    if (SkeletonGraphicAnimtion* f = ui->figure.Get()) {
        f->SetSkinAndWeapon(outfitId, bowId);
        f->OnStart(outfitId, bowId, true);
    }
    return ui;
}

// A survival entry "outfit-bow" or "outfit-bow-stage"; false when it does not parse.
bool ParseSurvivalBoss(const std::string& entry, int& outfit, int& bow) {
    // A dash in first place means there is no outfit number, which also rules out negative outfits
    // such as "-1-4".
    const size_t dash = entry.find('-');
    if (dash == std::string::npos || dash == 0) return false;
    try {
        size_t used = 0;
        // stoi stops quietly at the first character that is not part of the number, so the count
        // it used is compared with the length. "12x-5" uses 2 characters where the dash is at 3,
        // and is refused.
        outfit = std::stoi(entry.substr(0, dash), &used);
        if (used != dash) return false;
        const std::string rest = entry.substr(dash + 1);
        const size_t end = rest.find('-');
        // When there is no second dash, end is npos and substr takes the whole rest. For "3-7-2"
        // the rest is "7-2", the bow text is "7", and the stage is left unread.
        const std::string bowText = rest.substr(0, end);
        bow = std::stoi(bowText, &used);
        return used == bowText.size() && !bowText.empty();
    } catch (...) {
        // stoi throws on text without a number and on values too large for an int. By then outfit
        // may already be written, as with "3-x", so a caller must not use either output after
        // false.
        return false;
    }
}

}  // namespace

// Ties each name in the content to the member it fills. The strings are the lookup keys, so
// renaming a member is harmless but changing a string here must go together with the content.
void ReadUIManagerRewardFields(FieldReader& r, UIManager& c) {
    r.Field("contentBlackList", c.contentBlackList);
    r.Field("goldBonus", c.goldBonus);
    r.Ref("blackListPanel", c.blackListPanel);
    r.Ref("backBtnBlackList", c.backBtnBlackList);
    r.Ref("contentParentBlackList", c.contentParentBlackList);
    r.Ref("completeBlackListPanel", c.completeBlackListPanel);
    r.Ref("titleCompleteBlackList", c.titleCompleteBlackList);
    r.Ref("contentCompleteBlackList", c.contentCompleteBlackList);
    r.Ref("gift", c.gift);
    r.Ref("giftRewardedImg", c.giftRewardedImg);
    r.Ref("goldBonusTxt", c.goldBonusTxt);
    r.Ref("bowCompleteBlackList", c.bowCompleteBlackList);
    r.Ref("bowNameCompleteBlackList", c.bowNameCompleteBlackList);
    r.Ref("spinCompleteBlackList", c.spinCompleteBlackList);
    r.Ref("claimCompleteBlackList", c.claimCompleteBlackList);
    r.Ref("refreshCompleteBlackList", c.refreshCompleteBlackList);
    r.Ref("freeRefreshCompleteBlackList", c.freeRefreshCompleteBlackList);
    r.Ref("watchAdsRefreshCompleteBlackList", c.watchAdsRefreshCompleteBlackList);
    r.Ref("spinAgain", c.spinAgain);
    r.Ref("backCompleteBlackList", c.backCompleteBlackList);
    r.Ref("tradeCompleteBlackList", c.tradeCompleteBlackList);
    r.Ref("coinFromTrade", c.coinFromTrade);
    r.Ref("coinToTrade", c.coinToTrade);
    r.Ref("coinFromTradeTxt", c.coinFromTradeTxt);
    r.Ref("coinToTradeTxt", c.coinToTradeTxt);
    r.Ref("bowFromTrade", c.bowFromTrade);
    r.Ref("bowToTrade", c.bowToTrade);
    r.Ref("bowFromTradeTxt", c.bowFromTradeTxt);
    r.Ref("bowToTradeTxt", c.bowToTradeTxt);
    r.Ref("yesTradeBtn", c.yesTradeBtn);
    r.Ref("noTradeBtn", c.noTradeBtn);
    r.Ref("watchAdsBonusPanel", c.watchAdsBonusPanel);
    r.Ref("btnTabWatchAdsBonusPanel", c.btnTabWatchAdsBonusPanel);
    r.Ref("glowBtntWatchAdsBonusPanel", c.glowBtntWatchAdsBonusPanel);
    r.Ref("claimTabWatchAdsBonusPanel", c.claimTabWatchAdsBonusPanel);
    r.Ref("unClaimTabWatchAdsBonusPanel", c.unClaimTabWatchAdsBonusPanel);
    r.Ref("bowParentWatchAdsBonusPanel", c.bowParentWatchAdsBonusPanel);
    r.Ref("bowNameWatchAdsBonusPanel", c.bowNameWatchAdsBonusPanel);
    r.Ref("contentWatchAdsBonusPanel", c.contentWatchAdsBonusPanel);
    r.Ref("maskWatchAdsBonusPanel", c.maskWatchAdsBonusPanel);
    r.Ref("txtWatchAdsBonusPanel", c.txtWatchAdsBonusPanel);
    r.Ref("raycastWatchAdsBonusPanel", c.raycastWatchAdsBonusPanel);
    r.Ref("leftBtnWatchAdsBonusPanel", c.leftBtnWatchAdsBonusPanel);
    r.Ref("rightBtnWatchAdsBonusPanel", c.rightBtnWatchAdsBonusPanel);
    r.Ref("backBtnWatchAdsBonusPanel", c.backBtnWatchAdsBonusPanel);
    r.Ref("getVideoRewardPanel", c.getVideoRewardPanel);
    r.Ref("bowParentGetVideoRewardPanel", c.bowParentGetVideoRewardPanel);
    r.Ref("bowNameGetVideoRewardPanel", c.bowNameGetVideoRewardPanel);
    r.Ref("coin1GetVideoRewardPanel", c.coin1GetVideoRewardPanel);
    r.Ref("shieldGetVideoRewardPanel", c.shieldGetVideoRewardPanel);
    r.Ref("shieldBonusGetVideoRewardPanel", c.shieldBonusGetVideoRewardPanel);
    r.Ref("healGetVideoRewardPanel", c.healGetVideoRewardPanel);
    r.Ref("coin2GetVideoRewardPanel", c.coin2GetVideoRewardPanel);
    r.Ref("healBonusGetVideoRewardPanel", c.healBonusGetVideoRewardPanel);
    r.Ref("equipGetVideoRewardPanel", c.equipGetVideoRewardPanel);
    r.Ref("noThanksGetVideoRewardPanel", c.noThanksGetVideoRewardPanel);
    r.Ref("recompensePanel", c.recompensePanel);
    r.Ref("okRecompensePanel", c.okRecompensePanel);
    r.Ref("noelRewardPanel", c.noelRewardPanel);
    r.Ref("okNoelRewardPanel", c.okNoelRewardPanel);
    r.Ref("claimNoelRewardTxt", c.claimNoelRewardTxt);
    r.Ref("backBtnNoelPanel", c.backBtnNoelPanel);
    r.Ref("eventIconNoelPanel", c.eventIconNoelPanel);
    r.Ref("countdownNoelPanel", c.countdownNoelPanel);
    r.Ref("missionButton", c.missionButton);
}

// ---- The black-list panel ----

void UIManager::OnStartBlackListPanel(bool /*isComplete*/) {
    const GameController* gc = GameController::instance;
    if (!gc) return;
    // Hidden until the coroutine at the end brings it back, so the panel cannot be closed through
    // it while the rows are still coming in.
    if (Button* back = backBtnBlackList.Get()) back->node->SetActive(false);
    Show(blackListPanel, true);
    Show(mainPanel, false);
    Node* parent = contentParentBlackList.Get();
    ClearChildren(parent);
    // The block includes both its end levels, so c is the last row's index and not the number of
    // rows: levels 10 to 14 give c = 4 and five rows.
    const int c = gc->endLv - gc->startLv;
    // One step after the last row starts there is still a step to spare: with c = 4 the last row
    // starts at 1.0 s and x is 1.5 s.
    const float x = float(c + 2) * kRowStep;
    // Position of the current level inside the block, which is also the number of bosses already
    // beaten. Adding c + 1 before the second remainder keeps it from going negative: with start 10
    // and c = 4, level 12 gives 2 and level 8 gives -2, then 3. Level 15 wraps to 0 and stamps
    // nothing. The check on c avoids a division by zero when c is -1.
    const int beaten = c >= 0 ? ((gc->level - gc->startLv) % (c + 1) + (c + 1)) % (c + 1) : 0;
    for (int i = 0; i <= c; ++i) {
        // The lists may be shorter than the block. Such a row still appears, with the unknown
        // outfit -1 and bow 0.
        const int outfit = i < int(outfitBlackLists.size()) ? outfitBlackLists[size_t(i)] : -1;
        const int bow = i < int(bowBlackLists.size()) ? bowBlackLists[size_t(i)] : 0;
        BlackListUI* row = MakeRow(contentBlackList, parent, outfit, bow);
        if (!row) continue;
        PlaceRow(row, i, c + 1);
        // The stamps follow one another in row order, beginning at x when all rows have started:
        // with c = 4, row 0 is given 1.5 s and row 1 is given 1.75 s.
        if (i < beaten)
            row->SetBossDefeat(x + kRowStep * float(i));
        else
            row->HideStamp();
        row->OnStartBlackList(kRowStep * float(i));
    }
    // The panel and the delay go in as parameters because a coroutine keeps its parameters in its
    // own frame. Captures would live in the temporary lambda, which is gone by the time the wait
    // ends.
    StartCoroutine([](UIManager* self, float wait) -> Routine {
        // The wait is x alone, so the back button returns as the first stamp is due and does not
        // wait for the later ones.
        co_await Wait(wait);
        self->ActiveBackBlackList();
    }(this, x));
}

void UIManager::ActiveBackBlackList() {
    if (Button* back = backBtnBlackList.Get()) back->node->SetActive(true);
}

void UIManager::PressedBackBtnBlackListPanel() {
    Show(blackListPanel, false);
    // The rows are destroyed on leaving; the next opening builds them again from the level and
    // lists of that moment.
    ClearChildren(contentParentBlackList.Get());
    Show(mainPanel, true);
    OnHome();
}

void UIManager::PressedBlackListBtnMainPanel() {
    // The argument makes no difference: the panel ignores it and works out the beaten bosses from
    // the level.
    OnStartBlackListPanel(false);
}

// ---- The completion panel ----

namespace {

// The title's label names its word in the language table and writes it each time it is shown:
// the word changes with the mode, so a change of language keeps the right one.
void TitleCompleteBlackList(const Handle<Text>& title, const char* word, const std::string& text) {
    Write(title, text);
    if (Text* t = title.Get())
        if (WordLabel* label = t->node->GetComponent<WordLabel>()) label->word = word;
}

}  // namespace

// isClearBlackList picks whose bosses are shown, the finished black list or the survival block.
// isRandom decides whether the panel is prepared and opened here; without it the rows are still
// built and the state reset, but this method does not show the panel.
void UIManager::OnCompleteBlackListPanel(bool isRandom, bool isClearBlackList) {
    GameController* gc = GameController::instance;
    if (!gc) return;
    oldBowBlackLists.clear();
    oldOutfitBlackLists.clear();
    completeFromSurvival = !isClearBlackList;
    if (isClearBlackList) {
        // The copies must be taken before RandomBlackList runs, so that the rows below show the
        // bosses just beaten whatever that call does to the lists.
        oldBowBlackLists = bowBlackLists;
        oldOutfitBlackLists = outfitBlackLists;
        RandomBlackList();
        TitleCompleteBlackList(titleCompleteBlackList, "completeBlackList",
                               Words().completeBlackList);
    } else {
        TitleCompleteBlackList(titleCompleteBlackList, "survivalComplete",
                               Words().survivalComplete);
        // An entry that does not parse still adds one value to both lists. That keeps them the
        // same length, which the row loop relies on when it reads both with one index.
        for (const std::string& entry : gc->dataBossSurvival) {
            int outfit = -1, bow = 0;
            if (!ParseSurvivalBoss(entry, outfit, bow)) {
                Log::Error("survival boss \"", entry,
                           "\" of \"dataBossSurvival\" does not parse; it is shown with bow 0");
                outfit = -1;
                bow = 0;
            }
            oldOutfitBlackLists.push_back(outfit);
            oldBowBlackLists.push_back(bow);
        }
    }
    curGoldBonus = goldBonus;
    // The wheel labels read four amounts by index, so a short list is padded with zeros and a long
    // one cut: {50, 100} becomes {50, 100, 0, 0}. Only the copy changes, not goldBonus.
    curGoldBonus.resize(4, 0);
    // Everything left from an earlier showing is reset at once, before the coroutine can run past
    // its wait. With isRandom set, spinOwed turns true again a quarter of a second later.
    countRefresh = 0;
    giftRewarded = -2;
    isRandomGift = false;
    awaitingPayment = false;
    spinOwed = false;
    curGift = 0;
    for (const Handle<Node>& g : gift) Show(g, false);
    for (const Handle<Node>& g : giftRewardedImg) Show(g, false);

    if (isRandom)
        StartCoroutine([](UIManager* self) -> Routine {
            // During this wait the call goes on to build the rows below, so they are in place by
            // the time the panel opens.
            co_await Wait(0.25f);
            self->isSpinAgain = true;
            self->spinOwed = true;
            if (Button* again = self->spinAgain.Get()) again->node->SetActive(false);
            if (Button* spin = self->spinCompleteBlackList.Get()) spin->node->SetActive(true);
            Show(self->tradeCompleteBlackList, false);
            // Exactly one of the two refresh buttons is switched on: the free one until the saved
            // flag is set, the one for watching an ad from then on.
            const bool freeUsed = PlayerPrefs::GetInt(SaveKeys::IsFreeRefresh) != 0;
            if (Button* b = self->freeRefreshCompleteBlackList.Get()) b->node->SetActive(!freeUsed);
            if (Button* b = self->watchAdsRefreshCompleteBlackList.Get())
                b->node->SetActive(freeUsed);
            // The reveal brings them in once the last stamp lands.
            for (Node* n : {self->claimCompleteBlackList.Get(), self->refreshCompleteBlackList.Get()})
                if (n) n->transform.localScale = Vec3(0, 0, 1);
            if (Button* back = self->backCompleteBlackList.Get()) back->node->SetActive(false);
            // Bounded by the labels as well as by the four amounts, so content with fewer labels
            // is filled as far as it goes.
            for (int j = 0; j < 4 && j < int(self->goldBonusTxt.size()); ++j)
                Write(self->goldBonusTxt[size_t(j)], std::to_string(self->curGoldBonus[size_t(j)]));
            self->DrawBowPrize();
            // Opened last, when buttons, amounts and bow prize are set, so that none of the
            // earlier state is seen.
            Show(self->completeBlackListPanel, true);
        }(this));

    Node* parent = contentCompleteBlackList.Get();
    ClearChildren(parent);
    const int n = int(oldBowBlackLists.size());
    for (int i = 0; i < n; ++i) {
        BlackListUI* row = MakeRow(contentBlackList, parent, oldOutfitBlackLists[size_t(i)],
                                   oldBowBlackLists[size_t(i)]);
        if (!row) continue;
        PlaceRow(row, i, n);
        // The earlier bosses carry their stamp from the start and only the last one receives it as
        // an event. With five bosses the last row starts at 1.0 s and its stamp is given 1.5 s.
        if (i < n - 1)
            row->ShowStampNow();
        else
            row->SetEndBossDefeat(float(n + 1) * kRowStep);
        row->OnStartBlackList(kRowStep * float(i));
    }
    // The claim and refresh buttons wait for the last stamp; with no bosses there is none, so the
    // reveal is started directly.
    if (n == 0) RevealCompleteBlackList();
    Log::Info(isClearBlackList ? "black list complete" : "survival block complete", "; ", n,
              " bosses");
}

void UIManager::RevealCompleteBlackList() {
    for (Node* n : {claimCompleteBlackList.Get(), refreshCompleteBlackList.Get()})
        if (n) {
            // A tween still running on the button is stopped first; otherwise two would write the
            // same scale.
            Tweens::Kill(n);
            Tweens::Scale(n, Vec3(1, 1, 1), 0.3f).SetEase(Ease::OutBack);
        }
}

// ---- Granting pieces ----

void UIManager::GiveBowPiece(int id) {
    // The id is checked against the catalogue before the lookup, so a negative or too large id
    // ends in the same logged refusal as a bow without an entry.
    BowUI* entry = id >= 0 && id < BowCatalogue::kBowCount ? BowEntry(id) : nullptr;
    if (!entry) {
        Log::Error("a bow piece of bow ", id, ", which the catalogue does not have, is not given");
        return;
    }
    // The store's own grant: live list, piece count, the saved pieces and the store's entry. The
    // panel that gave the piece announces it itself.
    GrantBowPiece(*entry);
}

void UIManager::GiveOutfit(int id) {
    // An outfit is held at most once through this path: giving it again changes neither the list
    // nor the save.
    if (std::find(outfitUnlockeds.begin(), outfitUnlockeds.end(), id) != outfitUnlockeds.end())
        return;
    outfitUnlockeds.push_back(id);
    PrefsArray::SetIntArray(SaveKeys::OutfitUnlocked, outfitUnlockeds);
}

}  // namespace kelvo
