/*
 * Puts off all loading until the registered function runs: it holds its own copies of the name and
 * the file, loads the template then, and instantiates nothing unless the template is Ok, so a bad
 * file shows up when the scene is built.
 */
#include "platform/content/ContentScene.h"

#include <exception>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/content/Template.h"

namespace kelvo {

void RegisterContentScene(const std::string& name, const std::string& file) {
    SceneManager::Register(name, [name, file](Scene&) {
        try {
            TemplatePtr scene = Template::LoadScene(file);
            if (!scene->Ok()) {
                Log::Error("scene \"", name, "\" stays empty: its content did not load");
                for (const std::string& e : scene->Errors()) Log::Error(e);
                return;
            }
            scene->InstantiateScene();
        } catch (const std::exception& e) {
            // A scene switch runs inside the frame loop; nothing may escape it.
            Log::Error("scene \"", name, "\" could not be built: ", e.what());
        }
    });
}

}  // namespace kelvo
