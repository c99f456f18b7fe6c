/*
 * Guards the point list against bad indices and draws it as one open polyline.
 */
#include "platform/render/LineRenderer.h"

#include "platform/Node.h"
#include "platform/render/Painter.h"

namespace kelvo {

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the list.
    positions.resize(size_t(count < 0 ? 0 : count));
}

void LineRenderer::SetPosition(int index, Vec2 position) {
    if (index >= 0 && index < int(positions.size())) positions[size_t(index)] = position;
}

Vec2 LineRenderer::GetPosition(int index) const {
    return index >= 0 && index < int(positions.size()) ? positions[size_t(index)] : Vec2{};
}

void LineRenderer::Draw(Painter& painter) const {
    if (positions.size() < 2 || color.a <= 0) return;
    // Polyline transforms points as it adds them, so the model must be set first.
    painter.SetModel(useWorldSpace ? Mat23{} : transform->WorldMatrix());
    painter.Polyline(positions, width, color, false, roundCaps ? LineCap::Round : LineCap::Butt);
}

}  // namespace kelvo
