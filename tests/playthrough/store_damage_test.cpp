// The player's store under a disk that refuses writes and after damage to its files: the game says what went wrong
// where the player would lose something, and what was stored before stays readable.

#include "playthrough/sample_playthrough.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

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

    /// Runs `sql` on the store beside the game, as the game's own table.
    void OnStore(const std::string& sql) const {
        sqlite3* database = nullptr;
        ASSERT_EQ(sqlite3_open(StorePath().c_str(), &database), SQLITE_OK);
        char* error = nullptr;
        const int code = sqlite3_exec(
            database,
            ("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;" + sql)
                .c_str(),
            nullptr, nullptr, &error);
        EXPECT_EQ(code, SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(database);
    }

    /// The letter, with the showcase offering the ginger candy first for 5 of the player's 10 gold.
    void ToTheCandy(Testing::DriveProcess& game) {
        Do(game, {{"do", "store"}, {"key", "Currency_gold"}, {"value", 10}});
        Do(game, {{"do", "store"}, {"key", "ShopItem_ginger_tea_Purchased"}, {"value", 1}});
        Do(game, {{"do", "store"}, {"key", "ShopItem_old_photo_Purchased"}, {"value", 1}});
        UntilSelection(game);
        TapChapter(game, "第一章 雨巷来信");
        UntilNode(game, "c1_room_letter");
        UntilText(game, "推荐商品", 2);
    }

    static Json Stored(Testing::DriveProcess& game, const std::string& key) {
        return Do(game, {{"do", "stored"}, {"key", key}})["value"];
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
        WaitFrames(*game, 2);
        const Json state = State(*game);
        EXPECT_FALSE(Shows(state, "购买成功"));
        EXPECT_TRUE(Shows(state, "存储空间不足")) << state["texts"];
        EXPECT_EQ(Stored(*game, "Currency_gold"), 10);
        game->Kill();
    }
    OnStore("DROP TRIGGER refuse_candy;");
    auto game = Launch();
    EXPECT_EQ(Stored(*game, "Currency_gold"), 10) << "the gold went for an item that was never stored";
    EXPECT_TRUE(Stored(*game, "ShopItem_ginger_candy_Count").is_null());
}

}  // namespace
}  // namespace Reelplot
