#pragma once
// Reads clip definitions from their JSON form (content/sounds.json). Bad content is logged as
// one error per bad field, naming the file, the clip and the field; such a clip plays as silence.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/audio/ClipDefinition.h"

namespace kelvo {

class ClipDefinitionReader {
public:
    /// The clip `name` from its JSON; nullopt (after the error lines) when any field is bad.
    static std::optional<ClipDefinition> Read(const std::string& source, const std::string& name,
                                              const nlohmann::json& json);
    /// MIDI number of a note name ("C4" = 60, "F#3", "Bb2") or of a number written as text.
    static std::optional<float> ParseNote(const std::string& text);
};

}  // namespace kelvo
