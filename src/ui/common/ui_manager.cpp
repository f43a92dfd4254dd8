/*
 * Creates dialogs and tips from templates under a canvas. Each dialog request makes a new object,
 * while the tip is kept in `activeTip` and shown again with the new message. `Awake` registers the
 * manager, which is what `Instance` returns, and reports missing references early.
 */
#include "ui/common/ui_manager.h"

#include "engine/base/log.h"
#include "engine/ui/canvas.h"
#include "foundation/single_instance.h"
#include "ui/common/common_dialog.h"
#include "ui/common/common_tip.h"

namespace Reelplot {

UIManager* UIManager::Instance() {
    return SingleInstance<UIManager>::Registered();
}

void UIManager::Awake() {
    if (!SingleInstance<UIManager>::Register(*this)) {
        LogError("场景中存在多个UIManager实例，请确保只有一个UIManager");
        // A second manager removes its whole game object, along with whatever else is attached to
        // it.
        Destroy(&Object());
        return;
    }
    if (!overlayCanvas)
        LogError("UIManager的overlayCanvas未配置");
    if (!commonDialogPrefab)
        LogError("UIManager的commonDialogPrefab未配置");
    if (!commonTipPrefab)
        LogError("UIManager的commonTipPrefab未配置");
}

void UIManager::OnDestroy() {
    SingleInstance<UIManager>::Unregister(*this);
}

CommonDialog* UIManager::ShowDialog() {
    return ShowDialogInCanvas(overlayCanvas.Get());
}

CommonDialog* UIManager::ShowDialogInCanvas(Canvas* targetCanvas) {
    Canvas* canvas = targetCanvas ? targetCanvas : overlayCanvas.Get();
    if (!canvas) {
        LogError("无法显示对话框：overlayCanvas未配置");
        return nullptr;
    }
    // Silent here, because `Awake` has already logged the missing template.
    if (!commonDialogPrefab)
        return nullptr;
    return Instantiate(commonDialogPrefab, &canvas->Object()).GetComponent<CommonDialog>();
}

void UIManager::ShowTip(const std::string& message) {
    // A tip already marked for destruction can still be reached through the handle, so it is
    // tested separately; otherwise the message would go to an object about to vanish.
    if (!activeTip || activeTip->Object().IsMarkedForDestruction()) {
        if (!overlayCanvas || !commonTipPrefab)
            return;
        activeTip = Instantiate(commonTipPrefab, &overlayCanvas->Object()).GetComponent<CommonTip>();
    }
    if (CommonTip* tip = activeTip.Get())
        tip->Show(message);
}

void UIManager::HideTip() {
    if (CommonTip* tip = activeTip.Get())
        tip->Hide();
}

}  // namespace Reelplot
