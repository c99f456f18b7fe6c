#pragma once
// The saved progress a fresh install starts with, written before the game scene exists (the
// loading scene) or, when the game scene starts on its own, by GameController.
//
// The first run is the one whose "IsFirstPlay" is absent. A default is only ever written over a
// key that is absent, and "IsFirstPlay" = 1 goes last: a run killed half-way writes the rest on
// the next launch, and a damaged value of one key never resets the others (an "IsFirstPlay" of
// the wrong kind on a played save is logged and stored back as 1, and leaves "Level", the coins
// and the items alone).

namespace kelvo {

/// "IsPlaySurvival", "LevelSurvival", "MaxLevelSurvival" and the first-run defaults.
/// `withLastOpenDay` also stores today under "LastOpenDay" (the loading scene's copy does).
/// True when this was the first run.
bool WriteFirstRunDefaults(bool withLastOpenDay);

}  // namespace kelvo
