/*
 * Measures the main camera's view once, at start, and builds three box colliders around it as
 * children of this node; they do not follow a camera that moves or zooms later.
 */
#include "combat/CreateEdge.h"

#include <string>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"

namespace kelvo {

namespace {

void AddEdge(Node* parent, const std::string& name, Vec2 center, Vec2 size, float z) {
    Node* edge = Node::Create(name, parent);
    edge->tag = "EdgeScreen";
    edge->layer = CreateEdge::kEdgeLayer;
    // Set as a world position after parenting, so the edge lands beside the camera's view wherever
    // the parent stands.
    edge->transform.SetPosition(Vec3(center, z));
    edge->AddComponent<BoxCollider2D>()->size = size;
}

}  // namespace

void CreateEdge::Start() {
    Camera* camera = Camera::main();
    if (!camera) {
        Log::Error("CreateEdge found no camera: loose pieces will not be caught at the edges");
        return;
    }
    const Vec2 view = camera->ViewSize();
    const Vec2 c = camera->transform->GetPosition().xy();
    // Centres lie half a thickness beyond the view, so each inner face meets its edge: a view 20
    // wide centred on x = 0 with colDepth 4 puts the right centre at 12, spanning 10 to 14.
    const float halfW = view.x / 2, halfH = view.y / 2, half = colDepth / 2;
    AddEdge(node, "RightEdge", {c.x + halfW + half, c.y}, {colDepth, view.y}, zPosition);
    AddEdge(node, "LeftEdge", {c.x - halfW - half, c.y}, {colDepth, view.y}, zPosition);
    AddEdge(node, "BottomEdge", {c.x, c.y - halfH - half}, {view.x, colDepth}, zPosition);
}

KELVO_REGISTER_COMPONENT(CreateEdge, "CreateEdge", [](FieldReader& r, CreateEdge& c) {
    r.Field("colDepth", c.colDepth);
    r.Field("zPosition", c.zPosition);
});

}  // namespace kelvo
