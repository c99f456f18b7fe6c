/*
 * Runs the survival chain's screen as a series of timed routines: the panel grows in, the strip
 * slides to the current slot, a new opponent is searched for, the face-off shows and the duel
 * starts. OnStart must set curTf, the current slot, before the opening ends. OnWin and OnLose
 * change the saved stage and curTf together, and a further slide leads to the next duel. The
 * stage, the highest stage and the block live in GameController and are mirrored to PlayerPrefs.
 * Starting a new step or leaving first stops the routine under way.
 */
#include "modes/SurvivalUI.h"

#include <algorithm>
#include <functional>

#include "game/GameController.h"
#include "game/Manager.h"
#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "meta/LanguageManager.h"
#include "modes/BossSurvivalUI.h"
#include "modes/ModeSurvivalManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/content/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/HandleViews.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/BridgeController.h"
#include "services/BridgeLeaderBoard.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace SB = SurvivalBlock;

namespace {

// Slot i stands at -900 + 450 x i inside the strip, so slot 0 is in the middle of the screen when
// the strip is at 900.
constexpr float kFirstSlotX = -900;
/// The slide's end: the current slot stands in the middle of the screen.
constexpr float kStripCentreX = 900;
/// From the end of a slide to the face-off: with the search animation, and without.
constexpr float kAfterSearch = 2.5f;
constexpr float kAfterSlide = 0.5f;
// The pause before the first passing figure. It is part of kAfterSearch, so AfterSlide takes it
// off again.
constexpr float kSearchLead = 0.5f;

// Live field and stored value change in one call, so a later load finds what the running game
// used.
void SaveInt(const char* key, int& field, int value) {
    field = value;
    PlayerPrefs::SetInt(key, value);
}

std::string LevelWord() {
    if (LanguageManager* lm = LanguageManager::instance) return lm->Current().level;
    return "Level";
}

}  // namespace

void SurvivalUI::ReadFields(FieldReader& r, SurvivalUI& s) {
    r.Ref("survivalPanel", s.survivalPanel);
    r.Ref("content", s.content);
    r.Ref("listBossSurvival", s.listBossSurvival);
    r.Ref("levelTxt", s.levelTxt);
    r.Ref("levelTxtHUD", s.levelTxtHUD);
    r.Ref("levelTxtFaceOff", s.levelTxtFaceOff);
    r.Ref("animSelectedBoss", s.animSelectedBoss);
    r.Ref("playerFigure", s.playerFigure);
    r.Ref("enemyFigure", s.enemyFigure);
    r.Ref("searchTxt", s.searchTxt);
    r.Ref("backButton", s.backButton);
    r.Field("w", s.w);
}

KELVO_REGISTER_COMPONENT(SurvivalUI, "SurvivalUI", &SurvivalUI::ReadFields);

void SurvivalUI::Awake() { ClaimSingleInstance(this); }
void SurvivalUI::OnDestroy() { ReleaseSingleInstance(this); }

void SurvivalUI::Start() {
    if (Button* b = backButton.Get()) b->onClick.AddListener([this] { PressedBackBtn(); });
}

// ---- The chain's record ----

std::optional<SB::Entry> SurvivalUI::OpponentOfStage(int stage) const {
    const GameController* gc = GameController::instance;
    if (!gc) return std::nullopt;
    const int i = SB::EntryIndex(stage);
    // Only the place in the block is looked up, not the stage written in the entry: stages 6 and
    // 11 both give entry 0. The block must therefore already be the one the stage belongs to.
    if (i < 0 || i >= int(gc->dataBossSurvival.size())) return std::nullopt;
    return SB::Parse(gc->dataBossSurvival[size_t(i)]);
}

void SurvivalUI::RandomBoss() {
    GameController* gc = GameController::instance;
    if (!gc) return;
    // The old block's last opponent is kept before the block is overwritten, because FillSlots
    // shows it in slot 0 beside the new five. On a first visit there is no block and nothing is
    // kept.
    if (gc->dataBossSurvival.size() == size_t(SB::kSize))
        PlayerPrefs::SetString(SaveKeys::PointSurvival, gc->dataBossSurvival[SB::kSize - 1]);
    // The stage must already be the first of its block: OnWin raises it from 5 to 6 before
    // calling, which draws stages 6 to 10.
    gc->dataBossSurvival = SB::Draw(gc->levelSurvival);
    PrefsArray::SetStringArray(SaveKeys::DataSurvival, gc->dataBossSurvival);
}

