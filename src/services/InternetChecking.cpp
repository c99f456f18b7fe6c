/*
 * Shows, hides and rechecks the no-network popup according to BridgeController::HasInternet().
 * Start() waits for the menu and then checks once; later checks come from focus gains and the
 * retry button. The shown_ flag holds the wanted state, not the state of the animation, so work
 * that finishes late asks it before switching the node off. Hide() starts a watcher for the
 * network's return, and Show() stops it.
 */
#include "services/InternetChecking.h"

#include "game/GameController.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/BridgeController.h"
#include "services/NetworkTexts.h"
#include "services/PopupTweens.h"
#include "ui/UIManager.h"

namespace kelvo {

void InternetChecking::Awake() {
    if (!ClaimSingleInstance(this)) return;
    SceneManager::DontDestroyOnLoad(node);
    if (Node* p = popup.Get()) {
        p->transform.localScale = Vec3(0, 0, 1);
        p->SetActive(false);
    }
}

void InternetChecking::Start() {
    if (instance != this) return;
    // Put away until asked for (a popup handed over after waking too).
    if (Node* p = popup.Get(); p && !shown_) {
        p->transform.localScale = Vec3(0, 0, 1);
        p->SetActive(false);
    }
    if (Button* b = retryButton.Get()) b->onClick.AddListener([this] { PressedRetryBtn(); });
    if (Button* b = closeButton.Get()) b->onClick.AddListener([this] { PressedCloseBtn(); });
    StartCoroutine(WaitForMenu());
}

void InternetChecking::OnDestroy() {
    ReleaseSingleInstance(this);
}

bool InternetChecking::OverMenu() const {
    const UIManager* ui = UIManager::instance;
    const GameController* gc = GameController::instance;
    // The game state is tested as well as the panel, and a missing manager counts as not being
    // over the menu.
    if (!ui || !gc || gc->stateGame != StateGame::StartGame) return false;
    const Node* menu = ui->mainPanel.Get();
    return menu && menu->ActiveInHierarchy();
}

Routine InternetChecking::WaitForMenu() {
    // Runs through once per object; after this only a focus gain or the retry button looks again.
    co_await WaitUntil([this] { return OverMenu(); });
    CheckInternet();
}

void InternetChecking::OnApplicationFocus(bool hasFocus) {
    if (hasFocus && instance == this && OverMenu()) CheckInternet();
}

void InternetChecking::Show() {
    Node* p = popup.Get();
    // Leaves before shown_ changes, so IsShown() does not report a popup that cannot appear.
    if (!p) {
        Log::Error("the no-network popup has no popup node");
        return;
    }
    if (Text* t = titleTxt.Get()) t->text = NetworkText("noInternetTitle");
    if (Text* t = messageTxt.Get()) t->text = NetworkText("noInternetMessage");
    if (Text* t = retryTxt.Get()) t->text = NetworkText("retry");
    // The id is cleared along with the stop, or the next Hide() would take the watcher for a
    // running one and start none.
    if (watching_) StopCoroutine(watching_);
    watching_ = 0;
    // Set before the animation, so a pop-out still under way finds it true at its end and leaves
    // the node active.
    shown_ = true;
    p->SetActive(true);
    PopIn(p);
    if (Node* ring = vfxNoInternet.Get()) Pulse(ring);
}

void InternetChecking::Hide() {
    Node* p = popup.Get();
    if (!p) return;
    shown_ = false;
    // The animation may end after the node or this component is gone, so both are held by handle.
    // The component's handle is tested before shown_ is read.
    Handle<Node> target = p;
    PopOut(p, [target, this, alive = Handle<InternetChecking>(this)] {
        // A Show() since then has the popup back on its way in.
        if (!alive.Get() || shown_) return;
        if (Node* n = target.Get()) n->SetActive(false);
    });
    // At most one watcher runs, and none when checking is turned off.
    if (checkInternet && !watching_) watching_ = StartCoroutine(WatchNetwork());
}

Routine InternetChecking::WatchNetwork() {
    // While the network is missing keep looking, once a second; when it is back the popup is
    // put away for good.
    while (!BridgeController::HasInternet()) co_await WaitRealtime(1);
    // Cleared on the way out, so that a later Hide() can start a new watcher.
    watching_ = 0;
    if (shown_) co_return;
    if (Node* p = popup.Get()) {
        p->transform.localScale = Vec3(0, 0, 1);
        p->SetActive(false);
    }
}

void InternetChecking::CheckInternet() {
    if (checkInternet && !BridgeController::HasInternet()) Show();
}

void InternetChecking::PressedRetryBtn() {
    // Hiding has to come first. If the network is still missing, Show() then sets shown_ again and
    // the pop-out's end leaves the popup alone; in the other order the popup would be hidden right
    // after it was shown.
    Hide();
    CheckInternet();
}

void InternetChecking::PressedCloseBtn() {
    Hide();
}

KELVO_REGISTER_COMPONENT(InternetChecking, "InternetChecking",
                         [](FieldReader& r, InternetChecking& c) {
                             r.Ref("popup", c.popup);
                             r.Field("checkInternet", c.checkInternet);
                             r.Ref("retryButton", c.retryButton);
                             r.Ref("closeButton", c.closeButton);
                             r.Ref("vfxNoInternet", c.vfxNoInternet);
                             r.Ref("titleTxt", c.titleTxt);
                             r.Ref("messageTxt", c.messageTxt);
                             r.Ref("retryTxt", c.retryTxt);
                         });

}  // namespace kelvo
