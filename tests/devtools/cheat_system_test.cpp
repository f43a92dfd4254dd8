#include "devtools/cheat_system.h"
#include "engine/json/json.h"
#include "foundation/debug_commands.h"
#include "foundation/storage_manager.h"
#include "progress/progress_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Reelplot::Testing {
namespace {

constexpr std::string_view definitions = R"([
    {"name": "brave", "type": 1, "defaultValue": "0", "persistenceType": 1},
    {"name": "met", "type": 0, "defaultValue": "false", "persistenceType": 1},
    {"name": "nickname", "type": 3, "defaultValue": "", "persistenceType": 1}])";

/// Four chapters, the first open, over the real chapter and variable managers; the cheat placed as a scene does.
class Cheat : public ProgressRun {
protected:
    void SetUp() override {
        WriteChapterList("[" + Chapter("c1", false) + "," + Chapter("c2") + "," + Chapter("c3") + "," + Chapter("c4") +
                         "]");
        for (const char* id : {"c1", "c2", "c3", "c4"})
            WriteStory(id, R"({"startNodeId": "s", "videoNodes": [{"nodeId": "s"}]})");
        WriteResource("GameProduceFiles/Configs/Variables/Variables.json", definitions);
        Start();
        cheat = &GameObject::Create("CheatSystem").AddComponent<CheatSystem>();
    }

    /// Each chapter's lock state and progress, in list order.
    std::vector<std::pair<bool, float>> Chapters() {
        std::vector<std::pair<bool, float>> states;
        for (const ChapterData& chapter : chapters->GetAllChapters())
            states.emplace_back(chapter.isLocked, chapter.progress);
        return states;
    }

    /// The same, as the store holds them for the next start.
    static std::vector<std::pair<bool, float>> StoredChapters() {
        std::vector<std::pair<bool, float>> states;
        const Json stored = ParseJson(StorageManager::GetString("ChapterStatus")).value;
        for (const Json& chapter : stored["chapters"])
            states.emplace_back(chapter["isLocked"].get<bool>(), chapter["progress"].get<float>());
        return states;
    }

    /// Every one of the four chapters alike.
    static std::vector<std::pair<bool, float>> Every(bool locked, float progress) {
        return std::vector<std::pair<bool, float>>(4, std::pair(locked, progress));
    }

    static DebugCommandResult Console(const std::string& line) { return DebugCommands::Current().RunLine(line); }

    CheatSystem* cheat = nullptr;
};

TEST_F(Cheat, ShortlyAfterStartItForcesItsChapterAndVariableSettingsAndSavesThem) {
    cheat->chapterSettings = {{"c2", "", false, true, 1.5f}, {"c3", "", true, true, 0.005f}, {"gone", "", false}};
    cheat->variableSettings = {{"brave", VariableType::Integer, true, false, 7},
                               {"met", VariableType::Boolean, true, true},
                               {"nickname", VariableType::String, false, false, 0, 0, "ignored"}};
    int changes = 0;
    variables->OnVariableChanged.Add(nullptr, [&changes](auto&&...) { ++changes; });
    run->Seconds(0.9f);
    EXPECT_EQ(Read("brave"), "0") << "the automatic apply waits a second";
    run->Seconds(0.2f);

    // Progress clamped to 1; a progress within 0.01 of the chapter's left alone; the unknown chapter dropped.
    const std::vector<std::pair<bool, float>> expected = {{false, 0}, {false, 1}, {true, 0}, {true, 0}};
    EXPECT_EQ(Chapters(), expected);
    EXPECT_EQ(StoredChapters(), expected);
    EXPECT_EQ(Read("brave"), "7");
    EXPECT_EQ(Read("met"), "True");
    EXPECT_EQ(Read("nickname"), "") << "an entry without setValue";
    EXPECT_EQ(changes, 2);
    ASSERT_EQ(cheat->chapterSettings.size(), 4u);
    EXPECT_EQ(cheat->chapterSettings[3].chapterId, "c4");
    EXPECT_TRUE(cheat->chapterSettings[3].isLocked) << "a new entry mirrors its chapter";

    // Applied again, a value the variable already holds is not written again.
    cheat->ManualApplySettings();
    run->Seconds(1.1f);
    EXPECT_EQ(changes, 2);
}

TEST_F(Cheat, FromTheConsoleItUnlocksAndCompletesEveryChapterForGoodAndSetsVariables) {
    run->Seconds(1.1f);
    // Locking wins over unlocking when both are asked at once; each switch clears itself.
    ASSERT_TRUE(Console("set CheatSystem.unlockAllChapters true").ok);
    EXPECT_EQ(Chapters(), Every(false, 0));
    cheat->unlockAllChapters = cheat->lockAllChapters = true;
    cheat->OnSettingsChanged();
    EXPECT_EQ(Chapters(), Every(true, 0));
    EXPECT_EQ(Console("get CheatSystem.lockAllChapters").message, "CheatSystem.lockAllChapters = false");

    ASSERT_TRUE(Console("set CheatSystem.unlockAllChapters 1").ok);
    ASSERT_TRUE(Console("set CheatSystem.completeAllChapters true").ok);
    EXPECT_EQ(Chapters(), Every(false, 1));

    ASSERT_TRUE(Console("CheatSystem.variable brave Integer 12").ok);
    ASSERT_TRUE(Console("CheatSystem.variable nickname String 小 雨").ok);
    EXPECT_FALSE(Console("CheatSystem.variable brave Integer lots").ok);
    EXPECT_FALSE(Console("CheatSystem.chapter c9 isLocked true").ok);
    ASSERT_TRUE(Console("CheatSystem.ManualApplySettings").ok);
    run->Seconds(1.1f);
    EXPECT_EQ(Read("brave"), "12");
    EXPECT_EQ(Read("nickname"), "小 雨");

    Restart();
    EXPECT_EQ(Chapters(), Every(false, 1));
    EXPECT_EQ(Read("brave"), "12");
}

TEST_F(Cheat, TheDebugModeOpensTheFirstChaptersThenTheEntriesDecideAndAPersistentUnlockOpensAll) {
    cheat->enableDebugMode = true;
    cheat->chapterSettings = {{"c1", "", true}};
    cheat->applyOnStart = false;
    run->Frames(1);
    cheat->ManualApplySettings();
    run->Seconds(0.6f);
    // The default three opened by the debug mode, then the first closed again by its entry.
    EXPECT_EQ(StoredChapters(), (std::vector<std::pair<bool, float>>{{true, 0}, {false, 0}, {false, 0}, {true, 0}}));

    ASSERT_TRUE(Console("set CheatSystem.persistentUnlock true").ok);
    ASSERT_TRUE(Console("CheatSystem.ManualApplySettings").ok);
    run->Seconds(0.6f);
    EXPECT_EQ(StoredChapters(), Every(false, 0.0f));
    EXPECT_FALSE(cheat->persistentUnlock);
}

}  // namespace
}  // namespace Reelplot::Testing
