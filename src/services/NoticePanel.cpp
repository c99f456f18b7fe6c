/*
 * Shows and hides a notice popup and decides what becomes of its node afterwards. Hide either
 * destroys the node at once or pops it out, then switches it off or leaves it active until the
 * network returns. The `shown_` flag lets the delayed steps notice that the panel was shown again.
 */
#include "services/NoticePanel.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/ui/Text.h"
#include "services/BridgeController.h"
#include "services/PopupTweens.h"

namespace kelvo {

void NoticePanel::Show() {
    node->SetActive(true);
    node->SetAsLastSibling();
    if (Node* picture = noInternetObj.Get()) {
        picture->SetActive(checkInternet);
        if (Node* vfx = vfxNoInternet.Get()) vfx->SetActive(false);
    }
    if (Text* t = contentTxt.Get()) t->text = content;
    shown_ = true;
    if (Node* p = popup.Get()) PopIn(p);
}

void NoticePanel::Hide() {
    shown_ = false;
    if (!canCache) {
        Destroy(node);
        return;
    }
    Node* p = popup.Get();
    // This runs after the pop-out, when the panel may be destroyed or shown again; the handle and
    // `shown_` cover both cases. `checkInternet` is read at that moment, not when Hide was called.
    auto done = [this, alive = Handle<NoticePanel>(this)] {
        if (!alive.Get() || shown_) return;
        if (checkInternet) {
            if (Node* vfx = vfxNoInternet.Get()) vfx->SetActive(true);
            StartCoroutine(WatchNetwork());
        } else {
            node->SetActive(false);
        }
    };
    if (p)
        PopOut(p, done);
    else
        done();
}

Routine NoticePanel::WatchNetwork() {
    while (!BridgeController::HasInternet()) co_await WaitRealtime(1);
    // The wait can last long, and a Show during it must not be undone here.
    if (!shown_) node->SetActive(false);
}

KELVO_REGISTER_COMPONENT(NoticePanel, "NoticePanel", [](FieldReader& r, NoticePanel& c) {
    r.Ref("popup", c.popup);
    r.Ref("contentTxt", c.contentTxt);
    r.Field("content", c.content);
    r.Ref("noInternetObj", c.noInternetObj);
    r.Ref("vfxNoInternet", c.vfxNoInternet);
    r.Field("checkInternet", c.checkInternet);
    r.Field("canCache", c.canCache);
});

}  // namespace kelvo
