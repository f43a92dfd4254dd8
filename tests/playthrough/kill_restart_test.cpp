// The sample played on and on, killed at random moments: in the middle of a store write, inside one of the groups of
// writes that land together (a sign-in, an achievement, battle pass or task claim, a purchase), or between two
// frames. Each restart must reach the story collections and play on, and what the player was shown as done must
// still be done, once: a checkpoint reached, an item bought, a sign-in, task, battle pass or achievement claimed, an
// achievement, a memory or the next chapter unlocked.
//
// Seeded and repeatable. REELPLOT_KILLS sets the number of kills (5 by default), REELPLOT_KILL_SEED the seed and
// REELPLOT_KILL_REACH how many commands into a round a kill may come (60; 500 reaches chapter one's end);
// scripts/kill-run runs the long form.

#include "playthrough/sample_playthrough.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <string>

namespace Reelplot {
namespace {

using Engine::Json;
namespace fs = std::filesystem;

/// The game went away under a command: the planned kill came.
struct Killed {};

/// The game went away under a command by itself, not by the plan's kill: a crash, a sanitizer's report or a quit,
/// which ends the run.
struct Crashed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// What the player was shown as done, so far in this player's life.
struct Shown {
    bool signedIn = false;
    bool checkpoint = false;
    bool chapterTwoOpen = false;
    int achievementClaims = 0;
    int achievementUnlocks = 0;
    int taskClaims = 0;
    int battlePassClaims = 0;
    int purchases = 0;
    std::set<std::string> memories;
};

/// How a round ends: at the N-th store write, inside the N-th group of writes that land together (at its W-th
/// write), or after N commands and some frames more.
struct KillPlan {
    enum Kind { BetweenFrames, AtWrite, InGroup } kind = BetweenFrames;
    int count = 0;
    int groupWrite = 0;
    int frames = 0;
};

/// What each round showed before its kill, and where the kills came, for the long run's figures.
struct Coverage {
    int rounds = 0;
    std::map<std::string, int> roundsThatShowed;
    std::map<std::string, int> killsInGroups;
};

int Setting(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

class KillRestartTest : public Testing::SamplePlaythrough {
protected:
    void SetUp() override {
        const fs::path configs =
            fs::path(REELPLOT_DRIVE_PROGRAM).parent_path() / "sample/resources/GameProduceFiles/Configs";
        std::ifstream achievementsFile(configs / "achievements_config.json");
        const Json achievements = Json::parse(achievementsFile);
        for (const Json& achievement : achievements["achievements"])
            coinsOf[achievement["achievementId"].get<std::string>()] = achievement.value("coinReward", 0);
        std::ifstream shopFile(configs / "ShopData.json");
        const Json shop = Json::parse(shopFile);
        for (const Json& category : shop["categories"])
            for (const Json& item : category["items"])
                if (item.value("isBattlePassItem", false))
                    battlePassGoldOf[item["id"].get<std::string>()] = BattlePassGold(item);
                else if (!item.value("requireAd", false))
                    goldPriceOf[item["id"].get<std::string>()] = {item.value("price", 0),
                                                                  item.value("isRepeatablePurchase", false)};
        std::ifstream chapterFile(configs / "ChaptersData/Chapter1.json");
        const Json chapter = Json::parse(chapterFile);
        for (const Json& node : chapter["videoNodes"])
            if (node.value("isMemory", false))
                memoryAt[node["nodeId"].get<std::string>()] = node["memoryId"].get<std::string>();
    }

    /// A start of the game under this plan, or without one.
    void Start(const KillPlan* plan) {
        if (plan && plan->kind == KillPlan::AtWrite)
            setenv("REELPLOT_STORE_FAULTS", ("kill-at-write=" + std::to_string(plan->count)).c_str(), 1);
        if (plan && plan->kind == KillPlan::InGroup)
            setenv("REELPLOT_STORE_FAULTS",
                   ("kill-in-group=" + std::to_string(plan->count) + "," + std::to_string(plan->groupWrite)).c_str(),
                   1);
        // A quarter of the driver's screen: drawing in software under the sanitizers is most of a frame's cost.
        game = Launch({}, "640x360");
        unsetenv("REELPLOT_STORE_FAULTS");
        killsItself = plan && plan->kind != KillPlan::BetweenFrames;
        commandsLeft = plan && plan->kind == KillPlan::BetweenFrames ? plan->count : -1;
        framesAfter = plan ? plan->frames : 0;
    }

    /// A new player, with gold enough to buy from the story's showcases before any claim has paid.
    void NewPlayer() {
        fs::remove_all(data.Path());
        fs::create_directories(data.Path());
        Start(nullptr);
        Must({{"do", "store"}, {"key", "Currency_gold"}, {"value", StartingGold}});
        // Experience enough for the battle pass's first two levels: five gold, and a jar of fireflies.
        Must({{"do", "store"}, {"key", "BattlePassExp"}, {"value", 30}});
        game->Kill();
        game.reset();
        shown = {};
    }

    /// One command of a round. Throws `Killed` when the plan's kill came, now or under this command, and `Crashed`
    /// when the game went by itself.
    Json Send(const Json& command) {
        if (commandsLeft == 0) {
            game->Send({{"do", "wait"}, {"frames", framesAfter}});
            game->Kill();
            throw Killed{};
        }
        if (commandsLeft > 0)
            --commandsLeft;
        Json answer = game->Send(command);
        if (answer["ok"] != true &&
            answer["error"].get<std::string>().find("ended without answering") != std::string::npos) {
            // The driver kills itself only by SIGKILL, at the store write its plan names; a restart that ends in
            // any other way did not go on.
            const int code = game->End();
            if (!killsItself || code != 128 + SIGKILL)
                throw Crashed("round " + std::to_string(round) + ": the game ended by itself, with code " +
                              std::to_string(code) + ", under " + command.dump() +
                              " (a crash, a sanitizer's report or a quit: see the log)");
            killedUnder = command.dump();
            throw Killed{};
        }
        return answer;
    }

    /// A command that must work in a run that was not killed: its failure is a dead end.
    Json Must(const Json& command) {
        Json answer = Send(command);
        if (answer["ok"] != true) {
            const Json state = game->Send({{"do", "state"}});
            ADD_FAILURE() << "round " << round << ": " << command << " -> " << answer << "\n  on the screen: node "
                          << state["node"] << ", texts " << state["texts"];
            throw Killed{};
        }
        return answer;
    }

    Json StateNow() {
        Json state = Must({{"do", "state"}});
        lastNode = state["node"].get<std::string>();
        return state;
    }
    void Pass(double seconds) { Must({{"do", "wait"}, {"seconds", seconds}}); }
    /// A tap that may miss, as a target can go between a look and a tap.
    bool TryTap(const Json& target) {
        Json command{{"do", "tap"}};
        command.update(target);
        return Send(command)["ok"] == true;
    }

    Json Stored(const std::string& key) { return Must({{"do", "stored"}, {"key", key}})["value"]; }
    int StoredInt(const std::string& key) {
        const Json value = Stored(key);
        return value.is_number_integer() ? value.get<int>() : 0;
    }
    /// The ids of a stored list, or of the list `field` of a stored document.
    std::set<std::string> StoredList(const std::string& key, const std::string& field = {}) {
        const Json value = Stored(key);
        std::set<std::string> ids;
        if (value.is_string()) {
            const Json document = Json::parse(value.get<std::string>());
            for (const Json& id : field.empty() ? document : document.value(field, Json::array()))
                ids.insert(id.get<std::string>());
        }
        return ids;
    }

    bool ChapterTwoStoredOpen() {
        const Json value = Stored("ChapterStatus");
        if (!value.is_string())
            return false;
        for (const Json& chapter : Json::parse(value.get<std::string>()).value("chapters", Json::array()))
            if (chapter.value("chapterId", "") == "Chapter2")
                return !chapter.value("isLocked", true);
        return false;
    }

    /// Reads the store as the kill left it, before the game has run a frame on it.
    void CheckWhatWasShown() {
        const std::set<std::string> claimed = StoredList("ClaimedAchievementRewards");
        const std::set<std::string> unlocked = StoredList("UnlockedAchievements");
        int gold = StartingGold;
        for (const std::string& id : claimed)
            gold += coinsOf[id];
        int battlePassClaims = 0;
        for (const auto& [id, coins] : battlePassGoldOf) {
            if (StoredInt("BattlePassItem_" + id + "_Claimed") != 1)
                continue;
            ++battlePassClaims;
            gold += coins;
            EXPECT_NE(Stored("UnlockedItems").dump().find(id), std::string::npos)
                << "round " << round << ": the level " << id << " claimed but not unlocked";
        }
        EXPECT_GE(battlePassClaims, shown.battlePassClaims)
            << "round " << round << ": a battle pass claim shown is gone";
        int bought = 0;
        for (const auto& [id, price] : goldPriceOf) {
            const int times =
                price.second ? StoredInt("ShopItem_" + id + "_Count") : StoredInt("ShopItem_" + id + "_Purchased");
            gold -= price.first * times;
            bought += times;
        }
        EXPECT_EQ(StoredInt("Currency_gold"), gold)
            << "round " << round << ": the gold is not what the claims paid less what the purchases cost";
        EXPECT_GE(bought, shown.purchases) << "round " << round << ": a purchase shown as bought is gone";
        EXPECT_GE(static_cast<int>(claimed.size()), shown.achievementClaims)
            << "round " << round << ": an achievement claim shown is gone";
        EXPECT_GE(static_cast<int>(unlocked.size()), shown.achievementUnlocks)
            << "round " << round << ": an achievement unlock shown is gone";
        for (const std::string& id : claimed)
            EXPECT_TRUE(unlocked.contains(id)) << "round " << round << ": " << id << " claimed but not unlocked";
        if (shown.signedIn) {
            EXPECT_EQ(StoredInt("SignInSystem.signInTimes"), 1) << "round " << round << ": the sign-in shown is gone";
        }
        // The day's sign-in pays its trust once: the sign-in's own record and its reward go together.
        EXPECT_EQ(StoredInt("SignInSystem.signInTimes") == 1, StoredInt("SignInSystem.isSignInToday") == 1)
            << "round " << round;
        int tasks = 0;
        for (int task = 0; task < 3; ++task)
            tasks += StoredInt("c1_tasks_letter_task_" + std::to_string(task)) == 1 ? 1 : 0;
        EXPECT_GE(tasks, shown.taskClaims) << "round " << round << ": a task claim shown is gone";
        const Json state = Stored("GameState");
        if (shown.checkpoint) {
            EXPECT_NE(state.dump().find("c1_read"), std::string::npos)
                << "round " << round << ": the checkpoint reached is gone";
        }
        const std::set<std::string> memories = StoredList("UnlockedMemories", "memoryIds");
        for (const std::string& id : shown.memories)
            EXPECT_TRUE(memories.contains(id))
                << "round " << round << ": the memory " << id << " shown unlocked is gone";
        if (shown.chapterTwoOpen) {
            EXPECT_TRUE(ChapterTwoStoredOpen()) << "round " << round << ": chapter two, shown open, is locked again";
        }
    }

    /// From the title to the chapter selection, the way every start goes.
    void ReachHub() {
        Must({{"do", "until"}, {"text", "开始游戏"}, {"seconds", 40}});
        Pass(1);
        for (int step = 0; step < 60 && Shows(StateNow(), "正在准备故事"); ++step)
            Pass(0.25);
        Pass(0.5);
        Must({{"do", "tap"}, {"text", "开始游戏"}});
        Must({{"do", "until"}, {"text", "知道了"}, {"seconds", 10}});
        Must({{"do", "tap"}, {"text", "知道了"}});
        Must({{"do", "until"}, {"text", "请选择故事集"}});
        Pass(0.5);
        Must({{"do", "tap"}, {"text", FirstCollection}});
        Must({{"do", "until"}, {"text", "选择章节"}});
        Pass(1.5);
    }

    /// Marks what the player was just shown as done, for the restart's check and the run's figures.
    void Saw(const std::string& what) { roundShowed.insert(what); }

    void SignIn() {
        Must({{"do", "tap"}, {"name", "SignInButton"}});
        Pass(1);
        if (Shows(StateNow(), "待领取")) {
            doing = "sign-in";
            Must({{"do", "tap"}, {"text", "待领取"}});
            doing.clear();
            if (Shows(StateNow(), "奖励领取成功")) {
                shown.signedIn = true;
                Saw("sign-in");
            }
        }
        Must({{"do", "tap"}, {"name", "CloseButton"}});
        Pass(0.5);
    }

    void ClaimAchievements() {
        Must({{"do", "tap"}, {"name", "AchievementButton"}});
        Pass(0.5);
        for (int claim = 0; claim < static_cast<int>(coinsOf.size()) && ShowsExactly(StateNow(), "领取"); ++claim) {
            doing = "achievement claim";
            Must({{"do", "tap"}, {"text", "领取"}});
            doing.clear();
            if (Shows(StateNow(), "金币!")) {
                ++shown.achievementClaims;
                Saw("achievement claim");
            }
            Pass(1);
        }
        // The back key closes the list; the hub under it has a 返回 of its own.
        Must({{"do", "key"}, {"key", "Escape"}});
        Pass(0.5);
        if (Shows(StateNow(), "完成率")) {
            ADD_FAILURE() << "round " << round << ": the achievements stay open";
            throw Killed{};
        }
    }

    static bool ShowsExactly(const Json& state, const std::string& text) {
        const Json& texts = state["texts"];
        return std::find(texts.begin(), texts.end(), Json(text)) != texts.end();
    }

    /// How many visible texts of `state` contain `part`.
    static std::ptrdiff_t Showing(const Json& state, const std::string& part) {
        const Json& texts = state["texts"];
        return std::count_if(texts.begin(), texts.end(),
                             [&](const Json& text) { return text.get<std::string>().find(part) != std::string::npos; });
    }

    static bool HasText(const Json& state, const std::string& text) {
        for (const Json& button : state["buttons"])
            if (button["text"] == text && button["enabled"] == true)
                return true;
        return false;
    }

    /// The battle pass's levels that the player's experience reaches, claimed from the hub's shop.
    void ClaimBattlePass() {
        Must({{"do", "tap"}, {"name", "ShopButton"}});
        Pass(1);
        if (!TryTap({{"text", "进入战令"}})) {
            ADD_FAILURE() << "round " << round << ": the shop shows no way into the battle pass";
            throw Killed{};
        }
        Pass(1);
        for (int level = 0; level < static_cast<int>(battlePassGoldOf.size()); ++level) {
            const Json state = StateNow();
            if (Button(state, "Claim").is_null())
                break;
            const auto claimedBefore = Showing(state, "已获得");
            doing = "battle pass claim";
            const bool tapped = TryTap({{"name", "Claim"}});
            doing.clear();
            if (!tapped)
                break;
            if (Showing(StateNow(), "已获得") > claimedBefore) {
                ++shown.battlePassClaims;
                Saw("battle pass claim");
            }
            Pass(0.5);
        }
        Must({{"do", "tap"}, {"name", "Back"}});
        Pass(0.5);
        Must({{"do", "key"}, {"key", "Escape"}});
        Pass(0.5);
        if (Shows(StateNow(), "巷口杂货")) {
            ADD_FAILURE() << "round " << round << ": the shop stays open";
            throw Killed{};
        }
    }

    /// Now and then a player buys a piece of ginger candy in the hub's shop before playing on.
    void ShopInTheHub() {
        if (std::uniform_int_distribution(0, 1)(random) == 0)
            return;
        Must({{"do", "tap"}, {"name", "ShopButton"}});
        Pass(1);
        BuyWithGold(StateNow(), "姜糖");
        Must({{"do", "key"}, {"key", "Escape"}});
        Pass(0.5);
        if (Shows(StateNow(), "巷口杂货")) {
            ADD_FAILURE() << "round " << round << ": the shop stays open";
            throw Killed{};
        }
    }

    /// Plays chapter one on from wherever it resumes, reacting to what shows, until its end or the round's kill. The
    /// round's choices take the ways past the chapter's memories or the straight ones.
    void PlayChapterOn() {
        // After chapter one's end the carousel stands on chapter two.
        for (int page = 0; page < 5 && !HasText(StateNow(), "第1章"); ++page) {
            Must({{"do", "tap"}, {"name", "LastPageButton"}});
            Pass(0.5);
        }
        Must({{"do", "tap"}, {"text", "雨巷来信"}});
        bool entered = false;
        bool lookedAtShowcase = false;
        bool waitedForTasks = false;
        const bool byTheMemories = std::uniform_int_distribution(0, 1)(random) == 1;
        const std::array<const char*, 3> choices = {byTheMemories ? "先看看窗外是谁送来的" : "立刻拆开信",
                                                    byTheMemories ? "再等等，等雨小一些" : "提上灯，现在就出门",
                                                    "贴着墙根，一步一步挪过去"};
        // One or two pieces from the letter's showcase: the tea, the candy, or both.
        const int showcasePick = std::uniform_int_distribution(0, 2)(random);
        int showcaseBuys = 0;
        for (int step = 0; step < 400; ++step) {
            const Json state = StateNow();
            if (state["node"] == "c1_read" && !shown.checkpoint) {
                shown.checkpoint = true;
                Saw("checkpoint");
            }
            if (Shows(state, "解锁成就")) {
                shown.achievementUnlocks = std::max(shown.achievementUnlocks, 1);
                Saw("achievement unlock");
            }
            // The notice comes as the memory's clip begins.
            if (Shows(state, "记忆点已解锁") && memoryAt.contains(state["node"].get<std::string>())) {
                shown.memories.insert(memoryAt[state["node"].get<std::string>()]);
                Saw("memory unlock");
            }
            entered = entered || !Shows(state, "选择章节");
            if (entered && Shows(state, "选择章节")) {
                shown.chapterTwoOpen = true;
                Saw("chapter unlock");
                return;
            }
            // The showcase comes a moment after the letter's choices: a player who buys looks before choosing.
            if (state["node"] == "c1_room_letter" && !lookedAtShowcase) {
                lookedAtShowcase = true;
                Send({{"do", "until"}, {"text", "推荐商品"}, {"seconds", 2}});
                continue;
            }
            if (Shows(state, "推荐商品") && showcaseBuys < (showcasePick == 2 ? 2 : 1)) {
                ++showcaseBuys;
                if (BuyWithGold(state, showcasePick == 1 || showcaseBuys == 2 ? "姜糖" : "一碗姜茶"))
                    continue;
            }
            if (ClaimTask(state))
                continue;
            // The letter's choices come some seconds before its clip ends, its task rows only at the end: a player
            // who claims waits for them before choosing.
            if (!waitedForTasks && state["node"] == "c1_room_letter" && Buttons(state, "ChoiceButton_") > 0) {
                waitedForTasks = true;
                Send({{"do", "until"}, {"text", "收下门缝里的信"}, {"seconds", 6}});
                Pass(0.5);  // while the rows come in
                continue;
            }
            bool tapped = false;
            for (const char* choice : choices)
                if (HasText(state, choice)) {
                    tapped = TryTap({{"text", choice}});
                    break;
                }
            if (!tapped && !Button(state, "CardOption_c1_card_bridge").is_null())
                TryTap({{"name", "CardOption_c1_card_bridge"}});
            Pass(0.25);
        }
        ADD_FAILURE() << "round " << round << ": chapter one did not come to its end";
    }

    /// Buys the item of that name with gold, from the showcase or the shop: its card's face comes just before its
    /// purchase button, which names no price. False when that button is not there to tap.
    bool BuyWithGold(const Json& state, const std::string& item) {
        const Json& buttons = state["buttons"];
        for (std::size_t at = 0; at + 1 < buttons.size(); ++at) {
            const Json& purchase = buttons[at + 1];
            if (buttons[at]["name"] != "Face" || buttons[at]["text"] != item || purchase["name"] != "PurchaseButton" ||
                purchase["text"] != "购买" || purchase["enabled"] != true || purchase["reachable"] != true)
                continue;
            // The toast of a purchase just before may still show: only a new one tells of this one.
            const auto toastsBefore = Showing(state, "购买成功");
            doing = "purchase";
            const bool tapped = TryTap({{"at", purchase["at"]}});
            doing.clear();
            if (!tapped)
                return false;
            if (Showing(StateNow(), "购买成功") > toastsBefore) {
                ++shown.purchases;
                Saw("purchase");
            }
            Pass(0.5);
            return true;
        }
        return false;
    }

    /// Claims the first task row that reads 领取; a row not yet done reads 未完成 and may come before it.
    bool ClaimTask(const Json& state) {
        Json button;
        for (const Json& row : state["buttons"])
            if (row["name"] == "ClaimButton" && row["text"] == "领取" && row["enabled"] == true) {
                button = row;
                break;
            }
        if (button.is_null())
            return false;
        doing = "task claim";
        const bool tapped = TryTap({{"at", button["at"]}});
        doing.clear();
        if (!tapped)
            return false;
        Pass(0.5);
        const Json after = StateNow();
        if (Buttons(after, "ClaimButton") < Buttons(state, "ClaimButton")) {
            ++shown.taskClaims;
            Saw("task claim");
        }
        return true;
    }

    static constexpr int StartingGold = 30;
    /// The gold that a battle pass level's "coin" effects pay.
    static int BattlePassGold(const Json& item) {
        int gold = 0;
        for (const Json& effect : item.value("effects", Json::array()))
            if (effect.value("variableName", "") == "coin")
                gold += std::atoi(effect.value("value", "0").c_str());
        return gold;
    }

    std::unique_ptr<Testing::DriveProcess> game;
    /// Whether this start's plan has the driver kill itself at a store write.
    bool killsItself = false;
    int commandsLeft = -1;
    /// The command a kill in a store write came under, so the long run's figures tell which writes it cut.
    std::string killedUnder;
    int framesAfter = 0;
    int round = 0;
    Shown shown;
    /// What this round showed as done, and what the player was doing at its command of the moment.
    std::set<std::string> roundShowed;
    std::string doing;
    std::string lastNode;
    std::mt19937 random;
    std::map<std::string, int> coinsOf;
    std::map<std::string, std::pair<int, bool>> goldPriceOf;
    /// Each battle pass level, with the gold it pays: the story's experience brings more of them within reach.
    std::map<std::string, int> battlePassGoldOf;
    std::map<std::string, std::string> memoryAt;
};

TEST_F(KillRestartTest, OnlyThePlannedKillCountsAsAKill) {
    // A disk fault the driver does not know ends it at its start with an error, as a crash in a restart would.
    setenv("REELPLOT_STORE_FAULTS", "no-such-fault", 1);
    Start(nullptr);
    EXPECT_THROW(Send({{"do", "state"}}), Crashed);

    // The kill at the very first store write, the one that accepts the privacy policy at the start.
    KillPlan plan{.kind = KillPlan::AtWrite, .count = 1};
    Start(&plan);
    EXPECT_THROW(Send({{"do", "state"}}), Killed);
}

TEST_F(KillRestartTest, RandomKillsNeitherLoseNorRepeatWhatThePlayerWasShown) {
    const int kills = Setting("REELPLOT_KILLS", 5);
    const auto seed = static_cast<unsigned>(Setting("REELPLOT_KILL_SEED", 12));
    const int reach = std::max(Setting("REELPLOT_KILL_REACH", 60), 5);
    random.seed(seed);
    int atWrites = 0, inGroups = 0, betweenFrames = 0, lives = 1, finished = 0;
    Coverage coverage;
    const auto began = std::chrono::steady_clock::now();
    NewPlayer();
    for (round = 1; round <= kills && !HasFatalFailure(); ++round) {
        KillPlan plan;
        plan.kind = static_cast<KillPlan::Kind>(std::uniform_int_distribution(0, 2)(random));
        // A round of the sample up to chapter one's end takes some 500 commands and 200 store writes: the long run
        // kills anywhere in it, the short one in its first commands, on the way through the hub into the chapter. A
        // kill aimed into one of the first groups of writes that land together (a sign-in, a claim, a purchase)
        // comes between frames once the round has gone as far without one.
        plan.count = plan.kind == KillPlan::AtWrite   ? std::uniform_int_distribution(1, reach * 2 / 5)(random)
                     : plan.kind == KillPlan::InGroup ? std::uniform_int_distribution(1, 2)(random)
                                                      : std::uniform_int_distribution(1, reach)(random);
        plan.groupWrite = std::uniform_int_distribution(1, 4)(random);
        plan.frames = std::uniform_int_distribution(0, 30)(random);
        Start(&plan);
        if (plan.kind == KillPlan::InGroup)
            commandsLeft = reach;
        roundShowed.clear();
        doing.clear();
        lastNode.clear();
        ++coverage.rounds;
        try {
            CheckWhatWasShown();
            ReachHub();
            SignIn();
            ClaimAchievements();
            ShopInTheHub();
            ClaimBattlePass();
            PlayChapterOn();
            // The chapter's end came before the kill: killed at once, the next start must show chapter two open;
            // then the next round is a new player's.
            ++finished;
            for (const std::string& what : roundShowed)
                ++coverage.roundsThatShowed[what];
            game->Kill();
            Start(nullptr);
            CheckWhatWasShown();
            game->Kill();
            game.reset();
            NewPlayer();
            ++lives;
            continue;
        } catch (const Killed&) {
        }
        for (const std::string& what : roundShowed)
            ++coverage.roundsThatShowed[what];
        // Where the kill came: a kill aimed into a group came under the command that wrote it.
        const bool inAGroup = plan.kind == KillPlan::InGroup && !killedUnder.empty();
        if (inAGroup)
            ++coverage.killsInGroups[doing.empty() ? "another group" : doing];
        std::string where =
            plan.kind == KillPlan::AtWrite ? "in store write " + std::to_string(plan.count)
            : inAGroup ? "in write " + std::to_string(plan.groupWrite) + " of group " + std::to_string(plan.count)
                       : "after command " + std::to_string(plan.kind == KillPlan::InGroup ? reach : plan.count) +
                             " + " + std::to_string(plan.frames) + " frames";
        std::string showed;
        for (const std::string& what : roundShowed)
            showed += (showed.empty() ? "" : ", ") + what;
        std::fprintf(stderr, "round %d: killed %s%s%s at node \"%s\"; this round showed: %s\n", round, where.c_str(),
                     killedUnder.empty() ? "" : " under ", killedUnder.c_str(), lastNode.c_str(),
                     showed.empty() ? "nothing new" : showed.c_str());
        killedUnder.clear();
        game->Kill();
        ++(plan.kind == KillPlan::AtWrite ? atWrites : inAGroup ? inGroups : betweenFrames);
        game.reset();
    }
    // The last kill's restart is checked too, and must reach the collections.
    Start(nullptr);
    try {
        CheckWhatWasShown();
        ReachHub();
    } catch (const Killed&) {
        ADD_FAILURE() << "the last restart did not reach the chapter selection";
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::string showed, groups;
    for (const auto& [what, rounds] : coverage.roundsThatShowed)
        showed += " " + what + " " + std::to_string(rounds) + ",";
    for (const auto& [what, count] : coverage.killsInGroups)
        groups += " " + what + " " + std::to_string(count) + ",";
    std::fprintf(stderr,
                 "kills: %d in store writes, %d in write groups, %d between frames; %d rounds, %d chapter ends, %d "
                 "players; seed %u; %.0f s\nkills: rounds that showed:%s\nkills: in the groups of:%s\n",
                 atWrites, inGroups, betweenFrames, coverage.rounds, finished, lives, seed, seconds, showed.c_str(),
                 groups.c_str());
}

}  // namespace
}  // namespace Reelplot
