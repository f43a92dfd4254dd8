/*
 * Pins down how DynamicConfig flattens JSON into ordered dotted keys, converts values on typed
 * reads and writes them back as nested JSON. A load replaces what the object held before, while
 * SetValue adds to it. The writing tests parse the output again before comparing, so they check
 * content and not layout; layout is left to the FormatJson test.
 */
#include "foundation/dynamic_config.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;

TEST(DynamicConfig, FlattensObjectsByDottedPathAndKeepsArraysAsLists) {
    DynamicConfig config;
    ASSERT_EQ(
        config.LoadFromJson(R"({"a":{"b":{"c":1}},"d":[1,"x",{"e":true,"f":{"g":2}}],"n":null,"m":[[1,{"k":3},[4]]]})"),
        "");
    // Keys follow document order. An array takes one key for the whole list, and a null member
    // still gets its key.
    EXPECT_THAT(config.GetAllKeys(), ElementsAre("a.b.c", "d", "n", "m"));
    EXPECT_EQ(*config.Find("a.b.c"), ConfigValue(1.0));

    const ConfigList* list = config.Find("d")->As<ConfigList>();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ((*list)[0], ConfigValue(1.0));
    EXPECT_EQ((*list)[1], ConfigValue("x"));
    // An object inside a list becomes a map of its own, with paths relative to that object: "f.g",
    // not "d.f.g".
    const ConfigValueMap* record = (*list)[2].As<ConfigValueMap>();
    ASSERT_TRUE(record);
    EXPECT_EQ(*record->Find("e"), ConfigValue(true));
    EXPECT_EQ(*record->Find("f.g"), ConfigValue(2.0));

    const ConfigList& nested = *config.Find("m")->As<ConfigList>()->front().As<ConfigList>();
    EXPECT_EQ(nested[0], ConfigValue(1.0));
    EXPECT_TRUE(nested[1].As<ConfigValueMap>());
    EXPECT_EQ(nested[2], ConfigValue(""));  // Deeper than a list in a list.

    // A null counts as present but holds nothing to read, so a typed read gives the caller's
    // default.
    EXPECT_TRUE(config.HasKey("n"));
    EXPECT_EQ(config.GetString("n", "dflt"), "dflt");
}

TEST(DynamicConfig, ALaterMemberReplacesTheValueAndKeepsThePlace) {
    DynamicConfig config;
    // The literal key "a.b" and the nested path a, b are the same key. The later 2 replaces 1 but
    // stays ahead of "z".
    ASSERT_EQ(config.LoadFromJson(R"({"a.b":1,"z":0,"a":{"b":2}})"), "");
    EXPECT_THAT(config.GetAllKeys(), ElementsAre("a.b", "z"));
    EXPECT_EQ(config.GetInt("a.b"), 2);
    ASSERT_EQ(config.LoadFromJson("[1,2]"), "");
    EXPECT_THAT(config.GetAllKeys(), ElementsAre(""));
    EXPECT_NE(config.LoadFromJson("{broken"), "");
    // A failed load leaves no keys behind, not even those of the previous document.
    EXPECT_TRUE(config.GetAllKeys().empty());
    EXPECT_EQ(config.LoadFromJson(""), "");
}

TEST(DynamicConfig, TypedReadsConvertOrGiveTheDefault) {
    DynamicConfig config;
    ASSERT_EQ(
        config.LoadFromJson(R"({"n":2.9,"neg":-3.9,"t":"2.9","i":" 42 ","b":true,"s":"TRUE ","one":1,"big":1e40})"),
        "");
    // Fractions are cut toward zero: 2.9 gives 2 and -3.9 gives -3. The text "2.9" is no whole
    // number and gives the default, " 42 " is trimmed first, and 1e40 stops at the largest 32-bit
    // integer.
    EXPECT_EQ(config.GetInt("n", -1), 2);
    EXPECT_EQ(config.GetInt("neg", -1), -3);
    EXPECT_EQ(config.GetInt("t", -1), -1);
    EXPECT_EQ(config.GetInt("i", -1), 42);
    EXPECT_EQ(config.GetInt("big", -1), 2147483647);
    EXPECT_FLOAT_EQ(config.GetFloat("t"), 2.9f);
    EXPECT_EQ(config.GetFloat("missing", 7), 7);
    EXPECT_TRUE(config.GetBool("s"));
    // The number 1 is not taken for a boolean. Asking with both defaults proves that the answer is
    // the default and not a conversion.
    EXPECT_FALSE(config.GetBool("one", false));
    EXPECT_TRUE(config.GetBool("one", true));
    EXPECT_EQ(config.GetString("b"), "True");
    EXPECT_EQ(config.GetString("n"), "2.9");
    EXPECT_EQ(config.GetString("one"), "1");

    config.SetValue("int", std::int32_t{5});
    config.SetValue("float", 0.5f);
    config.SetValue("tree", Json::parse(R"([1,{"a":2}])"));
    EXPECT_EQ(config.GetInt("int"), 5);
    EXPECT_EQ(config.GetString("float"), "0.5");
    // A value stored as float is not cut to an integer as the JSON number 2.9 was; 0.5 would then
    // give 0 instead of 9.
    EXPECT_EQ(config.GetInt("float", 9), 9);
    EXPECT_EQ(config.GetString("tree"), R"([1,{"a":2}])");
}

TEST(DynamicConfig, WritesRecordsAsObjectsAndNoValueAsNull) {
    DynamicConfig config;
    const std::string document =
        R"({"danmakuFilterRules":[{"pattern":"坏","mode":{"regex":true}},"plain","[1]"],"none":null,"a":{"b":1}})";
    ASSERT_EQ(config.LoadFromJson(document), "");
    const Json written = Json::parse(config.ToJson());
    EXPECT_EQ(written, Json::parse(document)) << "a text in a list stays a string, even one that looks like JSON";

    DynamicConfig reread;
    ASSERT_EQ(reread.LoadFromJson(config.ToJson()), "");
    EXPECT_EQ(reread.GetAllValues(), config.GetAllValues());
}

TEST(DynamicConfig, WritesIntoAnExistingTree) {
    DynamicConfig config;
    config.SetValue("a.b", 1.0);
    // Writing "a" after "a.b" replaces the whole object, so neither b nor the existing c survives.
    config.SetValue("a", "x");
    // At the top level, text that parses as a JSON array is written as an array; text that fails
    // to parse stays a string. Inside a list, as "[1]" above shows, it stays a string either way.
    config.SetValue("list", "[1, 2]");
    config.SetValue("odd", "[not json]");
    const Json existing = Json::parse(R"({"kept":true,"a":{"c":3}})");
    EXPECT_EQ(Json::parse(config.ToJson(&existing)),
              Json::parse(R"({"kept":true,"a":"x","list":[1,2],"odd":"[not json]"})"));
}

TEST(DynamicConfig, FormatsFourBlanksALevelAndLeavesStringsAlone) {
    // Brackets, commas and colons inside a string must not break the line, and the escaped quote
    // must not end the string early.
    EXPECT_EQ(DynamicConfig::FormatJson(R"({"a":[1,2],"s":"x,{:}\"]"})"),
              "{\n    \"a\": [\n        1,\n        2\n    ],\n    \"s\": \"x,{:}\\\"]\"\n}");
    // An empty object still opens a level, which leaves a line of four blanks between the braces.
    EXPECT_EQ(DynamicConfig::FormatJson("{}"), "{\n    \n}");
    EXPECT_EQ(DynamicConfig::FormatJson(""), "");
}

}  // namespace
}  // namespace Reelplot::Testing
