#include "services/ServiceComponents.h"

#include "platform/content/ComponentRegistry.h"

namespace kelvo {

// Each type registers itself from its own file; naming it here keeps that file in every program.
KELVO_LINK_COMPONENT(BridgeController);
KELVO_LINK_COMPONENT(ConnectInternetManager);
KELVO_LINK_COMPONENT(InternetChecking);
KELVO_LINK_COMPONENT(NoticePanel);
KELVO_LINK_COMPONENT(PopupsSandbox);
KELVO_LINK_COMPONENT(BridgeLeaderBoard);
KELVO_LINK_COMPONENT(RewardBreak);
KELVO_LINK_COMPONENT(RemoteConfig);
KELVO_LINK_COMPONENT(FrameRateDisplay);

void RegisterServiceComponents() {}

}  // namespace kelvo
