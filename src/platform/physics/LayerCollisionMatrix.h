#pragma once
// Which of the 32 physics layers meet. Symmetric: layer a meets b exactly when b meets a.
//
// Content form (JSON), either a list of layer pairs that never touch:
//     [[8, 9], [9, 9]]
// or an object whose "layers" rows give, per layer, every layer it touches (the rows are applied
// in order, then the "ignore" pairs):
//     {"layers": {"8": [0, 10]}, "ignore": [[9, 9]]}
// Loading starts from "everything touches everything".
#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace kelvo {

class LayerCollisionMatrix {
public:
    static constexpr int kLayerCount = 32;

    LayerCollisionMatrix() { Reset(); }
    /// Every layer touches every layer.
    void Reset();
    /// Lets layers a and b touch or keeps them apart. Layers outside 0..31 log an error.
    void Set(int a, int b, bool collide);
    bool Collides(int a, int b) const;
    /// Bit i is set when `layer` touches layer i (0 for a layer outside 0..31).
    uint32_t Mask(int layer) const;
    /// Replaces the matrix from content; each bad entry logs an error naming `source` and its
    /// place and is skipped. Returns false if anything was skipped.
    bool Load(const nlohmann::json& content, const std::string& source);
    /// Changes on every edit, so users of the matrix can tell when to refresh.
    uint32_t Version() const { return version_; }

    static bool IsValidLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

private:
    bool LoadPairs(const nlohmann::json& pairs, const std::string& source,
                   const std::string& where);
    bool LoadRows(const nlohmann::json& rows, const std::string& source, const std::string& where);

    std::array<uint32_t, kLayerCount> masks_{};
    uint32_t version_ = 0;
};

}  // namespace kelvo
