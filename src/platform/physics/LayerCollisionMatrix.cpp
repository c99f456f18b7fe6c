/*
 * Keeps one 32-bit mask per layer and fills the set from JSON. Edits of single pairs go through
 * Set, which writes both halves of a pair and so keeps the matrix symmetric. Load starts from a
 * full matrix, then applies rows before ignore pairs, so an ignore pair wins over a row. Bad
 * entries are logged and skipped, and the good ones still take effect.
 */
#include "platform/physics/LayerCollisionMatrix.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace kelvo {
namespace {

void ReportBad(const std::string& source, const std::string& where, const std::string& what) {
    Log::Error("physics layers ", source, " at ", where.empty() ? "/" : where, ": ", what);
}

// A layer number as content writes it: a whole number 0..31.
bool ReadLayer(const nlohmann::json& v, int& layer) {
    if (!v.is_number_integer()) return false;
    // Range-checked before narrowing: 4294967304 cut to a 32-bit int would pass as layer 8.
    long long n = v.get<long long>();
    if (n < 0 || n >= LayerCollisionMatrix::kLayerCount) return false;
    layer = int(n);
    return true;
}

// Accepts one or two decimal digits, so n stays below 100 and cannot overflow. "08" reads as 8;
// signs and spaces are refused.
bool ReadLayerKey(const std::string& key, int& layer) {
    if (key.empty() || key.size() > 2) return false;
    int n = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    if (!LayerCollisionMatrix::IsValidLayer(n)) return false;
    layer = n;
    return true;
}

}  // namespace

void LayerCollisionMatrix::Reset() {
    masks_.fill(0xFFFFFFFFu);
    ++version_;
}

// Set(8, 9, false) clears bit 9 in mask 8 and bit 8 in mask 9; with a == b both lines hit the same
// bit. The version grows even when the bits were already so.
void LayerCollisionMatrix::Set(int a, int b, bool collide) {
    if (!IsValidLayer(a) || !IsValidLayer(b)) {
        Log::Error("physics layers: no layer pair (", a, ", ", b, "); layers are 0..31");
        return;
    }
    if (collide) {
        masks_[size_t(a)] |= 1u << b;
        masks_[size_t(b)] |= 1u << a;
    } else {
        masks_[size_t(a)] &= ~(1u << b);
        masks_[size_t(b)] &= ~(1u << a);
    }
    ++version_;
}

bool LayerCollisionMatrix::Collides(int a, int b) const {
    if (!IsValidLayer(a) || !IsValidLayer(b)) return false;
    return (masks_[size_t(a)] >> b) & 1u;
}

uint32_t LayerCollisionMatrix::Mask(int layer) const {
    return IsValidLayer(layer) ? masks_[size_t(layer)] : 0u;
}

bool LayerCollisionMatrix::Load(const nlohmann::json& content, const std::string& source) {
    // Comes before the shape check, so content of the wrong kind still leaves all layers touching.
    Reset();
    if (content.is_array()) return LoadPairs(content, source, "");
    if (!content.is_object()) {
        ReportBad(source, "",
                  "expected a list of layer pairs or an object with \"layers\" / \"ignore\"");
        return false;
    }
    bool ok = true;
    for (auto it = content.begin(); it != content.end(); ++it)
        if (it.key() != "layers" && it.key() != "ignore") {
            ReportBad(source, "/" + it.key(), "unknown entry (expected \"layers\" or \"ignore\")");
            ok = false;
        }
    // The loader stands left of && so that it runs even after an earlier entry failed.
    if (auto rows = content.find("layers"); rows != content.end())
        ok = LoadRows(*rows, source, "/layers") && ok;
    if (auto pairs = content.find("ignore"); pairs != content.end())
        ok = LoadPairs(*pairs, source, "/ignore") && ok;
    return ok;
}

bool LayerCollisionMatrix::LoadPairs(const nlohmann::json& pairs, const std::string& source,
                                     const std::string& where) {
    if (!pairs.is_array()) {
        ReportBad(source, where, "expected a list of layer pairs like [8, 9]");
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const auto& pair = pairs[i];
        int a = 0, b = 0;
        if (!pair.is_array() || pair.size() != 2 || !ReadLayer(pair[0], a) ||
            !ReadLayer(pair[1], b)) {
            ReportBad(source, where + "/" + std::to_string(i),
                      "expected two layer numbers 0..31, got " + pair.dump());
            ok = false;
            continue;
        }
        Set(a, b, false);
    }
    return ok;
}

bool LayerCollisionMatrix::LoadRows(const nlohmann::json& rows, const std::string& source,
                                    const std::string& where) {
    if (!rows.is_object()) {
        ReportBad(source, where, "expected an object of layer rows like {\"8\": [0, 9]}");
        return false;
    }
    bool ok = true;
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        std::string place = where + "/" + it.key();
        int layer = 0;
        if (!ReadLayerKey(it.key(), layer)) {
            ReportBad(source, place, "\"" + it.key() + "\" is not a layer number 0..31");
            ok = false;
            continue;
        }
        if (!it.value().is_array()) {
            ReportBad(source, place, "expected a list of layer numbers");
            ok = false;
            continue;
        }
        uint32_t touches = 0;
        bool rowOk = true;
        for (size_t i = 0; i < it.value().size(); ++i) {
            int other = 0;
            if (!ReadLayer(it.value()[i], other)) {
                ReportBad(source, place + "/" + std::to_string(i),
                          "expected a layer number 0..31, got " + it.value()[i].dump());
                // The bad entry is dropped but the row still applies: {"8": [0, "x"]} leaves layer
                // 8 touching layer 0 alone.
                rowOk = false;
                continue;
            }
            touches |= 1u << other;
        }
        ok = ok && rowOk;
        // Writes all 32 pairs, so a row also separates the layers it leaves out, and a later row
        // overrides an earlier one. With {"8": [0], "9": [8]}, row 8 parts 8 from 9 and row 9
        // joins them again.
        for (int other = 0; other < kLayerCount; ++other)
            Set(layer, other, (touches >> other) & 1u);
    }
    return ok;
}

}  // namespace kelvo
