/*
 * Writes a clip as a 44-byte header followed by its samples, every number low byte first whatever
 * the machine's own byte order. Stream errors are sticky, so the single check at the end also
 * catches a failed open.
 */
#include "platform/audio/WavFile.h"

#include <cstdint>
#include <fstream>

#include "platform/Log.h"

namespace kelvo {
namespace {
void Put32(std::ofstream& out, uint32_t v) {
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff),
                       char((v >> 24) & 0xff)};
    out.write(b, 4);
}
void Put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
    out.write(b, 2);
}
}  // namespace

bool WavFile::Save(const AudioClip& clip, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    const uint32_t dataBytes = uint32_t(clip.Samples().size() * 2);
    const uint16_t channels = uint16_t(clip.Channels());
    out.write("RIFF", 4);
    // The 36 counts the header bytes after this field: 4 for "WAVE", 24 for the format chunk, 8
    // for the data chunk's own header.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, uint32_t(clip.SampleRate()));
    Put32(out, uint32_t(clip.SampleRate()) * channels * 2);
    Put16(out, uint16_t(channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (int16_t s : clip.Samples()) Put16(out, uint16_t(s));
    if (!out) {
        Log::Error(path, ": cannot write the WAV file");
        return false;
    }
    return true;
}

}  // namespace kelvo
