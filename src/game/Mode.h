#pragma once
// Which mode is being played and in which phase the match is. The values are the integers the
// game compares and hands around, so they never change.

namespace kelvo {

enum class Mode : int {
    Endless = 0,  // the campaign of numbered levels
    PvP = 1,      // two players on one device
    PvAI = 2,     // set by the main menu's online button
    Survival = 3,
    Halloween = 4,
};

enum class StateGame : int {
    StartGame = 0,    // in the menus, no match runs
    RunningGame = 1,  // fighters act only in this state
    EndGame = 2,      // the result panel is shown
};

}  // namespace kelvo
