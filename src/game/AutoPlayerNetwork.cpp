// The built-in player and the network: it answers the no-network popup as a person does (one
// Retry, then the close button), and now and then puts the game away for a while and comes back,
// so a headless run goes through the reminders, their removal, the clock's re-synchronisation and
// the focus checks.
#include "game/AutoPlayer.h"
#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/ui/Button.h"
#include "services/InternetChecking.h"

namespace kelvo {

namespace {

/// Seconds of play between two trips away, and how long each lasts.
constexpr float kPlayBetweenTrips = 240.0f;
constexpr double kTripSeconds = 600.0;

}  // namespace

bool AutoPlayer::UseNetworkPopup() {
    InternetChecking* popup = InternetChecking::instance;
    if (!popup || !popup->IsShown()) return false;
    const Node* root = popup->popup.Get();
    // Read once it has popped in.
    if (!root || root->transform.localScale.x < 0.99f) return true;
    Button* button = retriedNetwork_ ? popup->closeButton.Get() : popup->retryButton.Get();
    if (!button || !OnTop(*button->node)) return true;
    retriedNetwork_ = !retriedNetwork_;
    StartTap(*button->node);
    return true;
}

bool AutoPlayer::LeaveForAWhile() {
    if (playSinceTrip_ < kPlayBetweenTrips) return false;
    playSinceTrip_ = 0;
    // Away: no frame runs while the game is in the background, but the clock moves on.
    Engine& engine = Engine::Get();
    Log::Info("autoplay: leaves the game for ", kTripSeconds, " s");
    engine.SendApplicationFocus(false);
    engine.SendApplicationPause(true);
    DeviceClock::OnFrame(kTripSeconds);
    engine.SendApplicationPause(false);
    engine.SendApplicationFocus(true);
    ++trips_;
    return true;
}

}  // namespace kelvo
