#pragma once
// The pictures the desktop shows beside a reminder, drawn from shapes and written once as PNGs:
// "icon_1" (the game: an archer on orange), "icon_0" (a target on navy) and "alarm" (a clock).
#include <string>

namespace kelvo {

/// Writes FOLDER/NAME.png for each icon that is not there yet; false (logged) when one cannot be.
bool WriteNotificationIcons(const std::string& folder);

}  // namespace kelvo
