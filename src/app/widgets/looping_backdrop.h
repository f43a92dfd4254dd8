#pragma once

#include "engine/scene/component.h"
#include "menus/preview_video.h"

#include <string>

namespace Reelplot {

/// A built-in clip looping without sound behind a screen, through the menus' preview video: the picture on the
/// object's first child, the player on the object.
class LoopingBackdrop : public Component {
public:
    std::string clipPath;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    PreviewVideo video;
    bool started = false;
};

}  // namespace Reelplot
