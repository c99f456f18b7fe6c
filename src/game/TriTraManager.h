#pragma once
// TriTraManager: the bootstrap scene's one object. It loads the loading scene as soon as it runs;
// the services bridge and the remote settings come with the bootstrap on their own nodes and
// stay for the whole run.
#include "platform/Component.h"

namespace kelvo {

class TriTraManager : public Component {
public:
    void Start() override;
};

}  // namespace kelvo
