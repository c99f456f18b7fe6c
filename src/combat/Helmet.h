#pragma once
// Helmet, on the helmet piece of an outfit: it absorbs arrows until it is knocked off.
#include "platform/Component.h"
#include "platform/Handle.h"

namespace kelvo {

class StickMan;

class Helmet : public Component {
public:
    /// How many more arrows it absorbs before the next one knocks it off (template value).
    int countBlockArrow = 0;
    /// The wearer; set when the outfit is fitted.
    Handle<StickMan> stickMan;
};

}  // namespace kelvo
