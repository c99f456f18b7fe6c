#include "ui/UiComponents.h"

#include "platform/content/ComponentRegistry.h"

namespace kelvo {

// Each type registers itself from its own file; naming it here keeps that file in every program.
KELVO_LINK_COMPONENT(UIManager);
KELVO_LINK_COMPONENT(LeaderBoardUI);
KELVO_LINK_COMPONENT(ContentLeaderboardUI);
KELVO_LINK_COMPONENT(RegistryUI);
KELVO_LINK_COMPONENT(TweenUI);
KELVO_LINK_COMPONENT(CoinEffect);
KELVO_LINK_COMPONENT(EndAnimation);
KELVO_LINK_COMPONENT(GoldGiftAnimation);
KELVO_LINK_COMPONENT(UIEffect);
KELVO_LINK_COMPONENT(SkeletonGraphicAnimtion);
KELVO_LINK_COMPONENT(UIUpdate);
KELVO_LINK_COMPONENT(BlackListUI);
KELVO_LINK_COMPONENT(WordLabel);

void RegisterUiComponents() {}

}  // namespace kelvo
