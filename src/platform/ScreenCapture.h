#pragma once
// The screen as the player sees it, as a picture: the window's frame, or, in a run without a
// window (headless, tests), the scene drawn offscreen at the screen's size.
#include "platform/Picture.h"

namespace kelvo {

/// Reads the current frame; an empty picture (with an error line) when nothing can be drawn.
Picture CaptureScreen();

}  // namespace kelvo
