#pragma once
// Reading a template's settings without building it: a panel can name a boss or show its looks
// from the boss's template alone.
#include <string>

#include "platform/content/Template.h"

namespace kelvo {

/// A text field of the first component of type `type` on a template's root; empty when the
/// template failed to load or has no such text.
std::string TemplateRootText(const TemplatePtr& t, const char* type, const char* field);

}  // namespace kelvo
