/*
 * Ties the variable store to the life of the application: registration of the single instance,
 * flushing storage, and access to the chapters and the clock. Chapter data comes through a port,
 * which may have no source registered.
 */
#include "story/variable_manager.h"

#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "foundation/log_manager.h"
#include "foundation/port.h"
#include "foundation/single_instance.h"
#include "foundation/storage_manager.h"
#include "story/variable_ports.h"

namespace Reelplot {

VariableManager* VariableManager::Instance() {
    VariableManager* found = SingleInstance<VariableManager>::Find();
    // Callers must be ready for null, as this warns but creates nothing.
    if (!found)
        LogManager::LogWarning("[VariableManager] 未在场景中找到实例，请确认其已放置并启用", LogTag::General);
    return found;
}

void VariableManager::Awake() {
    if (!SingleInstance<VariableManager>::Register(*this)) {
        Destroy(&Object());
        return;
    }
    DontDestroyOnLoad(Object());
}

void VariableManager::OnDestroy() {
    SingleInstance<VariableManager>::Unregister(*this);
}

void VariableManager::OnApplicationPause(bool paused) {
    // Flushed on pause as well, since a mobile system may end a paused application without a quit
    // call.
    if (paused)
        StorageManager::Save();
}

void VariableManager::OnApplicationQuit() {
    StorageManager::Save();
}

std::optional<std::string> VariableManager::CurrentChapterId() const {
    StoryChapterSource* chapters = Port<StoryChapterSource>::Get();
    if (!chapters)
        return std::nullopt;
    return chapters->CurrentChapterId();
}

std::vector<std::string> VariableManager::ChapterIds() const {
    StoryChapterSource* chapters = Port<StoryChapterSource>::Get();
    return chapters ? chapters->ChapterIds() : std::vector<std::string>{};
}

std::string VariableManager::ChapterKey(const std::string& chapterId, const std::string& name) {
    // For example, chapter "c1" and variable "gold" give "c1_gold".
    return chapterId + "_" + name;
}

double VariableManager::Now() {
    return RealtimeSinceStartup();
}

}  // namespace Reelplot
