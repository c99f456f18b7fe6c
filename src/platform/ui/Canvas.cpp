#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace kelvo {

RectTransform* Canvas::Rect() const {
    return node->GetComponent<RectTransform>();
}

Vec2 Canvas::ScreenToCanvasPoint(Vec2 screen) const {
    return (screen - view_.screenSize * 0.5f) / scaleFactor_;
}

Vec2 Canvas::CanvasToScreenPoint(Vec2 canvasPoint) const {
    return canvasPoint * scaleFactor_ + view_.screenSize * 0.5f;
}

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> all;
    return all;
}
uint64_t registryVersion = 0;
}  // namespace

const std::vector<Canvas*>& Canvas::All() {
    return Registry();
}

uint64_t Canvas::AllVersion() {
    return registryVersion;
}

Canvas::Canvas() {
    sortingLayer = "UI";
    Registry().push_back(this);
    ++registryVersion;
}

Canvas::~Canvas() {
    std::erase(Registry(), this);
    ++registryVersion;
}

void Canvas::Fit(const UiView& view) const {
    view_ = view;
    float refHeight = referenceResolution.y > 0 ? referenceResolution.y : 1080.0f;
    scaleFactor_ = view.screenSize.y > 0 ? view.screenSize.y / refHeight : 1.0f;
    if (minimumWidth > 0 && view.screenSize.x > 0 &&
        view.screenSize.x / scaleFactor_ < minimumWidth)
        scaleFactor_ = view.screenSize.x / minimumWidth;
    size_ = {view.screenSize.x / scaleFactor_,
             view.screenSize.y > 0 ? view.screenSize.y / scaleFactor_ : refHeight};
    if (RectTransform* rt = Rect()) rt->SetRootRect(size_);

    // Reference units to world units: the window's height in world units over its height in
    // reference units. The window's pixel size drops out, so the UI keeps its place in the world.
    float worldPerUnit = view.worldHeight / size_.y;
    Vec2 parentScale{1, 1};
    if (Transform* parent = transform->Parent()) parentScale = parent->LossyScale();
    if (std::fabs(parentScale.x) < 1e-6f) parentScale.x = 1;
    if (std::fabs(parentScale.y) < 1e-6f) parentScale.y = 1;
    transform->localRotation = 0;
    transform->localScale = {worldPerUnit / parentScale.x, worldPerUnit / parentScale.y, 1};
    transform->SetPosition(Vec3(view.center, transform->GetPosition().z));
}

void Canvas::Awake() {
    if (!node->GetComponent<RectTransform>()) node->AddComponent<RectTransform>();
}

void Canvas::Draw(Painter& painter) const {
    // A canvas inside another is just a group of it, drawn with the outer tree.
    if (Node* parent = node->Parent(); parent && parent->GetComponentInParent<Canvas>()) return;
    UiSystem::Get().DrawCanvas(*this, painter);
}

}  // namespace kelvo
