#pragma once

#include "engine/base/names.h"

#include <cstddef>
#include <vector>

struct AVFrame;

namespace Reelplot::Engine {

/// Decoded pictures waiting to be shown, with the marks where a pass of the clip ends. A fixed ring of frames:
/// pictures move through it without allocations. Not locked itself: the pipeline holds its lock around it.
class PictureQueue {
public:
    struct Item {
        AVFrame* frame = nullptr;
        /// On the timeline of passes: pass × length + clip time.
        double time = 0;
        int serial = 0;
        bool endOfPass = false;
    };

    explicit PictureQueue(int capacity);
    PictureQueue(const PictureQueue&) = delete;
    PictureQueue& operator=(const PictureQueue&) = delete;
    ~PictureQueue();

    bool Full() const { return count == static_cast<int>(slots.size()); }
    bool Empty() const { return count == 0; }
    /// Moves `frame`'s content in.
    void PushPicture(AVFrame& frame, double time, int serial);
    void PushEnd(double time, int serial);
    Item& Front() { return slots[static_cast<size_t>(first)]; }
    /// Drops the front, letting go of its picture unless it was moved out.
    void Pop();
    void Clear();

private:
    Item& Back();

    std::vector<Item> slots;
    int first = 0;
    int count = 0;
};

}  // namespace Reelplot::Engine
