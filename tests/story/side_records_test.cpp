/*
 * These tests cover the small records that stand beside a story: the chapter list, danmaku
 * comments, inventory items and save slots. Chapters and comments pass through JSON, but by two
 * different readers, so a rule seen for one need not hold for the other. The inventory and save
 * slot tests build their records in memory and check the answers derived from them.
 */
#include "engine/json/json_record.h"
#include "story/chapter_data.h"
#include "story/danmaku_data.h"
#include "story/general_json_reader.h"
#include "story/inventory_item_data.h"
#include "story/save_slot_info.h"

#include <gtest/gtest.h>

namespace Reelplot {
namespace {

TEST(ChapterRecords, TheChapterListReaderFillsFieldsButNoMaps) {
    ChapterList list;
    const std::string error = Engine::ReadRecord(Engine::Json::parse(R"({"defaultChapterId": "c1", "chapters": [
            {"chapterId": "c1", "requiredVariables": {"钥匙": "1"}, "memories": {"m": ["v1"]},
             "previewVideoResolution": {"x": 1280, "y": 720}},
            {"chapterName": "第二章"}]})"),
                                                 list, Engine::JsonReading::Lenient);
    ASSERT_EQ(error, "");
    ASSERT_EQ(list.chapters.size(), 2u);
    EXPECT_EQ(list.defaultChapterId, "c1");
    // The input gives c1 an entry in both maps, yet both come out empty and no error is reported:
    // this reader passes over them silently.
    EXPECT_TRUE(list.chapters[0].requiredVariables.empty());
    EXPECT_TRUE(list.chapters[0].memories.empty());
    EXPECT_EQ(list.chapters[0].previewVideoResolution, (Vector2Int{1280, 720}));
    const ChapterData& second = list.chapters[1];
    EXPECT_TRUE(second.isLocked);
    EXPECT_EQ(second.previewVideoResolution, (Vector2Int{1920, 1080}));
    EXPECT_EQ(second.previewVideoScaleMode, VideoAspectMode::FitVertically);
    EXPECT_FLOAT_EQ(second.autoUnlockDelaySeconds, 3);
    // The second chapter has no chapterId, so one of 36 characters is generated. A newly built
    // ChapterData gets another, so two default records never share an id here.
    EXPECT_EQ(second.chapterId.size(), 36u);
    EXPECT_NE(second.chapterId, ChapterData().chapterId);
}

TEST(DanmakuRecords, TravelWithTheServicesKeys) {
    DanmakuData comment;
    comment.videoNodeId = "v1";
    comment.isSelf = true;
    // The offset is kept in minutes, so 480 is written as +08:00 (480 / 60), and the hour stays
    // the local 10 in both directions.
    comment.createTime = {.year = 2026, .month = 3, .day = 5, .hour = 10, .utcOffsetMinutes = 480};
    const Engine::Json written = Engine::WriteRecord(comment);
    for (const char* key : {"id", "video_node_id", "user_id", "user_name", "is_top", "is_bottom", "create_time",
                            "isSelf", "hasBeenDisplayed"})
        EXPECT_TRUE(written.contains(key)) << key;
    EXPECT_EQ(written["type"], "Scroll");
    EXPECT_EQ(written["color"], "White");
    EXPECT_EQ(written["create_time"], "2026-03-05T10:00:00.0000000+08:00");

    GeneralJsonResult<DanmakuData> read = ReadGeneralJsonText<DanmakuData>(
        R"({"content": "好看", "create_time": "2026-03-05T10:00:00+08:00", "is_top": true})");
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(read.value->content, "好看");
    EXPECT_TRUE(read.value->isTop);
    EXPECT_EQ(read.value->createTime.hour, 10);
    EXPECT_EQ(read.value->createTime.utcOffsetMinutes, 480);
    // Text that is no date fails the read instead of leaving createTime at its default.
    EXPECT_FALSE(ReadGeneralJsonText<DanmakuData>(R"({"create_time": "yesterday"})").Ok());
}

TEST(InventoryItem, AsksItsDefinition) {
    VariableData potion{.name = "potion", .displayName = "药水", .description = "回血"};
    potion.canUse = true;
    potion.canSell = true;
    const InventoryItemData withoutEffect("potion", potion, 2);
    EXPECT_EQ(withoutEffect.GetDisplayName(), "药水");
    EXPECT_EQ(withoutEffect.GetDescription(), "回血");
    // The flags alone are not enough: canUse also needs a useEffect and canSell a price, which the
    // next item has.
    EXPECT_FALSE(withoutEffect.IsUsable());
    EXPECT_FALSE(withoutEffect.IsSellable());

    potion.useEffect = VariableEffect{.variableName = "hp", .value = "10"};
    potion.sellPrice = 5;
    const InventoryItemData usable("potion", potion, 2);
    EXPECT_TRUE(usable.IsUsable());
    EXPECT_TRUE(usable.IsSellable());
    EXPECT_EQ(usable.GetSellPrice(), 5);

    // Without a definition the item shows its own id as name, and the other answers fall back to
    // an empty text and 0.
    const InventoryItemData bare("coin", std::nullopt, 1);
    EXPECT_EQ(bare.GetDisplayName(), "coin");
    EXPECT_EQ(bare.GetDescription(), "");
    EXPECT_EQ(bare.GetSellPrice(), 0);
}

TEST(SaveSlot, NamesItselfWithItsTime) {
    // The second is left out and counts as 0; each time part is padded to two digits, so 9:07
    // becomes 09:07:00.
    SaveSlotInfo slot{.slotName = "1", .timestamp = {.year = 2026, .month = 3, .day = 5, .hour = 9, .minute = 7}};
    EXPECT_EQ(slot.GetDisplayName(), "存档 1 - 2026/03/05 09:07:00");
}

}  // namespace
}  // namespace Reelplot