// The order of the repairs matters. The stage is brought into range first, then the highest stage
// is capped, and only then raised to the stage, so the raise cannot pass kMaxStage. The block
// comes last because its first stage is worked out from the corrected one.
void SurvivalUI::CheckSave() {
    GameController* gc = GameController::instance;
    if (!gc) return;
    if (gc->levelSurvival < 1) {
        Log::Error("\"LevelSurvival\" holds ", gc->levelSurvival, "; the chain starts at stage 1");
        SaveInt(SaveKeys::LevelSurvival, gc->levelSurvival, 1);
    } else if (gc->levelSurvival > SB::kMaxStage) {
        Log::Error("\"LevelSurvival\" holds ", gc->levelSurvival, "; it is held at ", SB::kMaxStage);
        SaveInt(SaveKeys::LevelSurvival, gc->levelSurvival, SB::kMaxStage);
    }
    if (gc->maxLevelSurvival > SB::kMaxStage) {
        Log::Error("\"MaxLevelSurvival\" holds ", gc->maxLevelSurvival, "; it is held at ",
                   SB::kMaxStage);
        SaveInt(SaveKeys::MaxLevelSurvival, gc->maxLevelSurvival, SB::kMaxStage);
    }
    if (gc->maxLevelSurvival < gc->levelSurvival) {
        Log::Error("\"MaxLevelSurvival\" holds ", gc->maxLevelSurvival, ", below stage ",
                   gc->levelSurvival, "; it is raised to it");
        SaveInt(SaveKeys::MaxLevelSurvival, gc->maxLevelSurvival, gc->levelSurvival);
    }
    // An empty block at stage 1 is no damage: it is left for OnStart, which draws it and reveals
    // its first opponent.
    const bool firstVisit = gc->dataBossSurvival.empty() && gc->levelSurvival == 1;
    if (!firstVisit && !SB::IsValid(gc->dataBossSurvival)) {
        // The previous block's last opponent stays as it was: only the block is drawn again.
        const int first = SB::FirstStageOfBlock(gc->levelSurvival);
        Log::Error("\"DataSurvival\" does not hold five readable opponents (",
                   gc->dataBossSurvival.size(), " entries); a new block is drawn for stages ",
                   first, " to ", first + SB::kSize - 1);
        gc->dataBossSurvival = SB::Draw(first);
        PrefsArray::SetStringArray(SaveKeys::DataSurvival, gc->dataBossSurvival);
    }
}

// ---- The strip ----

BossSurvivalUI* SurvivalUI::Slot(int i) const {
    // Null for an index off the strip, such as curTf at -1 before the first reveal; callers test
    // the result.
    if (i < 0 || i >= int(listBossSurvival.size())) return nullptr;
    return listBossSurvival[size_t(i)].Get();
}

void SurvivalUI::SetSlot(int i, const std::optional<SB::Entry>& entry) {
    if (BossSurvivalUI* slot = Slot(i)) slot->SetOpponent(entry);
}

// The strip's own x is the only record of where it stands, so a slide that follows an interrupted
// one starts from the place it reached.
float SurvivalUI::StripX() const {
    const Node* strip = content.Get();
    const auto* rect = strip ? strip->GetComponent<RectTransform>() : nullptr;
    return rect ? rect->anchoredPosition.x : 0;
}

void SurvivalUI::SetStripX(float x) {
    Node* strip = content.Get();
    if (auto* rect = strip ? strip->GetComponent<RectTransform>() : nullptr)
        rect->anchoredPosition.x = x;
}

