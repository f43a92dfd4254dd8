#include "shop/image_card_view.h"

namespace Reelplot {

void ImageCardView::SetImage(std::string) {}
void ImageCardView::SetPageNumber(int, int) {}

}  // namespace Reelplot
