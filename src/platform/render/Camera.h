#pragma once
// The orthographic camera: looks at its node's world position, shows `orthographicSize` world
// units above and below the centre, and clears to its background colour.
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

namespace kelvo {

/// The game's orthographic camera; the main one is what the renderer draws through.
class Camera : public Component {
public:
    /// Half the visible height in world units.
    float orthographicSize = 5;
    /// The frame is cleared to this before anything is drawn.
    Color backgroundColor = Color::Hex(0x6EC1F0);
    /// Draws the frame (the world and the canvases in it) mirrored left to right, texts still
    /// readable. Only the picture turns round: screen and world points convert as before, so
    /// what is simulated is the same either way; the player's touches are mirrored to match.
    bool mirrorX = false;

    /// The camera the game draws through: the first enabled one (nullptr when there is none).
    static Camera* main();

    /// World point under a screen point (pixels, origin bottom-left, Input's screen size).
    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
    /// Same, for a screen of the given size.
    Vec2 ScreenToWorldPoint(Vec2 screen, Vec2 screenSize) const;
    Vec2 WorldToScreenPoint(Vec2 world, Vec2 screenSize) const;
    /// Pixels per world unit on a screen `screenHeight` pixels tall.
    float PixelsPerUnit(float screenHeight) const;
    /// Width and height of the visible world area on Input's screen.
    Vec2 ViewSize() const;
    /// World to pixel matrix for an output of `width` x `height` (pixel origin top-left, y down).
    Mat23 WorldToPixelMatrix(int width, int height) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline Handle<Camera> main_;
};

}  // namespace kelvo
