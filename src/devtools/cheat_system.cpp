/*
 * Writes the cheat's settings onto the live chapters and variables and saves the chapters. Start
 * and ManualApplySettings run a coroutine that retries until the managers and chapters exist;
 * TryApplyOnce then pushes debug mode, matches the settings list to the chapters and applies both
 * lists. OnSettingsChanged does the first two steps at once but applies the lists only for a
 * one-shot switch. The steps check their managers and log their own exceptions, so a failed step
 * does not stop the next.
 */
#include "devtools/cheat_system.h"

#include "foundation/log_manager.h"
#include "progress/chapter_manager.h"
#include "story/chapter_data.h"
#include "story/variable_manager.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace Reelplot {

namespace {

constexpr int maxApplyAttempts = 3;
/// A forced progress closer than this to the chapter's is left alone.
constexpr float progressTolerance = 0.01f;

void LogFailure(const char* prefix, const std::exception& failure) {
    LogManager::LogError(std::string(prefix) + failure.what());
}

// The result is empty only for a type outside the four cases, and ApplyVariableSettings then skips
// the entry.
std::optional<VariableValue> ForcedValue(const VariableSetting& setting) {
    switch (setting.variableType) {
    case VariableType::Boolean: return VariableValue(setting.boolValue);
    case VariableType::Integer: return VariableValue(static_cast<std::int32_t>(setting.intValue));
    case VariableType::Float: return VariableValue(setting.floatValue);
    case VariableType::String: return VariableValue(setting.stringValue);
    }
    return std::nullopt;
}

}  // namespace

void CheatSystem::Awake() {
    if (!Object().Parent())
        DontDestroyOnLoad(Object());
    InitializeManagers();
    RegisterCommands();
}

void CheatSystem::Start() {
    if (!applyOnStart)
        return;
    // Replaces whatever applyDelay held, so the first automatic attempt comes one second from
    // here, not after the field's default half second.
    applyDelay = 1;
    StartRoutine(DelayedApplySettings());
}

// Fetches both managers again at each call. A missing one only logs a warning, so callers test the
// two handles afterwards.
void CheatSystem::InitializeManagers() {
    try {
        chapterManager = ChapterManager::Instance();
        variableManager = VariableManager::Instance();
        if (!chapterManager)
            LogManager::LogWarning("[CheatSystem] 无法获取ChapterManager实例");
        if (!variableManager)
            LogManager::LogWarning("[CheatSystem] 无法获取VariableManager实例");
    } catch (const std::exception& failure) {
        LogFailure("[CheatSystem] 初始化管理器时出错: ", failure);
    }
}

// Makes up to three attempts and reads applyDelay anew before each wait. With a delay of 1, the
// final error comes about three seconds after the start, plus a frame for each attempt that had to
// fetch the managers again.
Routine CheatSystem::DelayedApplySettings() {
    for (int attempt = 1;; ++attempt) {
        co_await WaitSeconds(applyDelay);
        if (!chapterManager || !variableManager) {
            InitializeManagers();
            co_await NextFrame();
        }
        if (TryApplyOnce())
            co_return;
        if (attempt >= maxApplyAttempts) {
            LogManager::LogError("[CheatSystem] 多次尝试后仍无法应用设置，请检查ChapterManager是否正确初始化");
            co_return;
        }
    }
}

bool CheatSystem::TryApplyOnce() {
    if (!chapterManager || !variableManager || chapterManager->GetAllChapters().empty())
        return false;
    // The order matters: entries that UpdateChapterList creates copy the lock states as debug mode
    // left them, and ApplyAllSettings then writes the forced values over the chapters.
    ApplyDebugModeSettings();
    UpdateChapterList();
    ApplyAllSettings();
    // Runs last so that the unlock wins over the lock states ApplyAllSettings has just written.
    if (persistentUnlock) {
        PermanentUnlockChapters();
        persistentUnlock = false;
    }
    return true;
}

void CheatSystem::ApplyDebugModeSettings() {
    if (!chapterManager)
        return;
    try {
        chapterManager->enableDebugMode = enableDebugMode;
        chapterManager->defaultUnlockChapters = defaultUnlockChapters;
        if (enableDebugMode)
            chapterManager->SetDefaultUnlockChapters();
    } catch (const std::exception& failure) {
        LogFailure("[CheatSystem] 应用调试模式设置时出错: ", failure);
    }
}

// Rebuilds the settings in the chapters' order, one entry per chapter. With chapters A, B, C and
// settings for C, A, X, the result is A, a new B, then C; X is dropped because no chapter has that
// id.
void CheatSystem::UpdateChapterList() {
    if (!chapterManager)
        return;
    try {
        const std::span<ChapterData> chapters = chapterManager->GetAllChapters();
        // Returning before the rebuild keeps the existing settings; an empty chapter list would
        // otherwise erase them all.
        if (chapters.empty()) {
            LogManager::LogWarning("[CheatSystem] 获取章节列表失败或章节列表为空");
            return;
        }
        std::map<std::string, ChapterSetting> present;
        for (ChapterSetting& setting : chapterSettings)
            if (!setting.chapterId.empty())
                present[setting.chapterId] = setting;  // The later of two entries for one chapter wins.
        std::vector<ChapterSetting> rebuilt;
        rebuilt.reserve(chapters.size());
        for (const ChapterData& chapter : chapters) {
            // A known entry is kept whole, edits included. A new one copies the chapter's current
            // state with setProgress false, so applying it leaves the chapter's progress alone.
            const auto found = present.find(chapter.chapterId);
            if (found != present.end())
                rebuilt.push_back(found->second);
            else
                rebuilt.push_back({chapter.chapterId, chapter.chapterName, chapter.isLocked, false, chapter.progress});
        }
        chapterSettings = std::move(rebuilt);
    } catch (const std::exception& failure) {
        LogFailure("[CheatSystem] 更新章节列表时出错: ", failure);
    }
}

