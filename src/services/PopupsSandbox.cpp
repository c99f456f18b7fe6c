/*
 * Shows the two network popups by turns in a sandbox scene. The scene is built from a content
 * file, and its PopupsSandbox component runs one endless coroutine that opens a popup, waits,
 * closes it and moves on to the next.
 */
#include "services/PopupsSandbox.h"

#include <exception>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/content/Template.h"
#include "services/InternetChecking.h"
#include "services/NetworkTexts.h"
#include "services/NoticePanel.h"

namespace kelvo {

void PopupsSandbox::Start() {
    StartCoroutine(Cycle());
}

Routine PopupsSandbox::Cycle() {
    while (true) {
        // Shown whatever the network: this is for looking at them.
        if (InternetChecking* popup = InternetChecking::instance) {
            popup->Show();
            co_await WaitRealtime(showFor);
            popup->PressedCloseBtn();
            // Leaves a pause of half a second before the notice popup opens.
            co_await WaitRealtime(0.5f);
        }
        Node* n = notice.Get();
        if (NoticePanel* panel = n ? n->GetComponent<NoticePanel>() : nullptr) {
            panel->content = NetworkText("noInternetMessage");
            panel->checkInternet = true;
            panel->Show();
            co_await WaitRealtime(showFor);
            // Cleared before Hide so that the panel switches its node off after the pop-out
            // instead of waiting for a network. The 0.5 s wait below outlasts the 0.25 s pop-out,
            // so the next round cannot set the flag again too early.
            panel->checkInternet = false;
            panel->Hide();
            co_await WaitRealtime(0.5f);
        }
        // With both popups gone, neither branch would wait and the loop would spin without
        // yielding.
        if (!InternetChecking::instance && !notice.Get()) co_return;
    }
}

void RegisterPopupsScene() {
    SceneManager::Register("popups", [](Scene&) {
        try {
            TemplatePtr content = Template::LoadScene("scenes/popups.json");
            if (!content->Ok()) {
                // A scene file with errors is not instantiated at all; its errors are logged and
                // the scene gets none of its content.
                for (const std::string& e : content->Errors()) Log::Error(e);
                return;
            }
            content->InstantiateScene();
        } catch (const std::exception& e) {
            Log::Error("scene \"popups\" could not be built: ", e.what());
        }
    });
}

KELVO_REGISTER_COMPONENT(PopupsSandbox, "PopupsSandbox", [](FieldReader& r, PopupsSandbox& c) {
    r.Ref("notice", c.notice);
    r.Field("showFor", c.showFor);
});

}  // namespace kelvo
