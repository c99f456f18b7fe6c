#pragma once
// GiftNoel: a present that rises across the field until it reaches its height, touches the
// screen's edge or is shot. Shot by the player, it bursts and, when it is a bonus gift, drops a
// coin that flies to the coin counter. The survival gift phase, the Halloween mode and the
// Christmas present all use it:
//
//   Node* n = ObjectPool::Spawn(giftPrefab, poolGift, Vec3(x, y, 0));
//   GiftNoel* gift = n->GetComponent<GiftNoel>();
//   gift->targetY = topY;                          // where it rises to
//   gift->onLeaveField = [](GiftNoel& g) { ... };  // optional: it got away unburst
//   gift->OnStart();
//
// A gift pays at most once however many arrows meet it in one step.
#include <functional>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/content/FieldReader.h"
#include "platform/content/Template.h"

namespace kelvo {

enum class TypeGift { Bonus = 0, NotBonus = 1 };

class GiftNoel : public Component {
public:
    /// Seconds a gift takes to rise to its height.
    static constexpr float kRiseSeconds = 10;
    /// While "Goldhalloween" is below this, bonus gifts pay; from there on none does.
    static constexpr int kGoldCap = 1000;

    TypeGift typeGift = TypeGift::Bonus;
    /// The flying coin a bonus gift drops.
    TemplatePtr coinEffect;
    /// The burst: particles, or pieces pushed apart when it has no particles.
    TemplatePtr effectExplosion;
    /// World height the gift rises to.
    float targetY = 0;
    /// Where the burst is spawned; the gift's own parent when empty.
    Handle<Node> effectParent;
    /// Runs when the gift leaves the field without being shot, just before it returns to the
    /// pool (the Christmas present counts it as fallen).
    std::function<void(GiftNoel&)> onLeaveField;
    /// Runs once when the gift is shot, after any coin is paid.
    std::function<void(GiftNoel&)> onBurst;

    /// Whether a gift of `type` pays a coin with `goldHalloween` coins already gathered.
    static bool PaysCoin(TypeGift type, int goldHalloween);

    static void ReadFields(FieldReader& r, GiftNoel& g);

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;

    /// Starts the rise from where the gift stands to `targetY`, in kRiseSeconds at a constant
    /// speed.
    void OnStart();
    /// The player's arrow met the gift: it stops, bursts, pays and goes back to the pool.
    void OnGiftExplosion();

    /// Rising now; false once it has burst or left.
    bool IsRising() const { return isMoving_; }
    /// Rising speed, world units per second.
    float Speed() const { return speed_; }

private:
    void LeaveField();
    /// A push of ±(20..39) sideways and 90..109 up, with a spin, as the burst throws things.
    static void Push(Node* n);

    bool isMoving_ = false;
    bool isDone_ = false;
    float speed_ = 0;
};

}  // namespace kelvo
