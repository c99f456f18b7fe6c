#pragma once
// Every clip of the game by name, defined in content/sounds.json and rendered by the synthesiser
// the first time it is asked for (then kept).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipDefinition.h"

namespace kelvo {

class AudioClipLibrary {
public:
    /// The game's library; reads the default sounds file on first use.
    static AudioClipLibrary& Get();
    /// content/sounds.json of the build tree.
    static std::string DefaultPath();

    /// Reads clip definitions (no rendering yet), replacing what was loaded. A missing or broken
    /// file, or a bad clip, logs an error; bad clips play as silence. False if the file failed.
    bool Load(const std::string& path);
    /// Same, from JSON already read; `source` names it in error lines.
    void LoadJson(const nlohmann::json& root, const std::string& source);
    /// Loads the default file unless something was loaded already.
    void EnsureLoaded();

    /// The clip, rendered on first use. An unknown name logs one error and gives silence.
    std::shared_ptr<const AudioClip> GetClip(const std::string& name);
    bool HasClip(const std::string& name);
    /// Names of every clip whose definition is good, sorted.
    std::vector<std::string> ClipNames();
    /// Renders every clip now, so that no frame of a match pays for it (costs about a second).
    void RenderAll();
    /// Forgets every definition and rendered clip.
    void Clear();
    /// With `render` false (a headless run, where nothing is heard) the looping music tracks,
    /// most of the synthesiser's start-up work, are not rendered: each is silence one pass of its
    /// sequence long. Other clips are short and are rendered, since their length depends on
    /// where their sound dies away.
    void SetRenderSamples(bool render) { renderSamples_ = render; }

private:
    bool renderSamples_ = true;
    struct Entry {
        std::optional<ClipDefinition> definition;  // empty: the content was bad
        std::shared_ptr<const AudioClip> clip;
    };
    std::map<std::string, Entry> entries_;
    bool loaded_ = false;
    std::string source_;
};

}  // namespace kelvo
