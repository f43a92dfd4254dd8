#pragma once

#include "player/handlers/base_node_handler.h"

namespace Reelplot {

/// Sets up the in-play screen's video player and subtitles, once each, whenever the story player starts or is
/// enabled.
class UIInitializationHandler : public BaseNodeHandler {
public:
    void InitializeUI();

protected:
    void SubscribeEvents() override {}
    void UnsubscribeEvents() override {}
};

}  // namespace Reelplot
