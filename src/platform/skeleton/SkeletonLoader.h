#pragma once
// Reads a skeleton description from JSON:
//
//   { "bones": [ {"name": "root"},
//                {"name": "torso", "parent": "root", "x": 0, "y": 1.5, "rotation": 90,
//                 "scaleX": 1, "scaleY": 1, "length": 1.3} ],
//     "slots": [ {"name": "torso", "bone": "torso", "attachment": "torso", "color": "#FFFFFF"} ],
//     "skins": { "default": { "torso": { "torso": { "shapes": [
//                  {"type": "line", "from": [0, 0], "to": [1.3, 0], "width": 0.18,
//                   "color": "#1B1B1B", "tintBySkin": true} ] } } } },
//     "animations": { "idle": { "duration": 1.6,
//        "bones": { "torso": { "rotate": [ {"time": 0, "angle": 0, "curve": "InOutSine"},
//                                          {"time": 0.8, "angle": 4} ],
//                              "translate": [ {"time": 0, "x": 0, "y": 0} ],
//                              "scale": [ {"time": 0, "x": 1, "y": 1, "curve": [0.3, 0, 0.7, 1]} ]
//                              } },
//        "slots": { "torso": { "attachment": [ {"time": 0.5, "name": null} ],
//                              "color": [ {"time": 0, "color": "#FFFFFF80"} ] } } } } }
//
// Bones list parents before children; slots are drawn in list order. Shape types: line (from,
// to, width, roundCaps), polyline (points, width, closed, roundCaps), circle (center, radius),
// ring (center, radius, width), arc (center, radius, start, end, width, endWidth), polygon
// (points), roundedRect (center, size, cornerRadius), roundedRectOutline (and width),
// gradientRect (center, size, color at the bottom, color2 at the top). Colours are "#RRGGBB",
// "#RRGGBBAA" or [r, g, b(, a)] in 0..1. Curves are "linear" (the default), "stepped", an ease
// name or Bezier control points [cx1, cy1, cx2, cy2]. An animation lasts until its last key
// unless it gives a duration. Unknown fields are errors, so typing mistakes show.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/skeleton/SkeletonData.h"

namespace kelvo {

class SkeletonLoader {
public:
    /// Builds skeleton data from a parsed document. On a mistake returns nullptr and sets `error`
    /// to "FILE: /json/pointer: what is wrong".
    static std::shared_ptr<SkeletonData> Parse(const nlohmann::json& doc, const std::string& file,
                                               std::string& error);
    /// Reads content/`contentName`. A missing or broken file logs the error and gives an empty
    /// skeleton (no bones), which draws nothing.
    static std::shared_ptr<SkeletonData> Load(const std::string& contentName,
                                              const std::string& dataName);
};

}  // namespace kelvo
