/*
 * Pins down how JSON text becomes a tree and how forgivingly that tree can be read. ParseJson
 * gives a JsonResult with either a value or an error text, and WriteJson turns a value back into
 * text. JsonNode wraps a parsed tree for chained lookups and conversions that fall back to a
 * default instead of failing. The number helpers are checked by themselves at the limits of their
 * types, where a plain cast would be undefined.
 */
#include "engine/json/json.h"
#include "engine/json/json_node.h"
#include "engine/json/json_numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace Reelplot::Engine {
namespace {

std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

TEST(JsonParseTest, LimitsNestingButNotBracketsInText) {
    EXPECT_TRUE(ParseJson(Nested(512)).Ok());
    // Bytes count from 0, so the 513th opening bracket, the first one too deep, is at byte 512.
    const JsonResult<Json> tooDeep = ParseJson(Nested(513));
    EXPECT_FALSE(tooDeep.Ok());
    EXPECT_NE(tooDeep.error.find("byte 512"), std::string::npos) << tooDeep.error;

    // One array holding one string. Its brackets must not count as nesting, and the escaped quote
    // must not end the string early. Decoded, it has 2000 brackets, one quote and one brace, hence
    // 2002 characters.
    const std::string brackets = "[\"" + std::string(2000, '[') + "\\\"{\"]";
    const JsonResult<Json> text = ParseJson(brackets);
    ASSERT_TRUE(text.Ok()) << text.error;
    EXPECT_EQ(text.value[0].get<std::string>().size(), 2002u);
}

TEST(JsonParseTest, ReportsErrorsInItsOwnWordsAndKeepsOrder) {
    const JsonResult<Json> broken = ParseJson("{\"a\": 1,}");
    EXPECT_FALSE(broken.Ok());
    // The JSON library's own messages start with this prefix, so passing one through unchanged
    // fails here.
    EXPECT_FALSE(broken.error.starts_with("[json.exception")) << broken.error;
    EXPECT_NE(broken.error.find("line 1"), std::string::npos) << broken.error;
    EXPECT_FALSE(ParseJson("").Ok());
    EXPECT_FALSE(ParseJson("{} trailing").Ok());

    // The text starts with a UTF-8 byte order mark, which must be skipped. The keys are out of
    // alphabetical order, so a sorting map would show in the output.
    const JsonResult<Json> ordered = ParseJson("\xEF\xBB\xBF{\"zeta\":1,\"alpha\":{\"y\":2,\"b\":3},\"mid\":[]}");
    ASSERT_TRUE(ordered.Ok()) << ordered.error;
    EXPECT_EQ(WriteJson(ordered.value), R"({"zeta":1,"alpha":{"y":2,"b":3},"mid":[]})");
    EXPECT_EQ(WriteJson(ordered.value, 1),
              "{\n \"zeta\": 1,\n \"alpha\": {\n  \"y\": 2,\n  \"b\": 3\n },\n \"mid\": []\n}");
}

TEST(JsonParseTest, WritingBrokenUtf8DoesNotThrow) {
    // FF and FE cannot occur in UTF-8. Each is written as the replacement character, EF BF BD.
    const Json value = std::string("ok \xff\xfe end");
    EXPECT_EQ(WriteJson(value), "\"ok \xEF\xBF\xBD\xEF\xBF\xBD end\"");
}

TEST(JsonNodeTest, FindsByKeyAndIndexWithoutFailing) {
    const Json tree = ParseJson(R"({"list":[{"id":"a"},{"id":"b"}],"n":1,"empty":null})").value;
    const JsonNode root(tree);
    EXPECT_EQ(root["list"][1]["id"].AsString(), "b");
    // Index 2 is one past the end. Looking up "id" on the absent node gives another absent node,
    // so a chain needs no checks between its steps.
    EXPECT_FALSE(root["list"][2]["id"].Exists());
    EXPECT_FALSE(root["list"][-1].Exists());
    EXPECT_FALSE(root["n"]["deeper"][0].Exists());
    EXPECT_FALSE(root["missing"].Exists());
    EXPECT_TRUE(root["empty"].Exists());
    EXPECT_TRUE(root["empty"].IsNull());
    EXPECT_TRUE(root.Has("n"));
    EXPECT_EQ(root["list"].Count(), 2u);
    EXPECT_EQ(root.Keys(), (std::vector<std::string>{"list", "n", "empty"}));
    EXPECT_EQ(root["list"].Children()[0]["id"].AsString(), "a");
    EXPECT_EQ(JsonNode().Count(), 0u);
}

TEST(JsonNodeTest, ConvertsLikeAForgivingReader) {
    const Json tree = ParseJson(R"({"int":5,"text5":"5","fraction":5.9,"negative":-5.9,"huge":1e20,"tiny":-1e20,
        "big":9223372036854775807,"word":"abc","yes":true,"no":false,"upper":"TRUE","zeroText":"0","float":"2.5",
        "list":[1],"object":{},"null":null,"half":0.5,"large":1e7,"whole":3.0,"overflow":1e300})")
                          .value;
    const JsonNode root(tree);
    // One row per key, with what each conversion gives. The loop passes -1, false and "fallback"
    // as defaults, so "word" shows -1 as a number but keeps its text. Fractions are cut towards
    // zero (-5.9 gives -5), and 1e20 stops at the integer's limit.
    const struct {
        const char* key;
        int asInt;
        std::int64_t asLong;
        float asFloat;
        bool asBool;
        std::string asString;
    } cases[] = {
        {"int", 5, 5, 5, true, "5"},
        {"text5", 5, 5, 5, true, "5"},
        {"fraction", 5, 5, 5.9f, true, "5.9"},
        {"negative", -5, -5, -5.9f, true, "-5.9"},
        {"huge", INT_MAX, INT64_MAX, 1e20f, true, "1e+20"},
        {"tiny", INT_MIN, INT64_MIN, -1e20f, true, "-1e+20"},
        {"big", INT_MAX, INT64_MAX, 9.223372e18f, true, "9223372036854775807"},
        {"word", -1, -1, -1, false, "abc"},
        {"yes", 1, 1, 1, true, "true"},
        {"no", 0, 0, 0, false, "false"},
        {"upper", -1, -1, -1, true, "TRUE"},
        {"zeroText", 0, 0, 0, false, "0"},
        {"float", 2, 2, 2.5f, true, "2.5"},
        {"half", 0, 0, 0.5f, true, "0.5"},
        {"large", 10000000, 10000000, 1e7f, true, "1e+07"},
        {"whole", 3, 3, 3, true, "3"},
        {"overflow", INT_MAX, INT64_MAX, INFINITY, true, "1e+300"},
        {"list", -1, -1, -1, false, "fallback"},
        {"object", -1, -1, -1, false, "fallback"},
        {"null", -1, -1, -1, false, "fallback"},
        {"missing", -1, -1, -1, false, "fallback"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.key);
        const JsonNode node = root[test.key];
        EXPECT_EQ(node.AsInt(-1), test.asInt);
        EXPECT_EQ(node.AsLong(-1), test.asLong);
        EXPECT_EQ(node.AsFloat(-1), test.asFloat);
        EXPECT_EQ(node.AsBool(false), test.asBool);
        EXPECT_EQ(node.AsString("fallback"), test.asString);
    }
}

