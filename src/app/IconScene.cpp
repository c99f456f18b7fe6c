#include "app/IconScene.h"

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/content/Template.h"
#include "platform/render/Camera.h"

namespace kelvo {
namespace {

void BuildIcon(Scene&) {
    // The icon is drawn 10 world units across; a square picture shows exactly that.
    Node* cam = Node::Create("Main Camera");
    cam->transform.localPosition = {0, 0, -10};
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = Color::Hex(0x1E2A44);
    TemplatePtr icon = Template::Load("templates/ui/icon.json");
    if (!icon || !icon->Instantiate())
        Log::Error("the icon cannot be drawn: templates/ui/icon.json did not load");
}

}  // namespace

void RegisterIconScene() { SceneManager::Register("icon", BuildIcon); }

}  // namespace kelvo
