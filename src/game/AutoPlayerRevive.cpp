// The built-in player's answers to the revive offer, each offer the next in turn: a video watched
// to the end, the coins when it holds enough (else the video), a video closed early and then
// "No, thanks", or letting the time run out.
#include "game/AutoPlayer.h"
#include "game/GameController.h"
#include "modes/ReviveController.h"
#include "platform/Node.h"
#include "platform/ui/Button.h"
#include "services/BridgeController.h"
#include "services/RewardBreak.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

enum ReviveAnswerKind { kVideo = 0, kCoinsElseVideo = 1, kVideoThenDecline = 2, kRunOut = 3 };
constexpr int kReviveAnswerKinds = 4;

Node* FindShownUnder(Node* root, const std::string& name) {
    if (!root) return nullptr;
    for (const auto& child : root->Children()) {
        if (!child->ActiveSelf()) continue;
        if (child->name == name) return child.get();
        if (Node* found = FindShownUnder(child.get(), name)) return found;
    }
    return nullptr;
}

}  // namespace

Node* AutoPlayer::ShownIn(const Handle<Node>& panel, const char* name) {
    Node* n = panel && panel->ActiveInHierarchy() ? FindShownUnder(panel.Get(), name) : nullptr;
    if (!n || !n->ActiveInHierarchy()) return nullptr;
    const auto* button = n->GetComponent<Button>();
    if (button && !button->IsInteractable()) return nullptr;
    return OnTop(*n) ? n : nullptr;
}

Node* AutoPlayer::ReviveAnswer() {
    const UIManager* ui = UIManager::instance;
    if (!ui) return nullptr;
    if (!reviveOpen_) {
        reviveOpen_ = true;
        reviveAnswer_ = reviveOffers_++ % kReviveAnswerKinds;
        reviveVideoTried_ = false;
    }
    if (const RewardBreak* video = BridgeController::Get().ShowingBreak()) {
        // The video is watched to its end, or closed early when the decline follows.
        if (reviveAnswer_ != kVideoThenDecline || !video->closeBtn) return nullptr;
        Node* close = video->closeBtn->node;
        return close && close->ActiveInHierarchy() && OnTop(*close) ? close : nullptr;
    }
    const GameController* gc = GameController::instance;
    const bool rich = gc && gc->gold >= ReviveController::kReviveGold;
    switch (reviveAnswer_) {
        case kCoinsElseVideo:
            if (rich) return ShownIn(ui->revivePanel, "reviveByGoldBtn");
            [[fallthrough]];
        case kVideo:
            // With no video ready the press changes nothing; the offer then runs out.
            return reviveVideoTried_ ? nullptr : ShownIn(ui->revivePanel, "reviveBtn");
        case kVideoThenDecline:
            if (!reviveVideoTried_) return ShownIn(ui->revivePanel, "reviveBtn");
            return ShownIn(ui->revivePanel, "noThankBtn");
        case kRunOut:
        default:
            return nullptr;
    }
}

}  // namespace kelvo
