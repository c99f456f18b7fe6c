#pragma once
// Showing a node and writing a label through handles that may have gone: panels, badges and
// labels are referenced from content, and one missing from a scene is simply not there to change.
#include <string>

#include "platform/Handle.h"
#include "platform/Node.h"
#include "platform/ui/Text.h"

namespace kelvo {

inline void Show(const Handle<Node>& node, bool shown) {
    if (Node* n = node.Get()) n->SetActive(shown);
}

inline void Write(const Handle<Text>& label, const std::string& text) {
    if (Text* t = label.Get()) t->text = text;
}

}  // namespace kelvo
