// The online duel's screens: the two-player HUD and end panel, with both players' names, this
// side's own score marked, the round trip in a corner and the duel's messages over the field.
// Nothing here takes a touch: these labels differ between the two sides, and the field must
// answer every shared touch alike on both.
#include <string>

#include "game/GameController.h"
#include "game/Manager.h"
#include "modes/Mode2PlayerController.h"
#include "modes/OnlineTexts.h"
#include "platform/Node.h"
#include "platform/render/Camera.h"
#include "platform/ui/HandleViews.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/BridgeController.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

constexpr const char* kOverlayName = "OnlineOverlay";
constexpr const char* kCornerName = "OnlineCorner";
/// The colour this side's own score is marked in.
constexpr Color kOwnScore = Color::Hex(0xFFD23F);

// A label over the HUD, made the first time it is wanted, styled like the clock.
Text* HudLabel(UIManager& ui, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
               float fontSize) {
    Node* hud = ui.mode2PlayerPanel.Get();
    if (!hud) return nullptr;
    if (Node* found = hud->FindDeep(name)) return found->GetComponent<Text>();
    Node* n = Node::Create(name, hud);
    n->AddComponent<RectTransform>()->Place(anchor, position, size);
    Text* text = n->AddComponent<Text>();
    if (const Text* clock = ui.timeMode2PlayerTxt.Get()) {
        text->effect = clock->effect;
        text->effectColor = clock->effectColor;
        text->effectSize = clock->effectSize;
        text->bold = clock->bold;
    } else {
        text->effect = TextEffect::Outline;
    }
    text->fontSize = fontSize;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = fontSize * 0.5f;
    text->raycastTarget = false;
    return text;
}

}  // namespace

void UIManager::StartOnlineDuel(bool mirroredView, bool labelsSwappedAtLoad) {
    GameController* gc = GameController::instance;
    Manager* m = Manager::instance;
    if (!gc || !m) return;
    BridgeController::Get().HideBanner();
    ChangeBGInGame(true);
    Show(mainPanel, false);
    Show(bgMainPanel, false);
    Show(item, true);
    Show(bgInGame, true);
    Show(mode2PlayerPanel, true);
    m->duelGear.online = true;
    m->OnStartGameMode2Player();
    OnStartMode2Player();
    gc->stateGame = StateGame::RunningGame;
    RestartMusic();
    // The joiner sees the field from the other side: its own archer, and its own score, on the
    // left. Only the drawing turns round; the field and its screens are the host's on both.
    if (Camera* camera = Camera::main()) camera->mirrorX = mirroredView;
    // The menu swapped the labels for a save that plays mirrored; the duel has the host's
    // layout (the joiner sees all of it mirrored, its own score on the left).
    if (labelsSwappedAtLoad) ConvertScoreTxtMode2PlayerFollowControl();
    // The labels of the last duel (a fresh scene has none) are marked again for this one.
    for (Handle<Text>* label : {&scorePlayer1TxtMode2Player, &scorePlayer2TxtMode2Player})
        if (Text* t = label->Get()) t->color = Color::White();
    if (Text* own = (mirroredView ? scorePlayer2TxtMode2Player : scorePlayer1TxtMode2Player).Get())
        own->color = kOwnScore;
    WriteOnlineOverlay("");
}

void UIManager::RestartOnlineDuel() {
    GameController* gc = GameController::instance;
    Manager* m = Manager::instance;
    if (!gc || !m) return;
    ChangeBGInGame(true);
    BridgeController::Get().HideBanner();
    Show(endgamePvPPanel, false);
    gc->stateGame = StateGame::RunningGame;
    m->OnStartGameMode2Player();
    OnStartMode2Player();
    RestartMusic();
}

void UIManager::ShowOnlineResult(int localSide, const std::string& hostName,
                                 const std::string& joinerName) {
    const GameController* gc = GameController::instance;
    if (!gc) return;
    const std::string names[2] = {hostName, joinerName};
    std::string verdict;
    if (gc->score1 == gc->score2) {
        verdict = OnlineText("draw");
    } else {
        const int winner = gc->score1 > gc->score2 ? 0 : 1;
        std::string name = winner == localSide ? OnlineText("you") : names[winner];
        verdict = OnlineText("wins");
        const size_t at = verdict.find("{name}");
        if (at != std::string::npos) verdict.replace(at, 6, name);
    }
    Write(noticeEndgameModePvP, verdict);
    // The columns carry the players' names instead of their numbers.
    if (Node* panel = endgamePvPPanel.Get())
        for (int side = 0; side < 2; ++side)
            if (Node* column = panel->FindDeep(side == 0 ? "left" : "right"))
                if (Node* label = column->FindDeep("player"))
                    if (Text* t = label->GetComponent<Text>())
                        t->text = side == localSide ? names[side] + " (" + OnlineText("you") + ")"
                                                    : names[side];
    // This side's own row of the end panel stands out.
    Handle<Text> own[2] = {localSide == 0 ? score1EndPvP : score2EndPvP,
                           localSide == 0 ? headShot1EndPvP : headShot2EndPvP};
    Handle<Text> other[2] = {localSide == 0 ? score2EndPvP : score1EndPvP,
                             localSide == 0 ? headShot2EndPvP : headShot1EndPvP};
    for (auto& h : own)
        if (Text* t = h.Get()) t->color = kOwnScore;
    for (auto& h : other)
        if (Text* t = h.Get()) t->color = Color::White();
}

void UIManager::WriteOnlineNotice(const std::string& text) {
    Write(noticeEndgameModePvP, text);
}

void UIManager::WriteOnlineOverlay(const std::string& text) {
    Text* label = HudLabel(*this, kOverlayName, {0.5f, 0.5f}, {0, 180}, {1400, 120}, 64);
    if (!label) return;
    label->text = text;
    label->node->SetActive(!text.empty());
}

void UIManager::WriteOnlineCorner(const std::string& text) {
    Text* label = HudLabel(*this, kCornerName, {1, 0}, {-330, 40}, {620, 60}, 34);
    if (!label) return;
    label->alignment = TextAnchor::MiddleRight;
    if (label->text != text) label->text = text;
}

}  // namespace kelvo
