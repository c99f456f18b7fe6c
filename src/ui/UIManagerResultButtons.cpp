// ResultButton: ties a button of the result screens to the UIManager handler content names,
// as in {"type": "ResultButton", "press": "PressedHomeWinGameModeCampain"}. A UIEffect on the
// same node gives the press its shrink and click.
#include <map>
#include <string>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/ui/Button.h"
#include "ui/UIEffect.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

using Handler = void (UIManager::*)();

// The table is a function-local static, built on the first call, so it does not depend on the
// order in which other files' statics are set up. Awake looks `press` up here by exact,
// case-sensitive name; a handler content should be able to name needs a row whose key and member
// pointer agree.
const std::map<std::string, Handler>& Handlers() {
    static const std::map<std::string, Handler> table = {
        {"PressedShareBtnLoseGameModeCampain", &UIManager::PressedShareBtnLoseGameModeCampain},
        {"PressedAdsBtnLoseGameModeCampain", &UIManager::PressedAdsBtnLoseGameModeCampain},
        {"PressedRestartLoseGameModeCampain", &UIManager::PressedRestartLoseGameModeCampain},
        {"PressedHomeLoseGameModeCampain", &UIManager::PressedHomeLoseGameModeCampain},
        {"PressedShareBtnWinGameModeCampain", &UIManager::PressedShareBtnWinGameModeCampain},
        {"PressedAdsBtnWinGameModeCampain", &UIManager::PressedAdsBtnWinGameModeCampain},
        {"PressedResumeWinGameModeCampain", &UIManager::PressedResumeWinGameModeCampain},
        {"PressedHomeWinGameModeCampain", &UIManager::PressedHomeWinGameModeCampain},
        {"PressedLeaderBoardEndWinGame", &UIManager::PressedLeaderBoardEndWinGame},
        {"PressedShareBtnEndGamePvP", &UIManager::PressedShareBtnEndGamePvP},
        {"PressedReplayBtnEndGamePvP", &UIManager::PressedReplayBtnEndGamePvP},
        {"PressedHomeBtnEndGamePvP", &UIManager::PressedHomeBtnEndGamePvP},
        {"PressedBackBtnMode2Player", &UIManager::PressedBackBtnMode2Player},
    };
    return table;
}

}  // namespace

// Needs a Button on the same node. `press` must be filled before Awake runs, because the name is
// resolved there once and changing it later has no effect.
class ResultButton : public Component {
public:
    /// The UIManager handler a click runs.
    std::string press;

    void Awake() override {
        const auto it = Handlers().find(press);
        Button* button = node->GetComponent<Button>();
        // Either failure leaves the button with no listeners at all, so the press effect is
        // missing too. When both apply, the message names the missing Button.
        if (it == Handlers().end() || !button) {
            Log::Error("result button ", node->Path(), ": ",
                       !button ? "has no Button" : "no handler named \"" + press + "\"");
            return;
        }
        const Handler handler = it->second;
        // The listener holds a copy of the member pointer and looks the manager up at click time.
        // The button may therefore wake before UIManager does, and a click while there is no
        // manager does nothing.
        button->onClick.AddListener([handler] {
            if (UIManager* ui = UIManager::instance) (ui->*handler)();
        });
        const Handle<Node> self = node;
        // The effect is looked up at press time through a handle, so a node that is gone, or one
        // without a UIEffect, just skips the animation.
        button->onPress.AddListener([self] {
            Node* n = self.Get();
            if (UIEffect* fx = n ? n->GetComponent<UIEffect>() : nullptr)
                fx->EffectClickDownButton(&n->transform);
        });
        button->onRelease.AddListener([self] {
            Node* n = self.Get();
            if (UIEffect* fx = n ? n->GetComponent<UIEffect>() : nullptr)
                fx->EffectClickUpButton(&n->transform);
        });
    }
};

KELVO_REGISTER_COMPONENT(ResultButton, "ResultButton",
                         [](FieldReader& r, ResultButton& c) { r.Field("press", c.press); });

}  // namespace kelvo
