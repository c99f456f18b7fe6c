#pragma once
// ItemEffect: a heal or shield item that drops from a defeated opponent in the Halloween mode.
// It tumbles for a moment, then flies to its button on the match screen and adds one to the
// player's stock of that item.
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

class Rigidbody2D;

/// Which item it is. The values are what content writes.
enum class TypeItemEffect : int {
    Heal = 0,
    Shield = 1,
};

class ItemEffect : public Component {
public:
    TypeItemEffect typeItemEffect = TypeItemEffect::Heal;

private:
    float speed = 0;

public:
    /// The item's button image on the match screen, where it flies to.
    Handle<Node> targetItem;
    /// Its body, simulated while it tumbles.
    Handle<Rigidbody2D> rigid;

    /// Seconds it tumbles, waits still, and flies to its button.
    static constexpr float kTumbleSeconds = 2;
    static constexpr float kHoldSeconds = 0.25f;
    static constexpr float kFlySeconds = 0.2f;

    /// Lets it tumble, then sends it to its button.
    void OnStartInGame();
    /// At its button: the stock goes up by one and is stored, the button shows it, the item goes
    /// back to the pool.
    void OnCompleteMove();

    static void ReadFields(FieldReader& r, ItemEffect& e);

    void Awake() override;

private:
    Routine TumbleThenFly();
};

}  // namespace kelvo