TEST(JsonNumbersTest, ConversionsStayDefinedAtTheEdges) {
    // NaN lies beyond neither limit, so the second argument is returned.
    EXPECT_EQ(SaturatingInteger<int>(NAN, 7), 7);
    EXPECT_EQ(SaturatingInteger<int>(2147483647.9, 0), INT_MAX);
    EXPECT_EQ(SaturatingInteger<int>(2147483648.0, 0), INT_MAX);
    EXPECT_EQ(SaturatingInteger<int>(-2147483649.0, 0), INT_MIN);
    EXPECT_EQ(SaturatingInteger<std::uint32_t>(-1.0, 0), 0u);
    EXPECT_EQ(SaturatingInteger<std::int64_t>(9.3e18, 0), INT64_MAX);
    // 2^63 is exact as a double, but INT64_MAX is not and rounds up to 2^63, so comparing with the
    // converted maximum would let this value in. -2^63 is exactly the minimum and fits.
    EXPECT_EQ(WholeNumberInRange<std::int64_t>(9223372036854775808.0), std::nullopt);
    EXPECT_EQ(WholeNumberInRange<std::int64_t>(-9223372036854775808.0), INT64_MIN);
    EXPECT_EQ(WholeNumberInRange<int>(INFINITY), std::nullopt);
    EXPECT_EQ(GuardedFloat(1e300), INFINITY);
    EXPECT_EQ(GuardedFloat(-1e300), -INFINITY);
    // This double is slightly above the largest float but rounds to it, so it must not become
    // infinity.
    EXPECT_EQ(GuardedFloat(3.4028235e38), 3.4028235e38f);
    EXPECT_TRUE(std::isnan(GuardedFloat(NAN)));
    // Spaces around the number and one leading plus are accepted, but a second sign or a decimal
    // point is not.
    EXPECT_EQ(ParseIntegerText<int>(" +42 "), 42);
    EXPECT_EQ(ParseIntegerText<int>("+-4"), std::nullopt);
    EXPECT_EQ(ParseIntegerText<int>("4.0"), std::nullopt);
    EXPECT_EQ(ParseIntegerText<int>("2147483648"), std::nullopt);
    EXPECT_EQ(ParseIntegerText<unsigned>("-1"), std::nullopt);
    EXPECT_EQ(ParseNumberText("1e400"), std::nullopt);
    EXPECT_EQ(ParseNumberText("-1.5e3"), -1500.0);
    EXPECT_EQ(ParseNumberText(""), std::nullopt);
    EXPECT_EQ(ShortestDoubleText(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(ShortestDoubleText(-INFINITY), "-Infinity");
}

}  // namespace
}  // namespace Reelplot::Engine
