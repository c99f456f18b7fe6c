#pragma once
// Keeps apart the colliders whose layers the matrix separates (Box2D's own filter has 16 bits;
// the game has 32 layers).
#include <box2d/box2d.h>

namespace kelvo {

class LayerCollisionMatrix;

class LayerContactFilter final : public b2ContactFilter {
public:
    explicit LayerContactFilter(const LayerCollisionMatrix& matrix) : matrix_(matrix) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

private:
    const LayerCollisionMatrix& matrix_;
};

}  // namespace kelvo
