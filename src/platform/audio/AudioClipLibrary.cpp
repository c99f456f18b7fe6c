#include "platform/audio/AudioClipLibrary.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/Log.h"
#include "platform/content/Content.h"
#include "platform/audio/ClipDefinitionReader.h"
#include "platform/audio/Sequencer.h"
#include "platform/audio/Synth.h"

namespace kelvo {
namespace {
// What a bad or unknown clip plays: short enough not to hold up anything waiting on it.
constexpr float kSilenceSeconds = 0.1f;
}  // namespace

AudioClipLibrary& AudioClipLibrary::Get() {
    static AudioClipLibrary library;
    return library;
}

std::string AudioClipLibrary::DefaultPath() {
    // The game's content folder, wherever it was found (an installed game has its own).
    return (Content::Root() / "sounds.json").string();
}

bool AudioClipLibrary::Load(const std::string& path) {
    Clear();
    loaded_ = true;
    source_ = path;
    std::ifstream file(path);
    if (!file) {
        Log::Error(path, ": cannot open the sounds file; every clip plays as silence");
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        Log::Error(path, ": not valid JSON (", e.what(), "); every clip plays as silence");
        return false;
    }
    LoadJson(root, path);
    return true;
}

void AudioClipLibrary::LoadJson(const nlohmann::json& root, const std::string& source) {
    Clear();
    loaded_ = true;
    source_ = source;
    auto clips = root.is_object() ? root.find("clips") : root.end();
    if (!root.is_object() || clips == root.end() || !clips->is_object()) {
        Log::Error(source, ": expected an object with \"clips\" (clip name -> definition)");
        return;
    }
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "clips") Log::Error(source, ": unknown field \"", it.key(), "\"");
    for (auto it = clips->begin(); it != clips->end(); ++it)
        entries_[it.key()].definition = ClipDefinitionReader::Read(source, it.key(), it.value());
}

void AudioClipLibrary::EnsureLoaded() {
    if (!loaded_) Load(DefaultPath());
}

std::shared_ptr<const AudioClip> AudioClipLibrary::GetClip(const std::string& name) {
    EnsureLoaded();
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        Log::Error(source_, ": no clip named \"", name, "\"; it plays as silence");
        // Remembered as a bad entry so the error is said once, not on every play.
        it = entries_.try_emplace(name).first;
    }
    Entry& entry = it->second;
    if (!entry.clip && entry.ahead) {
        // Waits while a background thread renders it; renders it here if none has begun yet.
        // The render record stays until the threads are joined: one may still look at it.
        RenderOnce(*entry.ahead, *entry.definition);
        entry.clip = entry.ahead->clip;
    }
    if (!entry.clip) entry.clip = std::make_shared<const AudioClip>(MakeClip(name, entry));
    return entry.clip;
}

bool AudioClipLibrary::NeedsSynthesis(const Entry& entry) const {
    return entry.definition &&
           (renderSamples_ || !entry.definition->music || !entry.definition->music->loop);
}

AudioClip AudioClipLibrary::MakeClip(const std::string& name, const Entry& entry) const {
    if (!entry.definition) return AudioClip::Silence(name, kSilenceSeconds);
    if (!NeedsSynthesis(entry))
        return AudioClip::Silence(name, Sequencer::Length(*entry.definition->music));
    return Synth::Render(*entry.definition);
}

void AudioClipLibrary::RenderOnce(AheadRender& ahead, const ClipDefinition& definition) {
    std::call_once(ahead.once, [&] {
        ahead.clip = std::make_shared<const AudioClip>(Synth::Render(definition));
    });
}

void AudioClipLibrary::RenderAhead() {
    EnsureLoaded();
    JoinWorkers();
    // Each task owns its entry's render: the map is only read here, on the main thread, and
    // rendering reads nothing but the clip's own definition.
    auto tasks = std::make_shared<std::vector<std::pair<AheadRender*, const ClipDefinition*>>>();
    for (auto& [name, entry] : entries_) {
        if (entry.clip || entry.ahead || !NeedsSynthesis(entry)) continue;
        entry.ahead = std::make_unique<AheadRender>();
        tasks->emplace_back(entry.ahead.get(), &*entry.definition);
    }
    if (tasks->empty()) return;
    auto next = std::make_shared<std::atomic<size_t>>(0);
    auto work = [tasks, next] {
        for (size_t i = (*next)++; i < tasks->size(); i = (*next)++) {
            try {
                RenderOnce(*(*tasks)[i].first, *(*tasks)[i].second);
            } catch (const std::exception&) {
                // Left for GetClip, which renders it again on the main thread.
            }
        }
    };
    // One core stays with the main thread, which goes on starting the game meanwhile.
    const size_t cores = std::max(2u, std::thread::hardware_concurrency());
    const size_t workers = std::min(tasks->size(), cores - 1);
    for (size_t i = 0; i < workers; ++i) workers_.emplace_back(work);
}

void AudioClipLibrary::JoinWorkers() {
    workers_.clear();  // a jthread joins as it goes
}

bool AudioClipLibrary::HasClip(const std::string& name) {
    EnsureLoaded();
    auto it = entries_.find(name);
    return it != entries_.end() && it->second.definition.has_value();
}

std::vector<std::string> AudioClipLibrary::ClipNames() {
    EnsureLoaded();
    std::vector<std::string> names;
    for (auto& [name, entry] : entries_)
        if (entry.definition) names.push_back(name);
    return names;
}

void AudioClipLibrary::RenderAll() {
    RenderAhead();
    for (const std::string& name : ClipNames()) GetClip(name);
}

AudioClipLibrary::~AudioClipLibrary() {
    JoinWorkers();
}

void AudioClipLibrary::Clear() {
    JoinWorkers();
    entries_.clear();
    loaded_ = false;
    source_.clear();
}

}  // namespace kelvo
