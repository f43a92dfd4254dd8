/*
 * Checks how ReadGeneralJsonText turns JSON text into a described record, and how it reports text
 * it cannot convert. Sample and Line stand in for real records: their Describe methods name each
 * field to the reader, which visits the fields and recurses into nested records, lists and maps.
 * Cases expected to succeed go through Read, which hands back a plain Sample; cases about failure
 * or a null document look at the GeneralJsonResult itself. There a null value counts as a failure
 * only together with Ok() being false.
 */
#include "story/general_json_reader.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Reelplot {
namespace {

enum class Mood : int { Calm = 0, Angry = 1 };

struct Line {
    std::string text;
    float time = 0;

    // A template, so that the record needs to know nothing about the visitor that calls it. The
    // quoted names are the keys looked up in the JSON, and they also form the paths seen in error
    // messages.
    template <class Fields>
    void Describe(Fields& f) {
        f("text", text);
        f("time", time);
    }
};

// Most defaults differ from what an empty value would be, such as 7 instead of 0, so a test can
// tell a field that was left alone from one that was reset.
struct Sample {
    std::string title = "untitled";
    int count = 7;
    float volume = 1;
    bool loop = true;
    Mood mood = Mood::Calm;
    std::optional<Mood> optionalMood = Mood::Angry;
    std::vector<std::string> tags{"kept"};
    std::vector<Line> lines;
    Line header{"header", 2};
    std::map<std::string, int> scores;

    template <class Fields>
    void Describe(Fields& f) {
        f("title", title);
        f("count", count);
        f("volume", volume);
        f("loop", loop);
        f("mood", mood);
        f("optionalMood", optionalMood);
        f("tags", tags);
        f("lines", lines);
        f("header", header);
        f("scores", scores);
    }
};

// Falls back to a default Sample when there is no value, so a failed read shows up as failed
// expectations and not as a null dereference.
Sample Read(std::string_view text) {
    GeneralJsonResult<Sample> result = ReadGeneralJsonText<Sample>(text);
    EXPECT_TRUE(result.Ok()) << result.error;
    return result.value ? *result.value : Sample{};
}

TEST(GeneralJsonReader, KeysMatchExactlyElseIgnoringCase) {
    // The key in other case comes first here, so neither document order nor a loose match may win
    // over the exact key.
    const Sample exact = Read(R"({"Title": "other case", "title": "exact"})");
    EXPECT_EQ(exact.title, "exact");

    const Sample folded = Read(R"({"TITLE": "loud", "Count": 3, "LINES": [{"TEXT": "a"}]})");
    EXPECT_EQ(folded.title, "loud");
    EXPECT_EQ(folded.count, 3);
    ASSERT_EQ(folded.lines.size(), 1u);
    EXPECT_EQ(folded.lines[0].text, "a");
}

TEST(GeneralJsonReader, MissingAndUnknownKeysKeepTheConstructedValues) {
    // The unknown key holds a nested list and object, which must be skipped as a whole without
    // disturbing the known fields.
    const Sample sample = Read(R"({"somethingElse": [1, 2, {"x": null}]})");
    EXPECT_EQ(sample.title, "untitled");
    EXPECT_EQ(sample.count, 7);
    EXPECT_EQ(sample.tags, std::vector<std::string>{"kept"});
    EXPECT_EQ(sample.optionalMood, Mood::Angry);
    EXPECT_EQ(sample.header.text, "header");
}

TEST(GeneralJsonReader, ConvertsValuesWithoutLoss) {
    // Numbers become text, text becomes numbers or booleans, and an enum is given by its number: 1
    // is Mood::Angry.
    const Sample sample = Read(R"({"title": 12.5, "count": "42", "volume": "0.25", "loop": "False", "mood": 1,
                                   "tags": [3, true], "scores": {"a": 1, "b": "2"}})");
    EXPECT_EQ(sample.title, "12.5");
    EXPECT_EQ(sample.count, 42);
    EXPECT_FLOAT_EQ(sample.volume, 0.25f);
    EXPECT_FALSE(sample.loop);
    EXPECT_EQ(sample.mood, Mood::Angry);
    EXPECT_EQ(sample.tags, (std::vector<std::string>{"3", "true"}));
    EXPECT_EQ(sample.scores, (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    // A whole number written with a fraction is still whole.
    EXPECT_EQ(Read(R"({"count": 5.0})").count, 5);
}

TEST(GeneralJsonReader, NullEmptiesTextListsRecordsAndOptionals) {
    const Sample sample = Read(R"({"title": null, "tags": null, "header": null, "optionalMood": null})");
    EXPECT_EQ(sample.title, "");
    EXPECT_TRUE(sample.tags.empty());
    EXPECT_EQ(sample.header.text, "");
    EXPECT_EQ(sample.optionalMood, std::nullopt);
}

TEST(GeneralJsonReader, OneWrongValueFailsTheWholeDocumentAndSaysWhere) {
    struct Case {
        const char* text;
        const char* where;
    };
    // Each text is valid JSON with one value that does not fit its field. 2.5 would lose its
    // fraction and 3000000000 is above the int limit of 2147483647, while null has no boolean or
    // number to stand for it. List positions in the path count from zero, so the second line's
    // time is 'lines[1].time'.
    const Case cases[] = {
        {R"({"count": "many"})", "'count'"},
        {R"({"count": 2.5})", "'count'"},
        {R"({"count": 3000000000})", "'count'"},
        {R"({"loop": null})", "'loop'"},
        {R"({"mood": "Angry"})", "'mood'"},
        {R"({"lines": [{"text": "a"}, {"time": "soon"}]})", "'lines[1].time'"},
        {R"({"header": [1, 2]})", "'header'"},
        {R"({"tags": {"a": 1}})", "'tags'"},
        {R"({"title": {"nested": true}})", "'title'"},
    };
    for (const Case& c : cases) {
        const GeneralJsonResult<Sample> result = ReadGeneralJsonText<Sample>(c.text);
        EXPECT_FALSE(result.Ok()) << c.text;
        // No half-filled record is handed out: the good fields of a failed document are dropped
        // with the bad one.
        EXPECT_EQ(result.value, nullptr) << c.text;
        EXPECT_NE(result.error.find(c.where), std::string::npos) << result.error;
    }
}

TEST(GeneralJsonReader, BadTextFailsAndNullGivesNothing) {
    // The text ends before the value, so it fails in parsing. The message must not carry the JSON
    // library's own exception prefix.
    const GeneralJsonResult<Sample> broken = ReadGeneralJsonText<Sample>(R"({"title": )");
    EXPECT_FALSE(broken.Ok());
    EXPECT_EQ(broken.error.find("[json.exception"), std::string::npos) << broken.error;

    // A document that is just null reads successfully but yields no object, so callers must check
    // value as well as Ok().
    const GeneralJsonResult<Sample> null = ReadGeneralJsonText<Sample>(" null ");
    EXPECT_TRUE(null.Ok());
    EXPECT_EQ(null.value, nullptr);
}

TEST(GeneralJsonReader, DeepNestingFailsWithoutExhaustingTheStack) {
    // 30000 nested arrays would cost one or more stack frames per level in an unbounded recursive
    // reader; the expected result is an ordinary error.
    const std::string deep = R"({"header": )" + std::string(30000, '[') + std::string(30000, ']') + "}";
    const GeneralJsonResult<Sample> result = ReadGeneralJsonText<Sample>(deep);
    EXPECT_FALSE(result.Ok());
}

}  // namespace
}  // namespace Reelplot
