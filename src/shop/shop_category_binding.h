#pragma once

#include <string>

namespace Reelplot {

struct ShopCategory;

/// Which of the shop's categories a screen was drawn for. Names and ids may repeat, or one's name be another's id,
/// so the category is found again by its place in the shop's list, and trusted only while the id there still matches.
struct ShopCategoryBinding {
    int index = -1;
    std::string id;

    void Bind(const ShopCategory& category, int position);
    /// The category in the shop's current list, or null once that place holds another one.
    const ShopCategory* Find() const;
};

}  // namespace Reelplot