void SurvivalUI::FillSlots(bool rebuilt) {
    const GameController* gc = GameController::instance;
    if (!gc) return;
    const int s = gc->levelSurvival;
    std::optional<SB::Entry> point;
    // Past the first block the slots shift by one: slot 0 takes the stored opponent and slot i
    // takes entry i - 1.
    if (s > SB::kSize || rebuilt) {
        const std::string stored = PlayerPrefs::GetString(SaveKeys::PointSurvival);
        point = SB::Parse(stored);
        if (!point && !stored.empty())
            Log::Error("\"PointSurvival\" holds \"", stored, "\"; its figure stays blank");
    }
    // The slot of the highest stage, beyond which figures stay blank. At stage 8 with highest 10,
    // curTf is 3 and slots up to 5 show; at stage 8 still to be revealed, curTf is 2 and slot 3
    // stays blank.
    const int reached = curTf + gc->maxLevelSurvival - s;
    for (int i = 0; i < SB::kSlots; ++i) {
        std::optional<SB::Entry> entry;
        const int e = (s > SB::kSize || rebuilt) ? i - 1 : i;
        if (e < 0)
            entry = point;
        else if (e < int(gc->dataBossSurvival.size()))
            entry = SB::Parse(gc->dataBossSurvival[size_t(e)]);
        // The second test keeps slot 0 blank before the first reveal even when a higher highest
        // stage would let it show.
        if (i > reached || (i == 0 && curTf == -1)) entry.reset();
        SetSlot(i, entry);
    }
}

void SurvivalUI::WriteLevel() {
    const GameController* gc = GameController::instance;
    const std::string text = LevelWord() + " " + std::to_string(gc ? gc->levelSurvival : 1);
    if (Text* t = levelTxt.Get()) t->text = text;
    if (Text* t = levelTxtHUD.Get()) t->text = text;
    if (Text* t = levelTxtFaceOff.Get()) t->text = text;
}

void SurvivalUI::OnPreStart() {
    // An opening or slide still running would go on moving the strip after it is reset. This has
    // to come before StartCoroutine below, or it would stop the new opening too.
    StopSteps();
    SetStripX(kStripStartX);
    for (int i = 0; i < int(listBossSurvival.size()); ++i)
        if (BossSurvivalUI* slot = Slot(i))
            if (auto* rect = slot->GetComponent<RectTransform>())
                rect->anchoredPosition.x = kFirstSlotX + SB::kSlotStep * float(i);
    Show(animSelectedBoss, false);
    Show(searchTxt, false);
    StartCoroutine(Opening());
}

Routine SurvivalUI::Opening() {
    // The panel grows in from a little smaller, then the strip comes.
    Node* panel = survivalPanel.Get();
    for (float t = 0; panel && t < kOpeningSeconds; t += Time::deltaTime) {
        const float k = 0.92f + 0.08f * std::min(1.0f, t / kOpeningSeconds);
        panel->transform.localScale = {k, k, 1};
        co_await NextFrame();
    }
    // The last frame of the loop falls short of full size, so the exact scale is written here.
    if (panel) panel->transform.localScale = {1, 1, 1};
    // This must stay the last step: it stops all of this component's routines, this one included,
    // and starts the slide as a new one.
    OnEndAnimSurvival();
}

void SurvivalUI::OnStart() {
    GameController* gc = GameController::instance;
    if (!gc) return;
    CheckSave();
    WriteLevel();
    const int s = gc->levelSurvival;
    const bool hasBlock = !gc->dataBossSurvival.empty();
    // Read after CheckSave, which may move the stage or redraw the block, and before FillSlots,
    // which counts its blank slots from curTf.
    curTf = SB::OpeningSlot(s, hasBlock, gc->isPassSurvival);
    isRunAnim = false;
    // CheckSave leaves the block empty only at stage 1, so RandomBoss draws stages 1 to 5 here.
    if (!hasBlock) {
        // The very first visit: the first block is drawn and its first opponent revealed.
        SaveInt(SaveKeys::IsPassSurvival, gc->isPassSurvival, 1);
        isRunAnim = true;
        RandomBoss();
    } else if (gc->isPassSurvival == 1) {
        isRunAnim = true;
    }
    FillSlots(false);
    Log::Info("survival strip: stage ", s, " (highest ", gc->maxLevelSurvival, "), slot ", curTf,
              isRunAnim ? ", to be revealed" : "");
}

void SurvivalUI::OnEndAnimSurvival() {
    const GameController* gc = GameController::instance;
    // Makes up for the slot OpeningSlot held back. Stage 8 awaiting its reveal opens at slot 2 and
    // becomes slot 3 here. Slides after a duel do not pass this way, since OnWin has already moved
    // curTf.
    if (gc && gc->isPassSurvival == 1) ++curTf;
    StopSteps();
    // Slot 3 gives 900 - 3 x 450 = -450 with w at 450. The slots are laid out by kSlotStep, so w
    // has to match it for the slot to be centred.
    StartCoroutine(Slide(kStripCentreX - w * float(curTf), kSlideSeconds));
}

