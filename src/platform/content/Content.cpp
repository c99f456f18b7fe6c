/*
 * Finds the content folder, turns content names into paths inside it, and loads and caches the
 * JSON files there. ReadJson normalises the name, looks in the shared cache, and on a miss goes
 * through ReadText and PathOf to Root, then parses and stores the document under its clean name.
 * SetRoot and ClearCache empty that cache and raise the generation number, by which caches
 * elsewhere notice the change. The remaining functions build the file names, JSON pointers and
 * messages used in content errors.
 */
#include "platform/content/Content.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <vector>
#include <sstream>
#include <unordered_map>

namespace kelvo {
namespace fs = std::filesystem;

namespace {

// `mutex` guards the other three fields. It is not recursive, so a function holding it must not
// call Root, or anything that reaches Root such as PathOf or ReadText.
struct ContentState {
    std::mutex mutex;
    fs::path rootOverride;
    std::unordered_map<std::string, std::shared_ptr<const nlohmann::json>> docs;
    // Starts at 1, so a cache that begins with a remembered generation of 0 counts as stale before
    // its first fill.
    uint64_t generation = 1;
};

ContentState& State() {
    static ContentState* state = new ContentState();  // outlives every static that reads content
    return *state;
}

fs::path ProgramFolder() {
    if (char* base = SDL_GetBasePath()) {
        // SDL allocates the string, so it is copied into the path before being freed.
        fs::path p(base);
        SDL_free(base);
        return p;
    }
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path();
    return fs::current_path(ec);
}

// Where the content may be, in the order it is looked for.
std::vector<fs::path> Candidates() {
    std::vector<fs::path> out;
    if (const char* env = std::getenv("KELVO_CONTENT_DIR"); env && *env) out.emplace_back(env);
    // An installed game: content/ beside the program (a folder unpacked anywhere), or the
    // share folder of the prefix it was installed under (PREFIX/bin/kelvo and
    // PREFIX/share/kelvo/content). These come before the build's folder, so an installed game
    // never plays the content of the source tree it was built from.
    fs::path folder = ProgramFolder();
    // SDL's base path ends in a separator, and parent_path() of "/opt/bin/" is only "/opt/bin".
    // Dropping the separator here makes each later parent_path() climb a real folder, so
    // "/opt/bin" leads to "/opt/share/kelvo/content".
    if (!folder.empty() && !folder.has_filename()) folder = folder.parent_path();
    if (!folder.empty()) {
        out.push_back(folder / "content");
        out.push_back(folder.parent_path() / "share" / "kelvo" / "content");
    }
#if defined(KELVO_CONTENT_DIR) && defined(KELVO_BUILD_DIR)
    // Only a program still in its build tree plays the source tree's content.
    const std::string build = fs::path(KELVO_BUILD_DIR).lexically_normal().string();
    if (folder.lexically_normal().string().rfind(build, 0) == 0) out.emplace_back(KELVO_CONTENT_DIR);
#endif
    // A build tree runs programs one or two folders below the project.
    if (!folder.empty()) {
        out.push_back(folder.parent_path() / "content");
        out.push_back(folder.parent_path().parent_path() / "content");
    }
    return out;
}

// Runs again on each call without an override, so a folder that appears later is picked up. A
// candidate that is no folder, even one from the environment, is passed over. If none exists the
// first candidate is returned, which gives error messages a definite path.
fs::path LookUpRoot() {
    const std::vector<fs::path> places = Candidates();
    std::error_code ec;
    for (const fs::path& p : places)
        if (fs::is_directory(p, ec)) return p;
    return places.empty() ? fs::path("content") : places.front();
}

std::string ParseMessage(const std::string& what) {
    // nlohmann prefixes its messages with "[json.exception.parse_error.101] "; players of the
    // content never need that part.
    size_t close = what.find("] ");
    return close == std::string::npos ? what : what.substr(close + 2);
}

}  // namespace

fs::path Content::Root() {
    ContentState& s = State();
    {
        std::lock_guard lock(s.mutex);
        // The override is returned unchecked; Found tells whether it exists.
        if (!s.rootOverride.empty()) return s.rootOverride;
    }
    return LookUpRoot();
}

std::vector<fs::path> Content::PlacesLookedIn() {
    return Candidates();
}

bool Content::Found() {
    std::error_code ec;
    return fs::is_directory(Root(), ec);
}

void Content::SetRoot(const fs::path& root) {
    ContentState& s = State();
    std::lock_guard lock(s.mutex);
    s.rootOverride = root;
    s.docs.clear();
    ++s.generation;
}

bool Content::Normalize(const std::string& name, std::string& clean, std::string& error) {
    if (name.empty()) {
        error = "empty content name";
        return false;
    }
    // A std::string can carry a NUL, but file calls taking C strings stop at it and would open a
    // different name than the one checked.
    if (name.find('\0') != std::string::npos) {
        error = "content name \"" + name + "\" holds a NUL character";
        return false;
    }
    // Joining an absolute path onto the root with `/` would discard the root, so these are refused
    // before PathOf sees them.
    bool absolute = name[0] == '/' || name[0] == '\\' ||
                    (name.size() >= 2 && name[1] == ':');  // a drive letter, "C:..."
    if (absolute) {
        error = "content name \"" + name + "\" is an absolute path; names are relative to content/";
        return false;
    }
    std::string out;
    size_t start = 0;
    // Splits at both kinds of slash and drops empty and "." parts, so "a\b//./c.json" becomes
    // "a/b/c.json". With `<=`, a trailing slash gives one last empty part, which is dropped too.
    while (start <= name.size()) {
        size_t sep = name.find_first_of("/\\", start);
        std::string part =
            name.substr(start, sep == std::string::npos ? std::string::npos : sep - start);
        if (part == "..") {
            error = "content name \"" + name + "\" steps out of the content folder";
            return false;
        }
        if (!part.empty() && part != ".") {
            if (!out.empty()) out += '/';
            out += part;
        }
        if (sep == std::string::npos) break;
        start = sep + 1;
    }
    if (out.empty()) {
        error = "content name \"" + name + "\" names no file";
        return false;
    }
    // Written only on success; a refused name leaves the caller's `clean` as it was.
    clean = std::move(out);
    return true;
}

std::string Content::DisplayName(const std::string& cleanName) {
    return "content/" + cleanName;
}

// Does no checking itself, so pass only names that came out of Normalize.
fs::path Content::PathOf(const std::string& cleanName) {
    return Root() / fs::path(cleanName);
}

bool Content::ReadText(const std::string& name, std::string& text, std::string& error) {
    std::string clean;
    if (!Normalize(name, clean, error)) return false;
    fs::path path = PathOf(clean);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error =
            DisplayName(clean) + ": file not found (looked in " + path.parent_path().string() + ")";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (!in) {
        error = DisplayName(clean) + ": the file cannot be read";
        return false;
    }
    // An empty file gets here as well and gives empty text; ReadJson then reports it as a parse
    // error.
    text = buffer.str();
    return true;
}

ContentJson Content::ReadJson(const std::string& name) {
    ContentJson result;
    std::string clean;
    if (!Normalize(name, clean, result.error)) return result;
    ContentState& s = State();
    {
        // The lock ends with this block because ReadText below reaches Root, which takes the same
        // mutex.
        std::lock_guard lock(s.mutex);
        auto it = s.docs.find(clean);
        if (it != s.docs.end()) {
            result.doc = it->second;
            return result;
        }
    }
    std::string text;
    // Failures are not cached, so a corrected file loads on the next call.
    if (!ReadText(clean, text, result.error)) return result;
    std::shared_ptr<const nlohmann::json> doc;
    try {
        doc = std::make_shared<const nlohmann::json>(nlohmann::json::parse(
            text, nullptr, /*allow_exceptions=*/true, /*ignore_comments=*/true));
    } catch (const nlohmann::json::exception& e) {
        result.error = DisplayName(clean) + ": " + ParseMessage(e.what());
        return result;
    }
    std::lock_guard lock(s.mutex);
    s.docs[clean] = doc;
    result.doc = std::move(doc);
    return result;
}

void Content::ClearCache() {
    ContentState& s = State();
    std::lock_guard lock(s.mutex);
    // Drops only the cache's share; documents that callers still hold stay valid.
    s.docs.clear();
    ++s.generation;
}

uint64_t Content::Generation() {
    ContentState& s = State();
    std::lock_guard lock(s.mutex);
    return s.generation;
}

const char* Content::KindOf(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return "a number";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "an unreadable value";
    }
}

std::string Content::Pointer(const std::string& base, const std::string& key) {
    std::string out = base + "/";
    // Escapes in one pass, so the "~" written for a slash is not escaped again: "a/b~c" becomes
    // "a~1b~0c".
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string Content::Pointer(const std::string& base, size_t index) {
    return base + "/" + std::to_string(index);
}

std::string Content::Where(const std::string& file, const std::string& pointer,
                           const std::string& message) {
    // An empty pointer means the whole document and is shown as "/".
    return file + ": " + (pointer.empty() ? "/" : pointer) + ": " + message;
}

}  // namespace kelvo
