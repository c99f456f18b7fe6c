#pragma once
// Start-up glue between content and the engine: the names content gives the engine's own
// components ("Rigidbody2D", "ShapeRenderer", "Image", ...) with readers for their fields, and
// the game's physics layers and sorting layers, read from content/settings.
//
//   RegisterEngineComponents();   // before any template loads
//   LoadEngineSettings();         // physics layers and sorting layers
//   int fighters = LayerFromName("Fighter");
//
// Shapes of a ShapeRenderer are written as the skeleton files write them:
//   {"type": "line", "from": [0, 0], "to": [0, -1.27], "width": 0.32, "color": "#FFFFFF"}
// (line, polyline, circle, ring, arc, polygon, roundedRect, roundedRectOutline, gradientRect).
// Fields keep their C++ names, except Image::type, written "imageType" ("type" names the
// component).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kelvo {

class Renderer;

/// Registers every engine component type under its class name; safe to call more than once.
void RegisterEngineComponents();

/// Reads content/settings/physics.json (layer names, which layers touch) and
/// content/settings/sorting.json (sorting layers, back to front) and applies them to the physics
/// world and to the renderer that exists now. A missing or broken file logs an error naming it
/// and keeps the engine's defaults for that part. False if anything was wrong.
bool LoadEngineSettings();
/// Gives a renderer made after LoadEngineSettings the game's sorting layers (no-op before).
void ApplySortingLayers(Renderer& renderer);
/// The sorting layers read from content, back to front; empty before LoadEngineSettings.
const std::vector<std::string>& GameSortingLayers();
/// Physics layer of a name from the settings ("Fighter"); -1 (and an error line) when unknown.
int LayerFromName(std::string_view name);
/// Mask with the bit of every named layer set; unknown names log an error and add nothing.
uint32_t LayerMaskOf(std::initializer_list<std::string_view> names);

}  // namespace kelvo
