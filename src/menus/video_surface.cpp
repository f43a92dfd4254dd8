#include "menus/video_surface.h"

#include "engine/ui/raw_image.h"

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

}  // namespace Reelplot