Routine SurvivalUI::Slide(float toX, float seconds) {
    const float fromX = StripX();
    // Time of zero or less skips the loop, and with it the division, and the strip goes straight
    // to its end.
    for (float t = 0; t < seconds; t += Time::deltaTime) {
        SetStripX(fromX + (toX - fromX) * (t / seconds));
        co_await NextFrame();
    }
    SetStripX(toX);
    co_await AfterSlide();
}

// A negative dx brings the next stage to the middle, a positive one goes back. The panel is shown
// again and the duel's HUD hidden, since StartDuel left them the other way round.
void SurvivalUI::SlideBy(float dx) {
    StopSteps();
    Show(animSelectedBoss, false);
    Show(survivalPanel, true);
    if (ModeSurvivalManager* mode = ModeSurvivalManager::instance) Show(mode->survivalHUD, false);
    if (UIManager* ui = UIManager::instance) Show(ui->item, false);
    StartCoroutine(Slide(StripX() + dx, kSlideSeconds));
}

Routine SurvivalUI::AfterSlide() {
    if (isRunAnim) {
        co_await RunAnimSearchBoss();
        // What remains of the 2.5 s once the lead and the search steps are taken off, so the
        // face-off keeps its time after the slide. A longer search shortens this wait and has to
        // fit within the total.
        co_await FaceOff(kAfterSearch - kSearchLead - kSearchStep * kSearchSteps);
    } else {
        co_await FaceOff(kAfterSlide);
    }
}

Routine SurvivalUI::RunAnimSearchBoss() {
    co_await Wait(kSearchLead);
    GameController* gc = GameController::instance;
    // The reveal counts as seen from here. Leaving during the lead before it keeps the flag, and
    // the next visit plays the reveal again.
    if (gc) SaveInt(SaveKeys::IsPassSurvival, gc->isPassSurvival, 0);
    Show(searchTxt, true);
    BossSurvivalUI* slot = Slot(curTf);
    // Held as a handle because the routine waits between uses; it is looked up anew after each
    // wait and skipped if the figure is gone.
    Handle<BossSurvivalUI> figure = slot;
    for (int i = 0; i < kSearchSteps; ++i) {
        // Passing figures start at outfit 1, although a drawn opponent may wear outfit 0. They are
        // for show only and touch neither the block nor the save.
        if (BossSurvivalUI* f = figure.Get())
            f->SetOpponent(SB::Entry{Random::Range(1, SB::kOutfits), Random::Range(0, SB::kBows)});
        co_await Wait(kSearchStep);
    }
    Show(searchTxt, false);
    if (BossSurvivalUI* f = figure.Get()) f->SetOpponent(OpponentOfStage(gc ? gc->levelSurvival : 1));
}

Routine SurvivalUI::FaceOff(float after) {
    co_await Wait(after);
    const GameController* gc = GameController::instance;
    if (!gc) co_return;
    // The slot of the stage shows its opponent whatever came before.
    const auto opponent = OpponentOfStage(gc->levelSurvival);
    SetSlot(curTf, opponent);
    if (BossSurvivalUI* me = playerFigure.Get()) {
        const std::string skin =
            gc->currentOutfit >= 0 ? BossSurvivalUI::OutfitAnimId(gc->currentOutfit) : "";
        me->SetSkinAndWeapon(skin, BossSurvivalUI::BowAnimId(gc->currentBow), false);
    }
    if (BossSurvivalUI* them = enemyFigure.Get()) them->SetOpponent(opponent);
    Show(animSelectedBoss, true);
    // Pressing back during this wait stops the routine, so StartDuel is not reached.
    co_await Wait(kFaceOffSeconds);
    StartDuel();
}

void SurvivalUI::StartDuel() {
    GameController* gc = GameController::instance;
    Manager* m = Manager::instance;
    UIManager* ui = UIManager::instance;
    // Checked before anything changes, so a lacking singleton leaves the screen as it was, not
    // half switched to the duel.
    if (!gc || !m || !ui) return;
    BridgeController::Get().HideBanner();
    ui->ChangeBGInGame(true);
    Show(ui->mainPanel, false);
    Show(ui->bgMainPanel, false);
    Show(survivalPanel, false);
    Show(animSelectedBoss, false);
    Show(ui->item, true);
    Show(ui->bgInGame, true);
    if (ModeSurvivalManager* mode = ModeSurvivalManager::instance) {
        Show(mode->survivalHUD, true);
        Show(mode->bonusHUD, false);
    }
    WriteLevel();
    m->OnStartGameModeSurvival();
    ui->SetHealTxtModeCampain();
    ui->SetShieldTxtModeCampain();
    // The game counts as running only after the Manager has started the mode and the item texts
    // are written.
    gc->stateGame = StateGame::RunningGame;
    ui->RestartMusic();
}

