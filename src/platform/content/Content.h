#pragma once
// The content folder: scene content as JSON files (templates, scenes, catalogues, layouts, texts).
// Names inside content are relative to the folder and never leave it, since they come from
// content files themselves.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace kelvo {

/// A parsed JSON document, or the reason it could not be read.
struct ContentJson {
    std::shared_ptr<const nlohmann::json> doc;
    /// Empty on success; otherwise "content/NAME: what went wrong".
    std::string error;
    explicit operator bool() const { return doc != nullptr; }
};

class Content {
public:
    /// The content folder: $KELVO_CONTENT_DIR, else content/ beside the program, else
    /// PREFIX/share/kelvo/content for a program in PREFIX/bin, else the build's content folder,
    /// else content/ one or two folders above the program's.
    static std::filesystem::path Root();
    /// Every place Root looks, in order (for the error when none has the content).
    static std::vector<std::filesystem::path> PlacesLookedIn();
    /// True when Root is a folder.
    static bool Found();
    /// Points the content folder somewhere else (tests, tools); empty restores the lookup. Clears
    /// the caches.
    static void SetRoot(const std::filesystem::path& root);

    /// Checks a content name and writes its clean form ("a/./b.json" -> "a/b.json"). Refuses empty
    /// names, absolute paths and any ".." step; `error` says why.
    static bool Normalize(const std::string& name, std::string& clean, std::string& error);
    /// How files are named in messages: "content/NAME".
    static std::string DisplayName(const std::string& cleanName);
    /// Full path of a checked name inside the content folder.
    static std::filesystem::path PathOf(const std::string& cleanName);

    /// Reads and parses a JSON file (comments allowed), cached by name until ClearCache.
    static ContentJson ReadJson(const std::string& name);
    /// Reads a file as bytes; false with `error` naming the file when it cannot be read.
    static bool ReadText(const std::string& name, std::string& text, std::string& error);
    /// Drops every cached document (and, through Generation, every cached template).
    static void ClearCache();
    /// Bumped by ClearCache and SetRoot, so caches built on content can tell they are stale.
    static uint64_t Generation();

    /// "a string", "a number", ... for messages about the wrong kind of value.
    static const char* KindOf(const nlohmann::json& value);
    /// Appends one step to a JSON pointer ("/nodes" + 2 -> "/nodes/2"), escaping as pointers do.
    static std::string Pointer(const std::string& base, const std::string& key);
    static std::string Pointer(const std::string& base, size_t index);
    /// "file: /pointer: message", the shape of every content error.
    static std::string Where(const std::string& file, const std::string& pointer,
                             const std::string& message);
};

}  // namespace kelvo
