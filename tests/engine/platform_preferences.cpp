/*
 * Checks that preferences keep their types and values across runs, survive a sudden kill, and
 * handle a store that is damaged, locked or impossible to open. Most tests write, call StartRun()
 * to end the run and open the store again, and then read back. The kill and permission tests do
 * their work in a forked child, and the parent looks at the store only after the child has gone.
 * OpeningProblem() is the channel through which a run tells that its store was moved aside or is
 * kept in memory.
 */
#include "engine/platform/preferences.h"
#include "platform_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace Reelplot::Testing {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class PlatformPreferences : public PlatformRun {
protected:
    // Matches the default data folder of StartRun, so it is of use only in runs that do not choose
    // another.
    std::string StorePath() const { return folder / "data/preferences.sqlite"; }

    // Reads the bytes unchanged, for comparing whole stores. A file that cannot be opened gives an
    // empty string, the same as an empty file.
    static std::string Slurp(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        return content.str();
    }
};

TEST_F(PlatformPreferences, KeepsEveryTypeExactlyAcrossRuns) {
    Preferences::SetString("name", "小明 \"quoted\" 'single'");
    Preferences::SetString("empty", "");
    Preferences::SetInt("lowest", INT_MIN);
    Preferences::SetInt("highest", INT_MAX);
    Preferences::SetFloat("tenth", 0.1f);
    Preferences::SetFloat("infinite", std::numeric_limits<float>::infinity());
    Preferences::SetBool("music", true);
    Preferences::SetBool("sound", false);
    StartRun();

    EXPECT_EQ(Preferences::GetString("name"), "小明 \"quoted\" 'single'");
    // An empty string that was stored is a value, so the fallback must not take its place.
    EXPECT_EQ(Preferences::GetString("empty", "fallback"), "");
    EXPECT_EQ(Preferences::GetInt("lowest"), INT_MIN);
    EXPECT_EQ(Preferences::GetInt("highest"), INT_MAX);
    // Compared exactly, not nearly: the float must come back with the same bits' worth of value,
    // with no loss through text or rounding.
    EXPECT_EQ(Preferences::GetFloat("tenth"), 0.1f);
    EXPECT_EQ(Preferences::GetFloat("infinite"), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(Preferences::GetBool("music"));
    // The fallback is the opposite of the stored value, so a lost key could not pass unnoticed.
    EXPECT_FALSE(Preferences::GetBool("sound", true));
    EXPECT_EQ(Preferences::Find("tenth"), Preferences::Value(0.1f));
    EXPECT_EQ(Preferences::Find("name"), Preferences::Value("小明 \"quoted\" 'single'"));
    EXPECT_EQ(Preferences::Find("missing"), std::nullopt);
    EXPECT_EQ(Preferences::OpeningProblem(), std::nullopt);
}

TEST_F(PlatformPreferences, ReadsAKeyAsAnotherTypeAsDocumented) {
    struct Case {
        const char* key;
        std::string asString;
        int asInt;
        float asFloat;
        bool asBool;
    };
    Preferences::SetString("text", "12");
    Preferences::SetInt("number", 7);
    Preferences::SetFloat("fraction", 2.5f);
    Preferences::SetBool("flag", true);
    // Strings are never parsed: "12" read as a number gives the fallback. An int reads as a float
    // and as a bool, so 7 gives 7.0 and true, and a bool reads as 1 or 1.0. A float reads as
    // nothing but a float: 2.5 asked for as an int gives -1, not 2.
    const Case cases[] = {
        // The fallbacks are "-", -1, -1.5 and false.
        {"text", "12", -1, -1.5f, false}, {"number", "-", 7, 7.0f, true},     {"fraction", "-", -1, 2.5f, false},
        {"flag", "-", 1, 1.0f, true},     {"missing", "-", -1, -1.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Preferences::GetString(c.key, "-"), c.asString);
        EXPECT_EQ(Preferences::GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(Preferences::GetFloat(c.key, -1.5f), c.asFloat);
        EXPECT_EQ(Preferences::GetBool(c.key, false), c.asBool);
    }
    // As a bool, 0 is false even against a true fallback, and any other number, negative ones
    // included, is true.
    Preferences::SetInt("number", 0);
    EXPECT_FALSE(Preferences::GetBool("number", true));
    Preferences::SetInt("number", -3);
    EXPECT_TRUE(Preferences::GetBool("number"));
}

TEST_F(PlatformPreferences, AWriteReplacesTheTypeAndDeletesAreKept) {
    Preferences::SetInt("coin", 5);
    Preferences::SetString("coin", "five");
    // The key holds one value of one type, so the earlier 5 must not be found behind the string.
    EXPECT_EQ(Preferences::GetInt("coin", -1), -1);
    EXPECT_EQ(Preferences::GetString("coin"), "five");

    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    Preferences::DeleteKey("a");
    Preferences::DeleteKey("never there");
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_TRUE(Preferences::HasKey("b"));
    StartRun();
    // Keys come sorted, and the deletion of "a" has outlived the run.
    EXPECT_THAT(Preferences::Keys(), ElementsAre("b", "coin"));
    Preferences::DeleteAll();
    StartRun();
    EXPECT_THAT(Preferences::Keys(), ElementsAre());
}

TEST_F(PlatformPreferences, KeysAndValuesAreDataNeverSql) {
    // Pasted into a statement, this text would close the quoted value and drop the table. It
    // serves as both key and value.
    const std::string hostile = "x'); DROP TABLE preferences; --";
    Preferences::SetInt("kept", 1);
    Preferences::SetString(hostile, hostile);
    Preferences::SetString(std::string_view("with\0nul", 8), "v");
    EXPECT_EQ(Preferences::GetString(hostile), hostile);
    EXPECT_EQ(Preferences::GetInt("kept"), 1);
    // The key with a zero character comes back at its full length of 4 + 1 + 3 = 8, not cut to
    // "with".
    EXPECT_THAT(Preferences::Keys(), ElementsAre("kept", std::string("with\0nul", 8), hostile));
}

TEST_F(PlatformPreferences, RefusesNaNAndKeepsTheOldValue) {
    Preferences::SetFloat("volume", 0.5f);
    Preferences::SetFloat("volume", std::nanf(""));
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.5f);
    // Exactly one warning or error: the refusal is logged once and the valid write before it logs
    // nothing.
    EXPECT_THAT(logged, ElementsAre(HasSubstr("NaN")));
}

TEST_F(PlatformPreferences, SaveLeavesEverythingInTheStoreItself) {
    Preferences::SetInt("coin", 10);
    Preferences::Save();
    std::error_code error;
    // SQLite collects writes in the -wal file before they move into the store. With an error code,
    // file_size gives the largest possible number for a missing file, so this passes only if the
    // log exists and has been emptied.
    EXPECT_EQ(fs::file_size(StorePath() + "-wal", error), 0u);
}

TEST_F(PlatformPreferences, AValueWrittenJustBeforeAKillIsThereAtTheNextStart) {
    // The child opens the store itself: a connection must not cross a fork.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The first value is saved explicitly, the later ones are not. Finding 250 rather than 1
        // therefore shows that a write lasts without Save().
        Preferences::SetInt("coin", 1);
        Preferences::Save();
        Preferences::SetInt("coin", 250);
        Preferences::SetString("chapter", "c2");
        Preferences::SetFloat("volume", 0.75f);
        // SIGKILL cannot be caught, so no destructor or exit handler gets a chance to finish the
        // writes.
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Rules out a child that crashed or ended in another way, which would make the values below
    // prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    StartRun();
    EXPECT_EQ(Preferences::GetInt("coin"), 250);
    EXPECT_EQ(Preferences::GetString("chapter"), "c2");
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.75f);
    EXPECT_EQ(Preferences::OpeningProblem(), std::nullopt);
}

