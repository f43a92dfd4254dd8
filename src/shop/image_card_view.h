#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "loading/asset.h"

#include <string>

namespace Reelplot {

namespace Engine {
class Image;
class Text;
}  // namespace Engine

/// One picture page of a card pack's detail: the picture fitted into its parent with its proportions kept, and
/// the page number.
class ImageCardView : public Component {
public:
    /// The first image among the children when not set.
    Handle<Image> image;
    Handle<Text> pageNumberText;

    void SetImage(std::string imagePath);
    void SetPageNumber(int current, int total);

private:
    void ShowSprite(const SpriteRef& sprite);
    Routine AdjustImageAspect();
    /// Counts picture requests, so that a load that lands late never replaces a newer picture.
    int version = 0;
};

}  // namespace Reelplot
