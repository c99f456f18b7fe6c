#pragma once
// A headless UI scene for the UI tests: a window of a chosen size, a camera, one canvas, and
// helpers that place elements in reference units and touch them where they show on screen.
#include <string>

#include "platform/Harness.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace kelvo {

class UiTestScene {
public:
    explicit UiTestScene(int width = 1920, int height = 1080, Vec2 cameraAt = {0, 0})
        : harness_(7) {
        Input::screenWidth = width;
        Input::screenHeight = height;
        Node* cameraNode = Node::Create("Main Camera");
        cameraNode->transform.localPosition = {cameraAt.x, cameraAt.y, -10};
        camera = cameraNode->AddComponent<Camera>();
        camera->orthographicSize = 5;
        canvasNode = Node::Create("Canvas");
        canvas = canvasNode->AddComponent<Canvas>();
        UiSystem::Get().UpdateLayout();
    }
    ~UiTestScene() {
        Input::screenWidth = 1600;
        Input::screenHeight = 720;
    }

    Harness& harness() { return harness_; }
    void Step(int frames = 1) { harness_.Step(frames); }

    /// A fixed-size element centred on `position` (reference units from the parent's centre).
    RectTransform* AddRect(const std::string& name, Vec2 position, Vec2 size,
                           Node* parent = nullptr) {
        Node* n = Node::Create(name, parent ? parent : canvasNode);
        auto* rt = n->AddComponent<RectTransform>();
        rt->Place({0.5f, 0.5f}, position, size);
        return rt;
    }
    Image* AddImage(const std::string& name, Vec2 position, Vec2 size, Node* parent = nullptr) {
        return AddRect(name, position, size, parent)->node->AddComponent<Image>();
    }
    Button* AddButton(const std::string& name, Vec2 position, Vec2 size, Node* parent = nullptr) {
        Image* image = AddImage(name, position, size, parent);
        return image->node->AddComponent<Button>();
    }

    /// Screen pixel of a canvas point (reference units from the canvas centre).
    Vec2 Screen(Vec2 canvasPoint) const { return canvas->CanvasToScreenPoint(canvasPoint); }
    /// Screen pixel where a world point shows.
    Vec2 ScreenOfWorld(Vec2 world) const { return camera->WorldToScreenPoint(world); }

    void Down(Vec2 canvasPoint, int finger = 0) { harness_.TouchDown(Screen(canvasPoint), finger); }
    void MoveTo(Vec2 canvasPoint, int finger = 0) {
        harness_.TouchMove(Screen(canvasPoint), finger);
    }
    void Up(Vec2 canvasPoint, int finger = 0) { harness_.TouchUp(Screen(canvasPoint), finger); }
    /// A tap at a canvas point: down in one frame, up in the next.
    void Tap(Vec2 canvasPoint) {
        Down(canvasPoint);
        Step();
        Up(canvasPoint);
        Step();
    }

    Camera* camera = nullptr;
    Node* canvasNode = nullptr;
    Canvas* canvas = nullptr;

private:
    Harness harness_;
};

}  // namespace kelvo
