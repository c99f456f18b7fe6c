#pragma once
// Every clip of the game by name, defined in content/sounds.json and rendered by the synthesiser
// the first time it is asked for (then kept).
#include <map>
#include <memory>
#include <mutex>
#include <thread>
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
    /// Renders every clip now, so that no frame of a match pays for it.
    void RenderAll();
    /// Starts rendering every clip that needs the synthesiser (as SetRenderSamples stands now)
    /// on background threads, one per spare core, while the game goes on starting. GetClip
    /// takes its clip from there, waiting only while that clip is still being rendered.
    void RenderAhead();
    /// Forgets every definition and rendered clip.
    void Clear();
    /// With `render` false (a headless run, where nothing is heard) the looping music tracks,
    /// most of the synthesiser's start-up work, are not rendered: each is silence one pass of its
    /// sequence long. Other clips are short and are rendered, since their length depends on
    /// where their sound dies away.
    void SetRenderSamples(bool render) { renderSamples_ = render; }

    AudioClipLibrary() = default;
    AudioClipLibrary(const AudioClipLibrary&) = delete;
    AudioClipLibrary& operator=(const AudioClipLibrary&) = delete;
    ~AudioClipLibrary();

private:
    // A clip rendered ahead: whichever thread comes first renders it, the others wait for it.
    struct AheadRender {
        std::once_flag once;
        std::shared_ptr<const AudioClip> clip;
    };
    struct Entry {
        std::optional<ClipDefinition> definition;  // empty: the content was bad
        std::shared_ptr<const AudioClip> clip;
        std::unique_ptr<AheadRender> ahead;  // set by RenderAhead; kept while its threads run
    };
    static void RenderOnce(AheadRender& ahead, const ClipDefinition& definition);
    void JoinWorkers();
    bool renderSamples_ = true;
    /// What an entry's clip is made of when it is first asked for.
    AudioClip MakeClip(const std::string& name, const Entry& entry) const;
    /// True when making the entry's clip means running the synthesiser.
    bool NeedsSynthesis(const Entry& entry) const;
    std::map<std::string, Entry> entries_;
    bool loaded_ = false;
    std::string source_;
    // Last, so that they are joined before the entries they render into go away.
    std::vector<std::jthread> workers_;
};

}  // namespace kelvo
