/*
 * Turns the window settings into a small JSON file and back. Load parses the text, checks each
 * field and returns either a wholly valid result or plain defaults, never a mix with a rejected
 * file's values. Save writes the same keys to a sibling file, then renames it over the real one.
 * Both find the file through PathIn, so they must be given the same directory.
 */
#include "platform/WindowSettings.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/DamagedFile.h"
#include "platform/Log.h"

namespace kelvo {
namespace {

constexpr int kMinSide = 64;
constexpr int kMaxSide = 16384;
// A window placed further off than this is taken as a screen that is gone.
constexpr int kMaxOffset = 65536;

}  // namespace

std::string WindowSettings::PathIn(const std::string& dataDir) {
    return (std::filesystem::path(dataDir) / "window.json").string();
}

WindowSettings WindowSettings::Load(const std::string& dataDir) {
    WindowSettings defaults;
    const std::string path = PathIn(dataDir);
    std::ifstream in(path, std::ios::binary);
    if (!in) return defaults;  // a first run: nothing remembered yet
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string problem;
    // Filled apart from the defaults, so a field that fails late cannot leak earlier ones into the
    // result.
    WindowSettings s;
    try {
        const nlohmann::json doc = nlohmann::json::parse(text.str());
        if (!doc.is_object()) throw std::runtime_error("not an object");
        // An absent key gives nullopt, but a present one of the wrong kind or range throws: width
        // 63 or 1600.0 condemns the whole file. The contains check must come first, as operator[]
        // on a const object needs an existing key.
        auto whole = [&](const char* key, int min, int max) -> std::optional<int> {
            if (!doc.contains(key)) return std::nullopt;
            const auto& v = doc[key];
            if (!v.is_number_integer() || v.get<long long>() < min || v.get<long long>() > max)
                throw std::runtime_error(std::string("\"") + key + "\" is not a whole number in " +
                                         std::to_string(min) + ".." + std::to_string(max));
            return v.get<int>();
        };
        if (doc.contains("fullscreen")) {
            if (!doc["fullscreen"].is_boolean())
                throw std::runtime_error("\"fullscreen\" is not true or false");
            s.fullscreen = doc["fullscreen"].get<bool>();
        }
        s.width = whole("width", kMinSide, kMaxSide).value_or(defaults.width);
        s.height = whole("height", kMinSide, kMaxSide).value_or(defaults.height);
        s.x = whole("x", -kMaxOffset, kMaxOffset);
        s.y = whole("y", -kMaxOffset, kMaxOffset);
        if (s.x.has_value() != s.y.has_value()) throw std::runtime_error("x without y");
        return s;
    } catch (const std::exception& e) {
        problem = e.what();
    }
    std::string why;
    auto moved = MoveDamagedFileAside(path, &why);
    Log::Error("window settings ", path, " are damaged (", problem,
               "); the window opens as on a first run",
               moved ? " and the file was moved to " + *moved : " (" + why + ")");
    return defaults;
}

// Sizes and offsets are not checked here; a width of 40 would be written, then rejected by the
// next Load.
bool WindowSettings::Save(const std::string& dataDir) const {
    nlohmann::json doc = {{"fullscreen", fullscreen}, {"width", width}, {"height", height}};
    // Written as a pair or not at all, because Load refuses one without the other.
    if (x && y) {
        doc["x"] = *x;
        doc["y"] = *y;
    }
    const std::string path = PathIn(dataDir);
    const std::string temp = path + ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << "\n";
        // Flushing brings out buffered write errors, such as a full disk, before the old file is
        // replaced.
        if (!out.flush()) {
            Log::Error("the window settings cannot be written to ", temp);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        Log::Error("the window settings cannot be written to ", path, " (", ec.message(), ")");
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace kelvo
