#pragma once
// A picture held as RGBA pixels, first row at the top: avatars downloaded for the leaderboard
// and screen captures.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvo {

struct Picture {
    int width = 0;
    int height = 0;
    /// width * height * 4 bytes, rows top to bottom.
    std::vector<uint8_t> rgba;
};

/// Reads a PNG or JPEG from memory; nothing for anything else, or for a picture wider or taller
/// than `maxSide` pixels (a hostile download must not take the memory).
std::optional<Picture> DecodePicture(const std::string& bytes, int maxSide = 1024);
/// The square of up to `side` pixels at the lower-left corner, never reaching past the picture.
Picture CropLowerLeft(const Picture& picture, int side);
/// Writes the picture as a PNG file; false (with an error line) when it cannot.
bool WritePng(const Picture& picture, const std::string& path);

}  // namespace kelvo
