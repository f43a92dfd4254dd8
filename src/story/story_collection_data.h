/*
 * Holds the settings of story collections and the list that contains them. Each type presents its
 * fields to a visitor through Describe, and the list hands over its collections as one field. A
 * new collection starts locked, without progress and with an id of its own.
 */
#pragma once

#include "engine/platform/random.h"

#include <string>
#include <vector>

namespace Reelplot {

/// A story collection of the built-in "StoryCollectionList".
struct StoryCollectionData {
    // Runs for each default-built collection, so two of them do not share an id.
    std::string collectionId = Engine::NewGuid();
    std::string collectionName;
    std::string description;
    std::string previewVideoPath;
    bool loopPreviewVideo = true;
    float previewVideoVolume = 1;
    /// Played on the collection screen.
    std::string backgroundMusicName;
    float backgroundMusicVolume = 1;
    bool isLocked = true;
    /// 0 to 1.
    float progress = 0;
    std::vector<std::string> requiredCollectionIds;
    /// The collection's chapters, in order.
    std::vector<std::string> chapterIds;

    // The visitor sees these key strings, not the member names; changing a key changes the form of
    // the data.
    template <class Fields>
    void Describe(Fields& f) {
        f("collectionId", collectionId);
        f("collectionName", collectionName);
        f("description", description);
        f("previewVideoPath", previewVideoPath);
        f("loopPreviewVideo", loopPreviewVideo);
        f("previewVideoVolume", previewVideoVolume);
        f("backgroundMusicName", backgroundMusicName);
        f("backgroundMusicVolume", backgroundMusicVolume);
        f("isLocked", isLocked);
        f("progress", progress);
        f("requiredCollectionIds", requiredCollectionIds);
        f("chapterIds", chapterIds);
    }
};

struct StoryCollectionList {
    std::vector<StoryCollectionData> collections;

    template <class Fields>
    void Describe(Fields& f) {
        f("collections", collections);
    }
};

}  // namespace Reelplot
