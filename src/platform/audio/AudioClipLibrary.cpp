#include "platform/audio/AudioClipLibrary.h"

#include <fstream>
#include <sstream>

#include "platform/Log.h"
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
    return std::string(KELVO_CONTENT_DIR) + "/sounds.json";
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
        it = entries_.emplace(name, Entry{}).first;
    }
    Entry& entry = it->second;
    if (!entry.clip) {
        if (!entry.definition)
            entry.clip = std::make_shared<const AudioClip>(AudioClip::Silence(name, kSilenceSeconds));
        else if (!renderSamples_ && entry.definition->music && entry.definition->music->loop)
            entry.clip = std::make_shared<const AudioClip>(
                AudioClip::Silence(name, Sequencer::Length(*entry.definition->music)));
        else
            entry.clip = std::make_shared<const AudioClip>(Synth::Render(*entry.definition));
    }
    return entry.clip;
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
    for (const std::string& name : ClipNames()) GetClip(name);
}

void AudioClipLibrary::Clear() {
    entries_.clear();
    loaded_ = false;
    source_.clear();
}

}  // namespace kelvo