TEST_F(PlatformPreferences, AGroupOfWritesLandsWholeOrNotAtAllAcrossAKill) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Preferences::SetInt("gold", 10);
        // The groups nest: the inner end closes nothing by itself, and the writes land with the
        // outer end. Gold goes 10, then 5 together with candy 1 in the whole group, then 0 in a
        // group that the kill cuts short, which leaves 5 and 1.
        Preferences::BeginGroup();
        Preferences::BeginGroup();
        Preferences::SetInt("gold", 5);
        Preferences::Save();  // waits for the group: it must not make half of it durable
        const bool inner = Preferences::EndGroup();
        Preferences::SetInt("candy", 1);
        Preferences::EndGroup();
        Preferences::BeginGroup();
        Preferences::SetInt("gold", 0);
        // The signal carries the inner EndGroup's answer to the parent: a false would end the
        // child with SIGTERM and fail the check on the status.
        kill(getpid(), inner ? SIGKILL : SIGTERM);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    StartRun();
    EXPECT_EQ(Preferences::GetInt("gold"), 5) << "the group cut short by the kill is undone, the whole one kept";
    EXPECT_EQ(Preferences::GetInt("candy"), 1);
}

TEST_F(PlatformPreferences, AnUnreadableStoreIsMovedAsideAndNeverOverwritten) {
    struct Case {
        const char* what;
        void (*damage)(const std::string& path);
    };
    const Case cases[] = {
        {"not a database",
         [](const std::string& path) {
             // Opening for output empties the file first, so nothing of the store remains.
             std::ofstream(path, std::ios::binary) << "these are not the bytes of a store";
         }},
        {"damaged pages",
         [](const std::string& path) {
             // A store of many pages, with every page after the first overwritten.
             std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
             // Leaves the first 4096 bytes and overwrites the rest at the same length. The store
             // must be larger than that, or the subtraction below would wrap around.
             file.seekp(4096);
             const std::string garbage(fs::file_size(path) - 4096, '\x5A');
             file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartRun();
        Preferences::DeleteAll();
        // 500 values of 100 characters make at least 50,000 bytes, well past the first 4096.
        for (int i = 0; i < 500; ++i)
            Preferences::SetString("key " + std::to_string(i), std::string(100, 'v'));
        StartRun();  // Ending the run syncs everything into the store.
        c.damage(StorePath());
        // Taken after the damage and before the next run opens the store, as the reference for
        // what must be found at the new place.
        const std::string damaged = Slurp(StorePath());

        StartRun();
        const auto problem = Preferences::OpeningProblem();
        ASSERT_TRUE(problem.has_value());
        // The player-facing text must name where the old store went, and stay on one line.
        EXPECT_THAT(problem->message, HasSubstr(problem->movedTo));
        EXPECT_EQ(problem->message.find('\n'), std::string::npos);
        EXPECT_NE(problem->movedTo, StorePath());
        EXPECT_EQ(Slurp(problem->movedTo), damaged);
        EXPECT_FALSE(Preferences::HasKey("key 1"));

        // The new store works and lasts.
        Preferences::SetInt("fresh", 1);
        StartRun();
        EXPECT_EQ(Preferences::GetInt("fresh"), 1);
        // The problem is told by the run that met it; the next run opens the new store and has
        // nothing to report.
        EXPECT_EQ(Preferences::OpeningProblem(), std::nullopt);
        EXPECT_EQ(Slurp(problem->movedTo), damaged);
    }
    // The second damaged store went to a name of its own.
    int aside = 0;
    // Each match adds 1. Names ending in -wal are left out, since they belong to a store and are
    // not one, so the two cases give 2.
    for (const auto& entry : fs::directory_iterator(folder / "data"))
        aside += entry.path().filename().string().find(".unreadable") != std::string::npos &&
                 !entry.path().string().ends_with("-wal");
    EXPECT_EQ(aside, 2);
}

// Permissions bind no superuser, so the run that meets them is a child that has given its rights up.
TEST_F(PlatformPreferences, AStoreThatCannotBeWrittenIsLeftAsItIsAndTheRunGoesOnInMemory) {
    using Kind = Preferences::OpenProblem::Kind;
    struct Case {
        const char* what;
        fs::perms store, data;
        Kind kind;
        int coin;  // what the run reads of the stored coin: the store's 7 when it could read a copy
    };
    const fs::perms readWrite = fs::perms::owner_read | fs::perms::owner_write;
    const fs::perms all = fs::perms::owner_all;
    // Without write permission on the folder, SQLite cannot create its companion files there, so
    // even a writable store counts as read-only. Without the execute permission the folder cannot
    // be entered, and the store's own permissions no longer matter.
    const Case cases[] = {
        {"a read-only store", fs::perms::owner_read, all, Kind::ReadOnly, 7},
        {"a read-only data folder", readWrite, fs::perms::owner_read | fs::perms::owner_exec, Kind::ReadOnly, 7},
        {"an unreadable store", fs::perms::none, all, Kind::Unopenable, 0},
        {"a data folder that cannot be entered", readWrite, fs::perms::owner_read | fs::perms::owner_write,
         Kind::Unopenable, 0},
    };
    if (geteuid() != 0)
        GTEST_SKIP() << "needs to run as the superuser, to give up its rights in a child";
    const uid_t nobody = 65534;
    Preferences::SetInt("coin", 7);
    // Puts the coin on disk and closes the store. The parent then makes no preference call until
    // the last child is done, so no open connection is carried across a fork.
    StartRun();
    // The child becomes this user, so it has to own the folders and the store for the owner
    // permissions set below to apply to it.
    ASSERT_EQ(chown(folder.Path().c_str(), nobody, nobody), 0);
    ASSERT_EQ(chown((folder / "data").c_str(), nobody, nobody), 0);
    ASSERT_EQ(chown(StorePath().c_str(), nobody, nobody), 0);
    const std::string stored = Slurp(StorePath());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::permissions(StorePath(), c.store);
        fs::permissions(folder / "data", c.data);
        int answer[2];
        ASSERT_EQ(pipe(answer), 0);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(answer[0]);
            // The group goes first: once the user is changed, the process no longer has the right
            // to change its group.
            if (setgid(nobody) != 0 || setuid(nobody) != 0)
                _exit(3);
            // The new run starts after the rights are gone, so the store is opened under the
            // permissions of the case.
            StartRun();
            const auto problem = Preferences::OpeningProblem();
            const int coin = Preferences::GetInt("coin");
            Preferences::SetInt("coin", 8);
            // Four ints for the parent: the kind of problem or -1 for none, whether values are
            // kept in memory, the coin as found, and the coin after the run's own write.
            const int report[] = {problem ? static_cast<int>(problem->kind) : -1, problem && problem->inMemory, coin,
                                  Preferences::GetInt("coin")};
            EndRun();
            // Leaves without destructors or exit handlers, which is why EndRun is called by hand.
            // Exit status 3 means the rights could not be given up, 4 that the report was not
            // written whole.
            _exit(write(answer[1], report, sizeof report) == sizeof report ? 0 : 4);
        }
        // While the parent held this end open, its read would wait forever for a child that died
        // without reporting.
        close(answer[1]);
        int report[4] = {};
        const auto got = read(answer[0], report, sizeof report);
        close(answer[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        ASSERT_EQ(got, static_cast<ssize_t>(sizeof report));
        EXPECT_EQ(report[0], static_cast<int>(c.kind));
        EXPECT_EQ(report[1], 1) << "not kept in memory";
        EXPECT_EQ(report[2], c.coin);
        EXPECT_EQ(report[3], 8) << "the run's own write was not kept for the run";

        fs::permissions(folder / "data", all);
        fs::permissions(StorePath(), readWrite);
        // Compares every byte, so the child's 8 must not have reached the file, nor may opening it
        // have altered anything.
        EXPECT_EQ(Slurp(StorePath()), stored) << "the store was changed";
        EXPECT_FALSE(fs::exists(StorePath() + ".unreadable"));
    }
    StartRun();
    EXPECT_EQ(Preferences::GetInt("coin"), 7);
}

TEST_F(PlatformPreferences, AStoreThatCannotBeOpenedKeepsValuesForTheRunAndSaysSo) {
    LaunchOptions options;
    // The data folder's path leads through a regular file, so it can be neither created nor
    // opened, whatever the user's rights.
    options.dataFolder = folder.Write("a file", "not a folder") + "/data";
    StartRun(options);

    Preferences::SetInt("coin", 3);
    EXPECT_EQ(Preferences::GetInt("coin"), 3);
    const auto problem = Preferences::OpeningProblem();
    ASSERT_TRUE(problem.has_value());
    EXPECT_THAT(problem->message, HasSubstr("this run only"));
    EXPECT_EQ(problem->movedTo, "");
    EXPECT_EQ(problem->kind, Preferences::OpenProblem::Kind::Unopenable);
    EXPECT_TRUE(problem->inMemory);

    // A folder where the store's file should be is left alone.
    options.dataFolder = folder / "with a folder";
    // The folder is not empty, so both its being replaced and its being moved away would show
    // below.
    fs::create_directories(folder / "with a folder/preferences.sqlite/kept");
    StartRun(options);
    Preferences::SetInt("coin", 3);
    EXPECT_EQ(Preferences::GetInt("coin"), 3);
    ASSERT_TRUE(Preferences::OpeningProblem().has_value());
    EXPECT_EQ(Preferences::OpeningProblem()->kind, Preferences::OpenProblem::Kind::Unopenable);
    EndRun();
    EXPECT_TRUE(fs::is_directory(folder / "with a folder/preferences.sqlite/kept"));
    EXPECT_FALSE(fs::exists(folder / "with a folder/preferences.sqlite.unreadable"));
}

}  // namespace
}  // namespace Reelplot::Testing
