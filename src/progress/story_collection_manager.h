#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "story/chapter_data.h"
#include "story/story_collection_data.h"

#include <optional>
#include <string>
#include <vector>

namespace Reelplot {

/// The story collections: groups of chapters shown together on the collection screen, each with its preview video,
/// music, lock and progress, read from the built-in "StoryCollectionList" with the first collection unlocked.
///
/// One persistent instance, found in the scene or made by `Instance`.
class StoryCollectionManager : public Component {
public:
    static constexpr std::string_view CollectionListResourcePath = "GameProduceFiles/Configs/StoryCollectionList";
    static constexpr std::string_view CollectionStatusKey = "StoryCollectionStatus";

    Event<std::string> OnCollectionUnlocked;
    /// Declared for listeners; nothing raises it.
    Event<const StoryCollectionData&> OnCollectionLoaded;

    static StoryCollectionManager* Instance();

    void Awake() override;
    void OnDestroy() override;

    /// In document order; loads the document first when it was never loaded.
    std::vector<StoryCollectionData>& GetAllCollections();
    StoryCollectionData* GetCollection(const std::string& collectionId);
    /// In the chapter list's order, whatever the order of the collection's ids.
    std::vector<ChapterData*> GetChaptersInCollection(const std::string& collectionId);
    void UnlockCollection(const std::string& collectionId);
    void SaveCollectionStatus();
    void LoadCollectionStatus();

private:
    void LoadCollectionList();
    void InitializeCollectionStatus();
    bool ApplyStoredStatus();

    std::optional<StoryCollectionList> collectionList;
    bool duplicate = false;
};

}  // namespace Reelplot
