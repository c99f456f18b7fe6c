#pragma once
// The game's scenes and the start-up order that must run before any of them is built:
//
//   RegisterGameScenes();          // once, before the first scene loads
//   SceneManager::LoadScene("game");
//
// "game" is content/scenes/game.json: the managers, the camera, the background, the canvas and
// the fighter, effect and outfit templates the matches use. "fighters" is a sandbox that shows
// two fighters facing each other on the background, the player's one dressed in an outfit.

namespace kelvo {

/// Registers every component type content can name (the engine's and the game's), loads the
/// physics and sorting layers from content/settings and registers the scenes "game" and
/// "fighters". Safe to call again (after an engine reset, say); it only refreshes.
void RegisterGameScenes();

/// Registers "sandbox": the fighters sandbox with the player's bow drawn by dragging a finger.
void RegisterSandboxScene();

/// The outfit (catalogue index 0 to 19) the "fighters" sandbox dresses its player in; -1 dresses
/// nobody. Takes effect the next time the scene is built.
void SetFightersSceneOutfit(int index);

}  // namespace kelvo
