/*
 * Runs a ring over frames allocated once: pushes fill the slot behind the last item, pops empty
 * the slot at `first`, and both wrap at the capacity. Callers check `Full` before a push and
 * `Empty` before `Front` or `Pop`, as nothing here does.
 */
#include "engine/media/picture_queue.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace Reelplot::Engine {

PictureQueue::PictureQueue(int capacity) : slots(static_cast<size_t>(capacity)) {
    for (Item& slot : slots)
        slot.frame = av_frame_alloc();
}

PictureQueue::~PictureQueue() {
    for (Item& slot : slots)
        av_frame_free(&slot.frame);
}

// With 3 slots, `first` 2 and `count` 2, this is slot 1. On a full ring it would be the front
// itself.
PictureQueue::Item& PictureQueue::Back() {
    return slots[static_cast<size_t>((first + count) % static_cast<int>(slots.size()))];
}

void PictureQueue::PushPicture(AVFrame& frame, double time, int serial) {
    Item& item = Back();
    av_frame_unref(item.frame);
    av_frame_move_ref(item.frame, &frame);
    item.time = time;
    item.serial = serial;
    item.endOfPass = false;
    ++count;
}

// An end mark takes up a slot like a picture, but its frame stays blank.
void PictureQueue::PushEnd(double time, int serial) {
    Item& item = Back();
    av_frame_unref(item.frame);
    item.time = time;
    item.serial = serial;
    item.endOfPass = true;
    ++count;
}

void PictureQueue::Pop() {
    av_frame_unref(Front().frame);
    first = (first + 1) % static_cast<int>(slots.size());
    --count;
}

void PictureQueue::Clear() {
    while (count > 0)
        Pop();
}

}  // namespace Reelplot::Engine
