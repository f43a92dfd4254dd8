// The player's store under a disk that refuses writes, after damage to its files and where it cannot be opened: the
// game says what went wrong where the player would lose something, and what was stored before stays readable.

#include "playthrough/sample_playthrough.h"
#include "playthrough/store_beside_game.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace Reelplot {
namespace {

using Engine::Json;
namespace fs = std::filesystem;

class StoreDamageTest : public Testing::SamplePlaythrough {
protected:
    std::string StorePath() const { return data / "preferences.sqlite"; }

    void OnStore(const std::string& sql) const { Testing::RunOnStore(data.Path(), sql); }

    /// The letter, with the showcase offering the ginger candy first for 5 of the player's 10 gold. `notice` is the
    /// title of a notice of the store that shows on entering the game and is answered.
    void ToTheCandy(Testing::DriveProcess& game, const std::string& notice = {}) {
        Do(game, {{"do", "store"}, {"key", "Currency_gold"}, {"value", 10}});
        Do(game, {{"do", "store"}, {"key", "ShopItem_ginger_tea_Purchased"}, {"value", 1}});
        Do(game, {{"do", "store"}, {"key", "ShopItem_old_photo_Purchased"}, {"value", 1}});
        if (notice.empty()) {
            UntilSelection(game);
        } else {
            UntilMainMenu(game);
            Tap(game, "开始游戏");
            UntilText(game, notice, 10);
            Tap(game, "确定");
            UntilCollections(game);
            Tap(game, FirstCollection);
            UntilText(game, "选择章节");
            Wait(game, 1.5);
        }
        TapChapter(game, "雨巷来信");
        UntilNode(game, "c1_room_letter");
        UntilText(game, "推荐商品", 2);
    }

    /// Taps the showcase's 购买 of `item` once its card is in view: the row steps on every few seconds, and a card
    /// off the panel cannot be tapped.
    static void BuyFromShowcase(Testing::DriveProcess& game, const std::string& item) {
        for (int look = 0; look < 40; ++look) {
            const Json buttons = State(game)["buttons"];
            for (std::size_t at = 0; at + 1 < buttons.size(); ++at)
                if (buttons[at]["name"] == "Face" && buttons[at]["text"] == item &&
                    buttons[at + 1]["name"] == "PurchaseButton" && buttons[at + 1]["reachable"] == true) {
                    Do(game, {{"do", "tap"}, {"at", buttons[at + 1]["at"]}});
                    return;
                }
            Wait(game, 0.25);
        }
        ADD_FAILURE() << item << " never came into view on the showcase";
    }

