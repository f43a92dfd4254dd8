/*
 * Keeps the story collections in memory with their lock and progress. Awake loads the built-in
 * list; the stored status is laid over it, matched by id, only when LoadCollectionStatus is
 * called. UnlockCollection changes a lock, tells the listeners and stores the list. Pointers and
 * references handed out lead into the held list, so they must not be kept across a reload.
 */
#include "progress/story_collection_manager.h"

#include "engine/json/json_record.h"
#include "engine/scene/game_object.h"
#include "foundation/built_in_text.h"
#include "foundation/single_instance.h"
#include "foundation/storage_manager.h"
#include "progress/chapter_manager.h"

#include <algorithm>
#include <map>

namespace Reelplot {

StoryCollectionManager* StoryCollectionManager::Instance() {
    return SingleInstance<StoryCollectionManager>::FindOrCreate("StoryCollectionManager");
}

void StoryCollectionManager::Awake() {
    if (!SingleInstance<StoryCollectionManager>::Register(*this)) {
        // Set before the object is destroyed, so that OnDestroy leaves the registered instance
        // alone.
        duplicate = true;
        Destroy(&Object());
        return;
    }
    // Only a root object is marked to outlive the scene; a child shares the fate of its parent.
    if (!Object().Parent())
        DontDestroyOnLoad(Object());
    LoadCollectionList();
}

void StoryCollectionManager::OnDestroy() {
    if (!duplicate)
        SingleInstance<StoryCollectionManager>::Unregister(*this);
}

void StoryCollectionManager::LoadCollectionList() {
    // An empty list goes in first. A missing or unreadable document then leaves no collections,
    // and GetAllCollections does not try to load again on each call.
    collectionList = StoryCollectionList();
    if (const std::optional<std::string> text = LoadBuiltInText(CollectionListResourcePath)) {
        JsonResult<StoryCollectionList> parsed = ParseRecord<StoryCollectionList>(*text, JsonReading::Lenient);
        if (parsed.Ok())
            collectionList = std::move(parsed.value);
    }
    InitializeCollectionStatus();
}

void StoryCollectionManager::InitializeCollectionStatus() {
    // The first collection opens whatever the document says; the others keep the document's lock.
    if (collectionList && !collectionList->collections.empty())
        collectionList->collections.front().isLocked = false;
}

std::vector<StoryCollectionData>& StoryCollectionManager::GetAllCollections() {
    if (!collectionList)
        LoadCollectionList();
    return collectionList->collections;
}

StoryCollectionData* StoryCollectionManager::GetCollection(const std::string& collectionId) {
    for (StoryCollectionData& collection : GetAllCollections())
        if (collection.collectionId == collectionId)
            return &collection;
    return nullptr;
}

std::vector<ChapterData*> StoryCollectionManager::GetChaptersInCollection(const std::string& collectionId) {
    const StoryCollectionData* collection = GetCollection(collectionId);
    ChapterManager* chapters = ChapterManager::Instance();
    std::vector<ChapterData*> found;
    if (!collection || !chapters)
        return found;
    const std::vector<std::string> ids = collection->chapterIds;
    // Walking the chapters rather than the ids sets the order: ids c3, c1 with chapters c1, c2, c3
    // give c1, c3. An id without a chapter is passed over.
    for (ChapterData& chapter : chapters->GetAllChapters())
        if (std::find(ids.begin(), ids.end(), chapter.chapterId) != ids.end())
            found.push_back(&chapter);
    return found;
}

void StoryCollectionManager::UnlockCollection(const std::string& collectionId) {
    StoryCollectionData* collection = GetCollection(collectionId);
    // An unknown or already open collection raises no event and writes nothing.
    if (!collection || !collection->isLocked)
        return;
    collection->isLocked = false;
    OnCollectionUnlocked.Raise(collectionId);
    SaveCollectionStatus();
}

void StoryCollectionManager::SaveCollectionStatus() {
    // Called for its side effect: it fills the list when there is none, which the dereference
    // below relies on.
    GetAllCollections();
    // Whole records are written, but ApplyStoredStatus takes back only the lock and the progress;
    // everything else comes from the built-in document.
    StorageManager::SetString(CollectionStatusKey, WriteJson(WriteRecord(*collectionList)));
    StorageManager::Save();
}

void StoryCollectionManager::LoadCollectionStatus() {
    if (!ApplyStoredStatus())
        InitializeCollectionStatus();
}

bool StoryCollectionManager::ApplyStoredStatus() {
    if (!StorageManager::HasKey(CollectionStatusKey))
        return false;
    const JsonResult<StoryCollectionList> stored =
        ParseRecord<StoryCollectionList>(StorageManager::GetString(CollectionStatusKey), JsonReading::Lenient);
    // An empty stored list counts as no status, so LoadCollectionStatus falls back to opening the
    // first collection.
    if (!stored.Ok() || stored.value.collections.empty())
        return false;
    // The map points into `stored`, which must outlive it. If an id is stored twice, the later
    // record wins.
    std::map<std::string, const StoryCollectionData*> storedById;
    for (const StoryCollectionData& record : stored.value.collections)
        storedById[record.collectionId] = &record;
    std::vector<StoryCollectionData>& collections = GetAllCollections();
    for (std::size_t index = 0; index < collections.size(); ++index) {
        StoryCollectionData& collection = collections[index];
        if (const auto found = storedById.find(collection.collectionId); found != storedById.end()) {
            collection.isLocked = found->second->isLocked;
            collection.progress = found->second->progress;
        } else {
            // A collection without a stored record starts locked at progress 0, unless it is the
            // first. With A stored and the list A, B, C, both B and C are locked.
            collection.isLocked = index != 0;
            collection.progress = 0;
        }
    }
    return true;
}

}  // namespace Reelplot
