#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

#include <string>

namespace Reelplot {

namespace Engine {
class Canvas;
}  // namespace Engine
class CommonDialog;
class CommonTip;

/// Holds the overlay canvas and the templates of the common dialog and tip: any screen asks it for a new dialog or
/// shows a tip through it. Placed once in the scene.
class UIManager : public Component {
public:
    Handle<Canvas> overlayCanvas;
    ObjectTemplate commonDialogPrefab;
    ObjectTemplate commonTipPrefab;

    /// The registered manager or null; callers report their own error.
    static UIManager* Instance();

    /// A new dialog on the overlay canvas, to be filled with `Show`; null without a canvas or template.
    CommonDialog* ShowDialog();
    /// The same on another canvas; null means the overlay canvas.
    CommonDialog* ShowDialogInCanvas(Canvas* targetCanvas);
    /// One tip, made on first use and reused.
    void ShowTip(const std::string& message);
    void HideTip();

    void Awake() override;
    void OnDestroy() override;

private:
    Handle<CommonTip> activeTip;
};

}  // namespace Reelplot
