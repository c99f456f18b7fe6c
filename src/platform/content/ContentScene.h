#pragma once
// Scenes described in content: a JSON file listing the scene's root nodes, each written in place
// or as a template instance ({"template": "templates/manager", "position": [0, 0]}). Paths in the
// scene's fields start with a root's name ("Canvas/MainMenu").
#include <string>

namespace kelvo {

/// Registers scene `name` with the SceneManager, built from the content file `file`. A file that
/// does not load logs every error and leaves the scene empty.
void RegisterContentScene(const std::string& name, const std::string& file);

}  // namespace kelvo
