/*
 * Keeps the speed model and the selector view in step: a choice in the view goes to the model, and
 * the model's resulting speed goes back to the view and out to listeners. `Awake` must run first,
 * as it creates the model that `Start` uses to fill and bind the view.
 */
#include "player/video/video_speed_controller.h"

#include "engine/scene/game_object.h"
#include "foundation/game_global_config.h"
#include "player/video/video_speed_view.h"

namespace Reelplot {

void VideoSpeedController::Awake() {
    enableVideoSpeed = GameGlobalConfig::VideoAcc();
    model = std::make_unique<VideoSpeedModel>();
}

void VideoSpeedController::Start() {
    VideoSpeedView* selector = view.Get();
    if (!selector)
        return;
    selector->Object().SetActive(enableVideoSpeed);
    if (!enableVideoSpeed)
        return;
    selector->Init(model->HasTripleSpeed(), model->CurrentSpeed(), model->AvailableSpeeds());
    selector->BindEvents();
    selector->OnSpeedChange.Add(this, &VideoSpeedController::HandleSpeedChange);
    selector->OnUnlockTripleSpeed.Add(this, &VideoSpeedController::HandleUnlockTriple);
    selector->UpdateCurrentSpeed(model->CurrentSpeed());
}

float VideoSpeedController::GetCurrentSpeed() const {
    if (!enableVideoSpeed || !model)
        return 1;
    return model->CurrentSpeed();
}

bool VideoSpeedController::HasTripleSpeed() const {
    return model && model->HasTripleSpeed();
}

void VideoSpeedController::UnlockTripleSpeed() {
    if (!model)
        return;
    model->UnlockTripleSpeed();
    if (VideoSpeedView* selector = view.Get()) {
        selector->Init(true, model->CurrentSpeed(), model->AvailableSpeeds());
        selector->BindEvents();
    }
}

void VideoSpeedController::TryUnlockTripleSpeedByAd(std::function<void()> onSuccess) {
    UnlockTripleSpeed();
    if (onSuccess)
        onSuccess();
}

void VideoSpeedController::HandleSpeedChange(float speed) {
    if (!model)
        return;
    // The view and the listeners get the speed the model holds after `SetSpeed`, not the one
    // requested, so they agree even if the two differ.
    model->SetSpeed(speed);
    if (VideoSpeedView* selector = view.Get())
        selector->UpdateCurrentSpeed(model->CurrentSpeed());
    OnSpeedChanged.Raise(model->CurrentSpeed());
}

// Only passes the request on; the unlock itself happens when `UnlockTripleSpeed` is called.
void VideoSpeedController::HandleUnlockTriple() {
    OnUnlockTriple.Raise();
}

}  // namespace Reelplot
