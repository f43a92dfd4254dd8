#include "menus/video_surface.h"

#include "engine/scene/rect_transform.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/size_fitters.h"

#include <algorithm>

namespace Reelplot {

void SetVideoSurfaceShown(GameObject& owner, GameObject* container, Engine::RawImage* display, bool shown) {
    if (container && container != &owner) {
        container->SetActive(shown);
        return;
    }
    if (!display)
        return;
    if (&display->Object() != &owner)
        display->Object().SetActive(shown);
    else
        display->SetEnabled(shown);
}

Engine::RectTransform& FitVideoToScreen(Engine::RawImage& display, float videoAspectRatio) {
    const Engine::ScreenSize screen = Engine::Screen();
    const float screenRatio = static_cast<float>(screen.width) / static_cast<float>(std::max(1, screen.height));
    Engine::AspectRatioFitter* fitter = display.GetComponent<Engine::AspectRatioFitter>();
    if (!fitter)
        fitter = &display.Object().AddComponent<Engine::AspectRatioFitter>();
    fitter->SetAspectRatio(videoAspectRatio);
    fitter->SetAspectMode(videoAspectRatio > screenRatio ? Engine::AspectRatioFitter::Mode::FitInParent
                                                         : Engine::AspectRatioFitter::Mode::EnvelopeParent);
    Engine::RectTransform& rect = display.Transform();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({static_cast<float>(screen.width), static_cast<float>(screen.height)});
    return rect;
}

}  // namespace Reelplot
