#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/tween.h"
#include "loading/asset.h"
#include "story/variable_data.h"

#include <memory>
#include <optional>
#include <string>

namespace Reelplot {

namespace Engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine

/// "恭喜获得：" an item, with its icon and "X n个": pops in, stays, floats up while fading and removes itself.
/// Popups never overlap: every popup waits in one shared line, invisible, until each earlier one has finished.
class ItemObtainedPopup : public Component {
public:
    struct PopupRequest {
        Handle<ItemObtainedPopup> popup;
        std::string variableName;
        int count = 0;
        std::shared_ptr<const VariableData> variableData;
    };

    Handle<Image> iconImage;
    /// Built by the popup when missing.
    Handle<Text> nameText;
    Handle<Text> countText;
    SpriteRef defaultIcon;
    float showDuration = 0.5f;
    float stayDuration = 1.5f;
    float hideDuration = 1.0f;
    float scaleStart = 0.3f;
    float scaleEnd = 1.2f;
    float scaleFinal = 1.0f;

    /// Shows the popup now, or queues it behind the one on screen.
    void Show(const std::string& variableName, int count, std::shared_ptr<const VariableData> variableData);
    /// Stops the show sequence and starts hiding at once.
    void Hide();
    /// Starts the next waiting popup when none is on screen.
    static void TryShowNextPopup();

    /// The popup on screen, or null.
    static ItemObtainedPopup* ActivePopup();
    /// How many popups wait in the line.
    static int PendingCount();
    bool IsShowing() const { return isShowing; }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ShowNow(const std::string& variableName, int count, std::shared_ptr<const VariableData> variableData);
    void ApplyTexts(const std::string& variableName, int count, const VariableData* variableData);
    void LoadIcon(const std::string& variableName, const VariableData* variableData);
    void ApplySprite(const SpriteRef& sprite);
    void PlayShowAnimation();
    bool RestsInAFreeGap();
    Routine WaitForRoom();
    void PlayHideAnimation();
    void FinishHide();
    void BuildMissingTexts();
    void StopSequences();

    Handle<CanvasGroup> canvasGroup;
    Tween showSequence;
    Tween hideSequence;
    RoutineHandle waitingForRoom;
    bool isShowing = false;
};

}  // namespace Reelplot