// ---- After a duel ----

void SurvivalUI::OnWin(bool isRunUI) {
    GameController* gc = GameController::instance;
    if (!gc) return;
    // Slot and stage move on together; OnNextLevelSurvival then only has to slide the strip by one
    // step.
    ++curTf;
    SaveInt(SaveKeys::LevelSurvival, gc->levelSurvival,
            std::min(gc->levelSurvival + 1, SB::kMaxStage));
    // Winning stage 7 with highest 7 gives 8 and a reveal. Winning stage 3 again with highest 8
    // only slides on, as that opponent has been seen. At kMaxStage the stage no longer rises, so
    // no new highest is recorded.
    if (gc->levelSurvival > gc->maxLevelSurvival) {
        SaveInt(SaveKeys::IsPassSurvival, gc->isPassSurvival, 1);
        SaveInt(SaveKeys::MaxLevelSurvival, gc->maxLevelSurvival, gc->levelSurvival);
        BridgeLeaderBoard::Get().AddScore(false, 0, gc->maxLevelSurvival);
        isRunAnim = true;
    } else {
        isRunAnim = false;
    }
    WriteLevel();
    Log::Info("survival stage ", gc->levelSurvival - 1, " won; next ", gc->levelSurvival,
              ", highest ", gc->maxLevelSurvival);
    // True when the stage just won closed a block, such as 5 giving 6. This branch returns before
    // isWin is set or gifts are rolled for.
    if (gc->levelSurvival % SB::kSize == 1) {
        // The wheel reads the five just beaten before the next five are drawn.
        if (UIManager* ui = UIManager::instance; ui && isRunUI)
            ui->OnCompleteBlackListPanel(true, false);
        RandomBoss();
        return;
    }
    ModeSurvivalManager* mode = ModeSurvivalManager::instance;
    if (mode) mode->isWin = true;
    const bool gifts = Random::Range(0, 10) == 0;
    // Without the UI the record, the block and isWin are still brought up to date; only the next
    // screen is left out.
    if (!isRunUI) return;
    if (gifts && mode)
        mode->OnStart();
    else
        OnNextLevelSurvival();
}

void SurvivalUI::OnNextLevelSurvival() {
    const GameController* gc = GameController::instance;
    if (!gc) return;
    // Stage 7 is the first such case. Stage 2 also leaves 2 but is excluded, because the first
    // block has no earlier opponent and its slots are not shifted.
    if (gc->levelSurvival > SB::kSize && gc->levelSurvival % SB::kSize == 2) {
        // The new block: the last of the old one on the left, then the new five.
        curTf = 2;
        // At 450 slot 1 is centred, the stage just beaten; the slide by -450 below then brings
        // slot 2 to the middle.
        SetStripX(SB::kSlotStep);
        FillSlots(true);
    }
    SlideBy(-SB::kSlotStep);
}

void SurvivalUI::OnLose() {
    GameController* gc = GameController::instance;
    if (!gc) return;
    isRunAnim = false;
    // Kept before the stage is overwritten, as both the slot below and OnLoseUI need the distance
    // fallen.
    diffFromLose = gc->levelSurvival;
    // Losing stage 8 goes back to 6 and moves curTf from 3 to 1. The block and the highest stage
    // are untouched, so the same five opponents are met again.
    SaveInt(SaveKeys::LevelSurvival, gc->levelSurvival, SB::FirstStageOfBlock(gc->levelSurvival));
    WriteLevel();
    curTf -= diffFromLose - gc->levelSurvival;
    Log::Info("survival stage ", diffFromLose, " lost; back to stage ", gc->levelSurvival);
    if (ModeSurvivalManager* mode = ModeSurvivalManager::instance) {
        mode->isWin = false;
        mode->OnStart();
    }
}

void SurvivalUI::OnLoseUI() {
    const GameController* gc = GameController::instance;
    // After a fall from 8 to 6 this is 2 x 450 = 900, which takes the strip from -450, slot 3
    // centred, to 450, slot 1 centred.
    SlideBy(float(diffFromLose - (gc ? gc->levelSurvival : diffFromLose)) * SB::kSlotStep);
}

