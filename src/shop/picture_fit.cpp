/*
 * Scales a picture to a share of its container along the limiting side.
 */
#include "shop/picture_fit.h"

#include <algorithm>

namespace Reelplot {

Vector2 FitPictureInside(Vector2 picture, Vector2 container, float share) {
    const float aspect = picture.x / picture.y;
    float width = 0;
    float height = 0;
    // A 200x100 picture in 100x100 at share 0.5 gives 50x25.
    if (aspect > container.x / container.y) {
        width = container.x * share;
        height = width / aspect;
    } else {
        height = container.y * share;
        width = aspect * height;
    }
    return {std::max(width, 10.0f), std::max(height, 10.0f)};
}

}  // namespace Reelplot
