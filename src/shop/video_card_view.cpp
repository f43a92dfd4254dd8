#include "shop/video_card_view.h"

namespace Reelplot {

void VideoCardView::SetVideo(std::string, std::string) {}
void VideoCardView::SetPageNumber(int, int) {}
void VideoCardView::SetLooping(bool) {}
void VideoCardView::Play() {}
void VideoCardView::Pause() {}
void VideoCardView::Stop() {}
bool VideoCardView::IsPlaying() const {
    return false;
}
void VideoCardView::OnDestroy() {}

}  // namespace Reelplot
