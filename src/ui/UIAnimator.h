#pragma once
// UIAnimator: an animation of a UI object that plays while the object is shown, with the named
// switches ("End", "IsRun") that buttons and animation events set on it. Each animation of the
// front end derives from it; disabling it stops the animation where it is.
#include <map>
#include <string>

#include "platform/Component.h"

namespace kelvo {

class UIAnimator : public Component {
public:
    /// Sets a named switch the animation reads.
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    /// A named switch; false when it was never set.
    bool GetBool(const std::string& name) const;

private:
    std::map<std::string, bool> bools_;
};

}  // namespace kelvo