void CheatSystem::ApplyAllSettings() {
    try {
        // HandleBatchOperations can get here without the manager check in TryApplyOnce, so the
        // managers are looked up once more before giving up.
        if (!chapterManager || !variableManager) {
            LogManager::LogWarning("[CheatSystem] 应用设置前重新获取管理器引用");
            InitializeManagers();
            if (!chapterManager || !variableManager) {
                LogManager::LogError("[CheatSystem] 无法获取管理器引用，取消应用设置");
                return;
            }
        }
        ApplyChapterSettings();
        ApplyVariableSettings();
    } catch (const std::exception& failure) {
        LogFailure("[CheatSystem] 应用设置时出错: ", failure);
    }
}

void CheatSystem::ApplyChapterSettings() {
    if (!chapterManager)
        return;
    try {
        const std::span<ChapterData> chapters = chapterManager->GetAllChapters();
        if (chapters.empty()) {
            LogManager::LogWarning("[CheatSystem] 章节列表为空，无法应用设置");
            return;
        }
        // The pointers refer to the manager's own chapters, so writes below change the live data.
        // If two chapters share an id, the first is the one that gets the setting.
        std::map<std::string, ChapterData*> byId;
        for (ChapterData& chapter : chapters)
            byId.try_emplace(chapter.chapterId, &chapter);
        for (const ChapterSetting& setting : chapterSettings) {
            const auto found = byId.find(setting.chapterId);
            if (found == byId.end())
                continue;
            ChapterData& chapter = *found->second;
            chapter.isLocked = setting.isLocked;
            if (!setting.setProgress)
                continue;
            // A setting of 1.5 is written as 1. Against a chapter at 0.5, a forced 0.505 is within
            // the tolerance and ignored, while 0.52 is written.
            const float progress = std::clamp(setting.progress, 0.0f, 1.0f);
            if (std::abs(progress - chapter.progress) > progressTolerance)
                chapter.progress = progress;
        }
        // One save after the loop covers every chapter changed above.
        chapterManager->SaveChapterStatus();
    } catch (const std::exception& failure) {
        LogFailure("[CheatSystem] 应用章节设置时出错: ", failure);
    }
}

void CheatSystem::ApplyVariableSettings() {
    if (!variableManager)
        return;
    try {
        for (const VariableSetting& setting : variableSettings) {
            // Skips blank entries, such as those AddVariableSetting appends, and entries not
            // marked to be forced.
            if (setting.variableName.empty() || !setting.setValue)
                continue;
            const std::optional<VariableValue> value = ForcedValue(setting);
            if (!value)
                continue;
            // A variable that already holds the forced value is not set again.
            if (variableManager->GetVariable(setting.variableName) == *value)
                continue;
            variableManager->SetVariable(setting.variableName, *value);
        }
    } catch (const std::exception& failure) {
        LogFailure("[CheatSystem] 应用变量设置时出错: ", failure);
    }
}

void CheatSystem::PermanentUnlockChapters() {
    if (!chapterManager) {
        LogManager::LogError("[CheatSystem] ChapterManager为空，无法永久解锁章节");
        return;
    }
    try {
        const std::span<ChapterData> chapters = chapterManager->GetAllChapters();
        if (chapters.empty()) {
            LogManager::LogWarning("[CheatSystem] 章节列表为空，无法解锁");
            return;
        }
        for (ChapterData& chapter : chapters)
            chapter.isLocked = false;
        chapterManager->SaveChapterStatus();
        UpdateChapterList();
    } catch (const std::exception& failure) {
        LogFailure("[CheatSystem] 永久解锁章节时出错: ", failure);
    }
}

// The list is refreshed before the batch switches run, so that a switch reaches chapters that had
// no entry yet. Without a switch, edited settings wait for the next apply.
void CheatSystem::OnSettingsChanged() {
    ApplyDebugModeSettings();
    UpdateChapterList();
    HandleBatchOperations();
}

void CheatSystem::HandleBatchOperations() {
    // Remembered here because the switches are cleared before the apply below.
    const bool any = unlockAllChapters || lockAllChapters || completeAllChapters;
    // The switches run in a fixed order, so with both unlock and lock set, every entry ends up
    // locked. Completing sets progress to 1 and leaves the lock state as it is.
    if (unlockAllChapters)
        for (ChapterSetting& setting : chapterSettings)
            setting.isLocked = false;
    if (lockAllChapters)
        for (ChapterSetting& setting : chapterSettings)
            setting.isLocked = true;
    if (completeAllChapters)
        for (ChapterSetting& setting : chapterSettings) {
            setting.setProgress = true;
            setting.progress = 1;
        }
    unlockAllChapters = lockAllChapters = completeAllChapters = false;
    if (any)
        ApplyAllSettings();
}

void CheatSystem::ManualApplySettings() {
    // Stops an apply that is still waiting or retrying, so two never run side by side and the
    // attempt count starts again at one.
    StopAllRoutines();
    StartRoutine(DelayedApplySettings());
}

void CheatSystem::ResetAllChapters() {
    if (!chapterManager) {
        LogManager::LogError("[CheatSystem] ChapterManager为空，无法重置章节");
        return;
    }
    // The chapter manager offers no reset of every chapter.
    LogManager::LogError("[CheatSystem] 未找到ResetAllChapters方法");
}

}  // namespace Reelplot
