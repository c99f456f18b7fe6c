/*
 * Looks switches up with find, so reading an unset name adds no entry.
 */
#include "ui/UIAnimator.h"

namespace kelvo {

bool UIAnimator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

}  // namespace kelvo