// ---- Leaving ----

void SurvivalUI::StopSteps() {
    // Opening, slide, search and face-off all run as routines of this component, so one call ends
    // whichever is under way.
    StopAllCoroutines();
}

void SurvivalUI::PressedBackBtn() {
    if (ModeSurvivalManager* mode = ModeSurvivalManager::instance) {
        // The mode's pending work and the Manager's routines are stopped before LeaveForMenu
        // clears the characters, so they do not run on into the menu.
        mode->StopPending();
        mode->isRun = false;
    }
    if (Manager* m = Manager::instance) m->StopAllCoroutines();
    LeaveForMenu();
}

void SurvivalUI::LeaveForMenu() {
    // Comes first so that no waiting step can show the face-off or start a duel once the menu is
    // up.
    StopSteps();
    Show(survivalPanel, false);
    Show(animSelectedBoss, false);
    Show(searchTxt, false);
    GameController* gc = GameController::instance;
    if (ModeSurvivalManager* mode = ModeSurvivalManager::instance) {
        Show(mode->survivalHUD, false);
        Show(mode->bonusHUD, false);
        Show(mode->pausePanel, false);
    }
    if (Manager* m = Manager::instance) {
        if (Node* barrier = m->barrier.Get()) barrier->SetActive(false);
        m->ClearCharacters();
    }
    if (gc) gc->stateGame = StateGame::StartGame;
    UIManager* ui = UIManager::instance;
    if (ui) {
        if (Text* coins = ui->goldTxtMainPanel.Get()) coins->raycastTarget = true;
        Show(ui->item, false);
        Show(ui->bgInGame, true);  // the menu's shade sits over the world's picture
        Show(ui->mainPanel, true);
        Show(ui->bgMainPanel, true);
        Show(ui->goldPanel, true);
        BridgeController::Get().ShowBanner();
        ui->OnHome();
        ui->UpdateListOutfitUnlockeds();
        ui->RestartMusic();
    }
    // Asked from a count of 5 on while "IsRate" is 0. The count then starts over, so the panel
    // does not open on every return to the menu.
    if (gc && ui && gc->countPlaySurvival > 4 && PlayerPrefs::GetInt(SaveKeys::IsRate) == 0) {
        ui->OpenRatePanel();
        gc->countPlaySurvival = 0;
    }
    Log::Info("survival left for the menu at stage ", gc ? gc->levelSurvival : 0);
}

// Gives the name of the first piece found lacking, or an empty text when the checks pass. Each
// owner is tested before its own fields are read, so the order has to stay. The level labels and
// the back button are not listed, because the code using them copes without them.
std::string SurvivalUI::MissingPiece() const {
    if (!survivalPanel) return "SurvivalUI.survivalPanel";
    if (!content || !content->GetComponent<RectTransform>()) return "SurvivalUI.content";
    // Exactly six are asked for, since FillSlots writes slots 0 to 5 and the last stage of a later
    // block stands in slot 5.
    if (listBossSurvival.size() != size_t(SB::kSlots)) return "SurvivalUI.listBossSurvival";
    for (const auto& slot : listBossSurvival)
        if (!slot) return "SurvivalUI.listBossSurvival";
    if (!animSelectedBoss) return "SurvivalUI.animSelectedBoss";
    if (!enemyFigure || !playerFigure) return "SurvivalUI face-off figures";
    const ModeSurvivalManager* mode = ModeSurvivalManager::instance;
    if (!mode) return "ModeSurvivalManager";
    if (!mode->gift || !mode->gift->Ok()) return "ModeSurvivalManager.gift";
    if (!mode->minX || !mode->maxX || !mode->poolGift) return "ModeSurvivalManager gift area";
    if (!mode->survivalHUD || !mode->bonusHUD) return "ModeSurvivalManager HUDs";
    const Manager* m = Manager::instance;
    if (!m) return "Manager";
    if (!m->bossSurvivalPrefab || !m->bossSurvivalPrefab->Ok()) return "Manager.bossSurvivalPrefab";
    if (!m->enemyPrefabSurvival || !m->enemyPrefabSurvival->Ok())
        return "Manager.enemyPrefabSurvival";
    return {};
}

}  // namespace kelvo
