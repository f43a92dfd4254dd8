#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "player/video/video_speed_model.h"

#include <functional>
#include <memory>

namespace Reelplot {

class VideoSpeedView;

/// Joins the speed model and the selector, and is the one source of the playback speed for everyone else.
class VideoSpeedController final : public Component {
public:
    /// The chosen speed, or 1 while speed selection is off.
    float GetCurrentSpeed() const;
    bool HasTripleSpeed() const;
    void UnlockTripleSpeed();
    /// Unlocks for good; the advertisement was already watched by the caller.
    void TryUnlockTripleSpeedByAd(std::function<void()> onSuccess);
    void HandleSpeedChange(float speed);
    void HandleUnlockTriple();

    VideoSpeedModel* Model() const { return model.get(); }

    void Awake() override;
    void Start() override;

    bool enableVideoSpeed = true;
    Handle<VideoSpeedView> view;
    std::unique_ptr<VideoSpeedModel> model;
    Event<float> OnSpeedChanged;
    Event<> OnUnlockTriple;
};

}  // namespace Reelplot
