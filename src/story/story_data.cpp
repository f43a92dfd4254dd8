/*
 * Marks the index of every node kind stale; each is rebuilt at its next lookup.
 */
#include "story/story_data.h"

namespace Reelplot {

void StoryData::InvalidateNodeIndex() {
    for (NodeIndex* index : {&indexes.video, &indexes.choice, &indexes.bgm, &indexes.card, &indexes.jump, &indexes.tip,
                             &indexes.task, &indexes.hack, &indexes.effect})
        index->Invalidate();
}

}  // namespace Reelplot
