#pragma once
// Writes clips as WAV files, to listen to what the synthesiser made outside the game.
#include <string>

#include "platform/audio/AudioClip.h"

namespace kelvo {

class WavFile {
public:
    /// Writes 16-bit PCM WAV; false (with an error line) if the file cannot be written.
    static bool Save(const AudioClip& clip, const std::string& path);
};

}  // namespace kelvo