    /// A step whose write the store refused shows no `success`, but the store's refusal.
    static void ExpectRefusalShown(Testing::DriveProcess& game, const std::string& success) {
        WaitFrames(game, 2);
        const Json state = State(game);
        EXPECT_FALSE(Shows(state, success));
        EXPECT_TRUE(Shows(state, "存储空间不足")) << state["texts"];
    }
};

TEST_F(StoreDamageTest, APurchaseTheStoreRefusesHalfwayChargesNoGoldAndSaysSo) {
    // The store takes the gold but refuses the item, as a disk that fills up between the two writes.
    OnStore("CREATE TRIGGER refuse_candy BEFORE INSERT ON preferences WHEN NEW.key = 'ShopItem_ginger_candy_Count' "
            "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;");
    {
        auto game = Launch();
        ToTheCandy(*game);
        TapName(*game, "PurchaseButton");
        ExpectRefusalShown(*game, "购买成功");
        EXPECT_EQ(Stored(*game, "Currency_gold"), 10);
        game->Kill();
    }
    OnStore("DROP TRIGGER refuse_candy;");
    auto game = Launch();
    EXPECT_EQ(Stored(*game, "Currency_gold"), 10) << "the gold went for an item that was never stored";
    EXPECT_TRUE(Stored(*game, "ShopItem_ginger_candy_Count").is_null());
}

TEST_F(StoreDamageTest, AnAchievementClaimWhoseCoinsTheStoreRefusesIsUndoneAndSaysSo) {
    OnStore("CREATE TRIGGER refuse_gold BEFORE INSERT ON preferences WHEN NEW.key = 'Currency_gold' "
            "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;");
    {
        auto game = Launch();
        Do(*game, {{"do", "store"}, {"key", "UnlockedAchievements"}, {"value", R"(["ach_c1_letter"])"}});
        UntilSelection(*game);
        TapName(*game, "AchievementButton");
        Wait(*game, 0.5);
        Tap(*game, "领取");
        ExpectRefusalShown(*game, "金币!");
        game->Kill();
    }
    OnStore("DROP TRIGGER refuse_gold;");
    auto game = Launch();
    const Json claimed = Stored(*game, "ClaimedAchievementRewards");
    EXPECT_TRUE(claimed.is_null() || claimed == "[]") << "claimed, and its coins never paid: " << claimed;
}

TEST_F(StoreDamageTest, ASignInWhoseRecordTheStoreRefusesPaysNothingSoItCannotPayTwice) {
    OnStore("CREATE TRIGGER refuse_sign_in BEFORE INSERT ON preferences WHEN NEW.key = 'SignInSystem.signInTimes' "
            "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;");
    {
        auto game = Launch();
        UntilSelection(*game);
        TapName(*game, "SignInButton");
        Wait(*game, 1);
        Tap(*game, "待领取");
        ExpectRefusalShown(*game, "奖励领取成功");
        game->Kill();
    }
    OnStore("DROP TRIGGER refuse_sign_in;");
    auto game = Launch();
    EXPECT_TRUE(Stored(*game, "SignInSystem.signInTimes").is_null());
    EXPECT_TRUE(Stored(*game, "Shop_信任").is_null()) << "the day paid, unrecorded, and would pay again";
}

// A refusal leaves what the player holds as it was, in play as in the store, so a try once the disk has room again
// buys or claims it once.
TEST_F(StoreDamageTest, ARefusedSignInClaimOrPurchaseLeavesWhatThePlayerHoldsAndCanBeDoneOnceLater) {
    OnStore("CREATE TRIGGER refuse_tea BEFORE INSERT ON preferences WHEN NEW.key = 'ShopItem_ginger_tea_Purchased' "
            "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;"
            "CREATE TRIGGER refuse_sign_in BEFORE INSERT ON preferences WHEN NEW.key = 'SignInSystem.signInTimes' "
            "AND NEW.value > 0 BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;"
            "CREATE TRIGGER refuse_claim BEFORE INSERT ON preferences WHEN NEW.key = 'ClaimedAchievementRewards' "
            "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;");
    auto game = Launch();
    Do(*game, {{"do", "store"}, {"key", "Currency_gold"}, {"value", 5}});
    Do(*game, {{"do", "store"}, {"key", "UnlockedAchievements"}, {"value", R"(["ach_c1_letter"])"}});
    UntilSelection(*game);

    TapName(*game, "AchievementButton");
    Wait(*game, 0.5);
    Tap(*game, "领取");
    ExpectRefusalShown(*game, "金币!");
    OnStore("DROP TRIGGER refuse_claim;");
    Wait(*game, 3);
    Tap(*game, "领取");
    WaitFrames(*game, 2);
    EXPECT_TRUE(Shows(State(*game), "金币!")) << "the refused claim cannot be made again";
    EXPECT_EQ(Stored(*game, "Currency_gold"), 10) << "the achievement's 5 coins paid other than once";
    Do(*game, {{"do", "key"}, {"key", "Escape"}});
    Wait(*game, 0.5);

    TapName(*game, "SignInButton");
    Wait(*game, 1);
    Tap(*game, "待领取");
    ExpectRefusalShown(*game, "奖励领取成功");
    EXPECT_EQ(Variable(*game, "信任"), 0) << "the refused sign-in's reward stayed in play";
    Wait(*game, 3);
    EXPECT_TRUE(Shows(State(*game), "待领取")) << "the refused day cannot be claimed again";
    OnStore("DROP TRIGGER refuse_sign_in;");
    Tap(*game, "待领取");
    WaitFrames(*game, 2);
    EXPECT_TRUE(Shows(State(*game), "奖励领取成功"));
    EXPECT_EQ(Variable(*game, "信任"), 1);
    EXPECT_EQ(Stored(*game, "SignInSystem.signInTimes"), 1);
    TapName(*game, "CloseButton");
    Wait(*game, 0.5);

    TapChapter(*game, "雨巷来信");
    UntilNode(*game, "c1_room_letter");
    UntilText(*game, "推荐商品", 2);
    const Json courage = Variable(*game, "勇气");
    BuyFromShowcase(*game, "一碗姜茶");
    ExpectRefusalShown(*game, "购买成功");
    EXPECT_EQ(Variable(*game, "勇气"), courage) << "the refused purchase's effect stayed in play";
    EXPECT_EQ(Stored(*game, "Currency_gold"), 10);
    OnStore("DROP TRIGGER refuse_tea;");
    Wait(*game, 3);
    BuyFromShowcase(*game, "一碗姜茶");
    WaitFrames(*game, 2);
    EXPECT_TRUE(Shows(State(*game), "购买成功"));
    EXPECT_EQ(Variable(*game, "勇气"), 1);
    EXPECT_EQ(Stored(*game, "Currency_gold"), 0);
}

TEST_F(StoreDamageTest, AFullDiskRefusesThePurchaseAndLeavesWhatWasStoredReadable) {
    {
        auto game = Launch();
        Do(*game, {{"do", "store"}, {"key", "Currency_gold"}, {"value", 10}});
        UntilSelection(*game);
        Do(*game, {{"do", "quit"}});
    }
    setenv("REELPLOT_STORE_FAULTS", "full-after-writes=0", 1);
    {
        auto game = Launch();
        unsetenv("REELPLOT_STORE_FAULTS");
        // The disk is full from the start of the run, and the player hears of it before playing on.
        ToTheCandy(*game, "存储空间不足");
        TapName(*game, "PurchaseButton");
        WaitFrames(*game, 2);
        const Json state = State(*game);
        EXPECT_FALSE(Shows(state, "购买成功"));
        EXPECT_TRUE(Shows(state, "存储空间不足")) << state["texts"];
        Do(*game, {{"do", "quit"}});
    }
    unsetenv("REELPLOT_STORE_FAULTS");
    auto game = Launch();
    EXPECT_EQ(Stored(*game, "Currency_gold"), 10);
    EXPECT_TRUE(Stored(*game, "ShopItem_ginger_candy_Count").is_null());
    EXPECT_FALSE(fs::exists(StorePath() + ".unreadable"));
    UntilSelection(*game);
}

// A store that the run cannot use is told, and the game goes on, changing nothing that was there.
TEST_F(StoreDamageTest, AStoreThatCannotBeOpenedSaysSoAndTheGameGoesOnInMemory) {
    struct Case {
        const char* what;
        bool folderInItsPlace;
        const char* faults;
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        {"a folder where the store should be", true, "", "存档无法打开", "本次游戏的进度只保留到退出游戏为止"},
        {"a full disk at a first start", false, "full-after-writes=0", "存储空间不足", "游戏进度无法保存"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data.Path());
        fs::create_directories(data.Path());
        if (c.folderInItsPlace)
            fs::create_directories(StorePath() + "/kept");
        setenv("REELPLOT_STORE_FAULTS", c.faults, 1);
        auto game = Launch();
        unsetenv("REELPLOT_STORE_FAULTS");
        UntilMainMenu(*game);
        Tap(*game, "开始游戏");
        UntilText(*game, c.title, 10);
        EXPECT_TRUE(Shows(State(*game), c.message)) << State(*game)["texts"];
        Tap(*game, "确定");
        // Nothing was kept of an earlier start, the privacy policy's answer included.
        UntilText(*game, "隐私政策与用户协议");
        Tap(*game, "同意");
        UntilCollections(*game);
        EXPECT_FALSE(Shows(State(*game), c.title));
        Tap(*game, FirstCollection);
        UntilText(*game, "选择章节");
        Do(*game, {{"do", "quit"}});
        EXPECT_EQ(fs::is_directory(StorePath() + "/kept"), c.folderInItsPlace);
        EXPECT_FALSE(fs::exists(StorePath() + ".unreadable"));
    }
}

TEST_F(StoreDamageTest, ACorruptStoreIsKeptAsideAndTheGameStartsAnewAndSaysSo) {
    {
        auto game = Launch();
        Do(*game, {{"do", "store"}, {"key", "Currency_gold"}, {"value", 10}});
        UntilSelection(*game);
        Do(*game, {{"do", "quit"}});
    }
    const std::string good = [&] {
        std::ifstream file(StorePath(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }();
    ASSERT_GT(good.size(), 4096u);
    const std::string damages[] = {good.substr(0, good.size() / 2), std::string(good.size(), '\x5a')};
    for (const std::string& damaged : damages) {
        fs::remove_all(data.Path());
        fs::create_directories(data.Path());
        std::ofstream(StorePath(), std::ios::binary) << damaged;
        auto game = Launch();
        UntilMainMenu(*game);
        Tap(*game, "开始游戏");
        UntilText(*game, "存档无法读取", 10);
        EXPECT_TRUE(Shows(State(*game), "已为你开始新的存档，损坏的存档已另行保留")) << State(*game)["texts"];
        Tap(*game, "确定");
        UntilCollections(*game);  // the restart goes on, on new preferences
        EXPECT_FALSE(Shows(State(*game), "存档无法读取"));
        Tap(*game, FirstCollection);
        UntilText(*game, "选择章节");
        Do(*game, {{"do", "quit"}});
        std::ifstream aside(StorePath() + ".unreadable", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), damaged) << "the damaged store was not kept";
    }
    // Told once: the next start has nothing to say.
    auto game = Launch();
    UntilMainMenu(*game);
    Tap(*game, "开始游戏");
    UntilCollections(*game);
    EXPECT_FALSE(Shows(State(*game), "存档无法读取"));
}

}  // namespace
}  // namespace Reelplot
