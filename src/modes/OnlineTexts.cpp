/*
 * Supplies the online duel's wording, its default port and the values two copies compare before
 * playing. RefuseText and LinkFailureText choose a key and fetch its words through OnlineText, and
 * Filled puts an address into them. The port and the words come from the same settings file, with
 * a built-in port when the file gives no usable one.
 */
#include "modes/OnlineTexts.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include "game/SaveKeys.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/content/Content.h"
#include "services/BridgeController.h"
#include "services/NetworkTexts.h"

namespace kelvo {

namespace {
constexpr const char* kFile = "settings/online.json";
constexpr uint16_t kFallbackPort = 47615;
}  // namespace

std::string OnlineText(const std::string& key) {
    return TextOfWordFile(kFile, key, "online");
}

std::string RefuseText(OnlineRefuse::Reason reason) {
    switch (reason) {
        case OnlineRefuse::Reason::GameVersion:
            return OnlineText("refusedVersion");
        case OnlineRefuse::Reason::Content:
            return OnlineText("refusedContent");
        case OnlineRefuse::Reason::Busy:
            return OnlineText("refusedBusy");
        case OnlineRefuse::Reason::Protocol:
            break;
    }
    // Protocol ends up here, and so would a value outside the enum.
    return OnlineText("refusedProtocol");
}

std::string Filled(std::string text, const std::string& field, const std::string& value) {
    const size_t at = text.find(field);
    if (at != std::string::npos) text.replace(at, field.size(), value);
    return text;
}

std::string LinkFailureText(const std::string& reason) {
    // Matches the start of the link's English reason and takes the rest as the address: "no
    // computer is called attic" gives noSuchHost with "attic". A reason worded differently gets
    // the general networkFailed text, so these prefixes must follow the link's wording.
    for (const auto& [start, key] :
         {std::pair{"nobody answered at ", "noAnswer"}, std::pair{"could not reach ", "noAnswer"},
          std::pair{"no computer is called ", "noSuchHost"}}) {
        const std::string prefix = start;
        if (reason.rfind(prefix, 0) == 0)
            return Filled(OnlineText(key), "{address}", reason.substr(prefix.size()));
    }
    return OnlineText("networkFailed");
}

uint16_t OnlineDefaultPort() {
    const ContentJson file = Content::ReadJson(kFile);
    if (file) {
        const auto port = file.doc->find("defaultPort");
        if (port != file.doc->end() && port->is_number_integer()) {
            // Read wide so the range is checked before narrowing: 70000 cast straight to uint16_t
            // would become 4464 and pass.
            const long long p = port->get<long long>();
            if (p >= 1024 && p <= 65535) return uint16_t(p);
            Log::Error("content/", kFile, ": defaultPort ", p,
                       " is not a port from 1024 to 65535; ", kFallbackPort, " is used");
            return kFallbackPort;
        }
    }
    Log::Error("content/", kFile, " names no defaultPort; ", kFallbackPort, " is used");
    return kFallbackPort;
}

uint64_t OnlineContentHash() {
    // The static local runs the walk on the first call only; content changed later in the run does
    // not alter the hash.
    static const uint64_t hash = [] {
        namespace fs = std::filesystem;
        const fs::path root = Content::Root();
        std::vector<fs::path> files;
        std::error_code ec;
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end;
             it.increment(ec)) {
            if (!it->is_regular_file(ec)) continue;
            const fs::path rel = fs::relative(it->path(), root, ec);
            // The generator's scripts are how the content is made, not what is played.
            if (!rel.empty() && *rel.begin() == "tools") continue;
            files.push_back(rel);
        }
        // Directory order is unspecified, so without the sort two identical copies could get
        // different hashes.
        std::sort(files.begin(), files.end());
        // 64-bit FNV-1a: xor in a byte, then multiply. The result depends on byte order, so names
        // and contents must be mixed in the same sequence everywhere.
        uint64_t h = 0xCBF29CE484222325ull;
        auto mix = [&h](const char* p, size_t n) {
            for (size_t i = 0; i < n; ++i) {
                h ^= uint8_t(p[i]);
                h *= 0x100000001B3ull;
            }
        };
        for (const fs::path& rel : files) {
            // The generic form uses forward slashes on every platform, so the same file has the
            // same name in each copy's hash.
            const std::string name = rel.generic_string();
            // The extra byte is the string's terminating zero, which marks where the name ends and
            // the contents begin.
            mix(name.data(), name.size() + 1);
            std::ifstream in(root / rel, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
            mix(bytes.data(), bytes.size());
        }
        return h;
    }();
    return hash;
}

std::string OnlineGameVersion() {
    return AppVersion();
}

}  // namespace kelvo
