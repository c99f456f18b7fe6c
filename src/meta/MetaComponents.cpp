#include "meta/MetaComponents.h"

#include "platform/content/ComponentRegistry.h"

namespace kelvo {

// Each type registers itself from its own file; naming it here keeps that file in every program.
KELVO_LINK_COMPONENT(SoundAndAudioManager);
KELVO_LINK_COMPONENT(DailyBonusManager);
KELVO_LINK_COMPONENT(LanguageManager);
KELVO_LINK_COMPONENT(LanguageLabel);
KELVO_LINK_COMPONENT(MyTime);
KELVO_LINK_COMPONENT(NotificationManager);

void RegisterMetaComponents() {}

}  // namespace kelvo
