#pragma once
// The game clock. Game time runs at timeScale (0 freezes it, and with it game-time waits and the
// fixed steps); unscaled and real time keep running.

namespace kelvo {

struct Time {
    /// Seconds of game time since start (inside a fixed step: the fixed clock).
    static inline double time = 0;
    /// Seconds of unscaled time since start.
    static inline double unscaledTime = 0;
    /// Seconds since the game started; advances at frame rate even when paused.
    static inline double realtimeSinceStartup = 0;
    /// Game-time length of this frame (fixedDeltaTime inside a fixed step).
    static inline float deltaTime = 0;
    static inline float unscaledDeltaTime = 0;
    /// Running average of deltaTime, for frame-rate displays and soft animation.
    static inline float smoothDeltaTime = 0;
    static inline float fixedDeltaTime = 0.02f;
    static inline double fixedTime = 0;
    static inline float timeScale = 1;
    static inline int frameCount = 0;
    /// True while FixedUpdate and the physics step run.
    static inline bool inFixedStep = false;
    /// Longest frame the game clock accepts; longer hitches are cut so physics stays stable.
    static inline float maximumDeltaTime = 0.1f;

    static void Reset() {
        time = unscaledTime = realtimeSinceStartup = fixedTime = 0;
        deltaTime = unscaledDeltaTime = smoothDeltaTime = 0;
        fixedDeltaTime = 0.02f;
        timeScale = 1;
        frameCount = 0;
        inFixedStep = false;
    }
};

}  // namespace kelvo
