// The built-in player's look round the leaderboard and the share button: after its first win it
// goes home, registers as a guest from the rank button, opens the board, looks at both tabs and
// plays on; after its second win it opens the board from the win panel; every third win after
// that it goes home for a look at the menu; on its first loss it shares the screen. Each tap
// waits until its button is shown and on top; an errand whose next button does not come up in
// time is given up, so the player never stalls.
#include "game/AutoPlayer.h"

#include "game/SaveKeys.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

constexpr char kWinPanel[] = "endWinModeCampainPanel";
constexpr char kLosePanel[] = "endLoseModeCampainPanel";

// The names of `n` and its parents, nearest first, match the path "a/b/c" read from its end.
bool PathMatches(const Node& n, const std::string& path) {
    const Node* at = &n;
    size_t end = path.size();
    while (true) {
        const size_t slash = path.rfind('/', end - 1);
        const size_t begin = slash == std::string::npos ? 0 : slash + 1;
        if (!at || at->name != path.substr(begin, end - begin)) return false;
        if (slash == std::string::npos) return true;
        end = slash;
        at = at->Parent();
    }
}

void CollectShown(Node* root, const std::string& path, const std::string& leaf,
                  std::vector<Node*>& out) {
    for (const auto& child : root->Children()) {
        if (!child->ActiveSelf()) continue;
        if (child->name == leaf && PathMatches(*child, path)) out.push_back(child.get());
        CollectShown(child.get(), path, leaf, out);
    }
}

bool PanelShown(Node* canvas, const char* name) {
    std::vector<Node*> found;
    CollectShown(canvas, name, name, found);
    return !found.empty();
}

}  // namespace

Node* AutoPlayer::ShownPath(const std::string& path) {
    const UIManager* ui = UIManager::instance;
    Node* canvas = ui ? ui->canvas.Get() : nullptr;
    if (!canvas || !canvas->ActiveInHierarchy()) return nullptr;
    const std::string leaf = path.substr(path.rfind('/') + 1);
    std::vector<Node*> found;
    CollectShown(canvas, path, leaf, found);
    for (Node* n : found) {
        const auto* button = n->GetComponent<Button>();
        if (button && !button->IsInteractable()) continue;
        if (n->ActiveInHierarchy() && OnTop(*n)) return n;
    }
    return nullptr;
}

void AutoPlayer::QueueErrands() {
    const UIManager* ui = UIManager::instance;
    Node* canvas = ui ? ui->canvas.Get() : nullptr;
    if (!canvas) return;
    const bool win = PanelShown(canvas, kWinPanel);
    const bool lose = PanelShown(canvas, kLosePanel);
    if (win && !winShown_) {
        ++wins_;
        const std::string panel = std::string(kWinPanel) + "/card/";
        if (wins_ == 1) {
            errands_ = {panel + "menuButton", "rankButton"};
            // A fresh save has no name yet: the rank button asks for one first.
            if (PlayerPrefs::GetString(SaveKeys::MyName).empty())
                errands_.push_back("registryPanel/view/box/guestButton");
            errands_.insert(errands_.end(),
                            {"profilePage/boardButton", "tabSurvival", "tabCampaign",
                             "boardPage/backButton", "leaderBoardPanel/view/box/backButton"});
        } else if (wins_ == 2) {
            errands_ = {panel + "leaderboardButton", "boardPage/backButton",
                        "leaderBoardPanel/view/box/backButton"};
        } else if (wins_ % 3 == 0) {
            // Now and then a look at the menu: its missions, video bonus and black list.
            errands_ = {panel + "menuButton"};
        }
        errandSeconds_ = 0;
    }
    if (lose && !loseShown_ && !sharedOnce_) {
        sharedOnce_ = true;
        errands_ = {std::string(kLosePanel) + "/card/shareButton"};
        errandSeconds_ = 0;
    }
    winShown_ = win;
    loseShown_ = lose;
}

Node* AutoPlayer::ErrandButton() {
    if (errands_.empty()) return nullptr;
    if (Node* button = ShownPath(errands_.front())) return button;
    errandSeconds_ += frameSeconds_;
    if (errandSeconds_ > kErrandPatience) {
        Log::Info("autoplay: ", errands_.front(), " did not come up; the errand is dropped");
        errands_.clear();  // the panels went another way: play on
        errandSeconds_ = 0;
    }
    return nullptr;
}

void AutoPlayer::ErrandTapped() {
    if (errands_.empty()) return;
    // A line per tap, so a long run shows where the player went between matches.
    Log::Info("autoplay: taps ", errands_.front());
    errands_.erase(errands_.begin());
    errandSeconds_ = 0;
}

}  // namespace kelvo
