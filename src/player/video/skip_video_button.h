#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"

namespace Reelplot {

class StoryPlayer;
class StoryPlayerView;

/// Cuts the current clip short: a plain video jumps to its last frames so that its ordinary end follows; with a
/// dialogue box open, the dialogue completes at once and the story moves on. Which clips may be skipped is set by the
/// global settings.
class SkipVideoButton final : public Component {
public:
    void SetButtonState();
    bool CanSubscribe() const;
    void Subscribe();
    void Unsubscribe();
    /// Each time a clip is prepared.
    void ShowButton();
    void HideButton();
    void HandleSkipVideoButton();
    bool CanProcessSkip() const;
    void HandleDialogSkip();
    void HandleVideoSkip();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    Handle<StoryPlayer> storyPlayer;
    Handle<StoryPlayerView> storyPlayerView;
    Handle<Button> button;
    bool isSubscribed = false;

private:
    void FindParents();
    bool IsCurrentNodeStartedBefore() const;
};

}  // namespace Reelplot
