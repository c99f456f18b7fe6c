#pragma once
// NoticePanel: a notice popup with a text; with `checkInternet` it also shows the no-network
// picture and, once put away, stays until the device has a network again.
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace kelvo {

class Node;
class Text;

class NoticePanel : public Component {
public:
    Handle<Node> popup;
    Handle<Text> contentTxt;
    /// The text to show.
    std::string content;
    Handle<Node> noInternetObj;
    Handle<Node> vfxNoInternet;
    bool checkInternet = false;
    /// Kept after hiding (true) or destroyed with it.
    bool canCache = true;

    void Show();
    void Hide();
    bool IsShown() const { return shown_; }

private:
    Routine WatchNetwork();
    bool shown_ = false;
};

}  // namespace kelvo
