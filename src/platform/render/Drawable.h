#pragma once
// Base of every component the renderer draws. The renderer sorts drawables by sorting layer, then
// order in layer, then creation order, and calls Draw with the camera's view set on the painter.
#include <string>

#include "platform/Component.h"

namespace kelvo {

class Painter;

/// A component the renderer draws.
class Drawable : public Component {
public:
    /// Name of a sorting layer (see Renderer::SetSortingLayers); unknown names draw as "Default".
    std::string sortingLayer = "Default";
    /// Higher draws later (on top) within the layer.
    int orderInLayer = 0;

    /// Draws through the painter; runs in the draw phase and must not change game state.
    virtual void Draw(Painter& painter) const = 0;
};

}  // namespace kelvo
