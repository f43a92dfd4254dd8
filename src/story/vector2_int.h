#pragma once

namespace Reelplot {

/// A 2D vector of whole numbers, as {"x": 1920, "y": 1080}.
struct Vector2Int {
    int x = 0;
    int y = 0;

    bool operator==(const Vector2Int&) const = default;

    template <class Fields>
    void Describe(Fields& f) {
        f("x", x);
        f("y", y);
    }
};

}  // namespace Reelplot
