#pragma once
// How this machine last showed the game: fullscreen or not, and the window's size and place.
// Kept in DATA_DIR/window.json, apart from the saved progress, since it belongs to the machine
// and not to the player's game. Read tolerantly: a missing file gives the defaults quietly, a
// damaged one the defaults and one error line (the bad file is moved aside, never overwritten).
#include <optional>
#include <string>

namespace kelvo {

struct WindowSettings {
    bool fullscreen = false;
    /// The windowed size in screen points (what the window goes back to from fullscreen).
    int width = 1600;
    int height = 720;
    /// The windowed position; unset: centred on the screen.
    std::optional<int> x, y;

    static std::string PathIn(const std::string& dataDir);
    /// The settings of DATA_DIR/window.json, or the defaults.
    static WindowSettings Load(const std::string& dataDir);
    /// Writes DATA_DIR/window.json (through a temporary file, so a crash leaves the old one);
    /// false with an error line when it cannot.
    bool Save(const std::string& dataDir) const;

    bool operator==(const WindowSettings&) const = default;
};

}  // namespace kelvo
