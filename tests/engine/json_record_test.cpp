/*
 * Exercises reading JSON into plain structs and writing it back through the Describe method of
 * each struct, which pairs JSON names with members. Strict reading converts values that can
 * reasonably fit and otherwise returns an error with the path to the bad value. Lenient reading
 * converts less, reports no error for a value that does not fit, and leaves the default in place.
 * Output follows the order of the calls in Describe. A field that needs its own handling goes
 * through Custom with a read and a write function, which is how a list of mixed node types is
 * built.
 */
#include "engine/json/json_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace Reelplot::Engine {
namespace {

// JSON holds the number, not the name: Choice is written as 1, and the text "video" is refused.
enum class NodeKind : int { Video = 0, Choice = 1, Black = 2 };

struct Option {
    std::string text;
    std::string target;

    template <class Fields>
    void Describe(Fields& f) {
        // Members are passed by reference, so this one list serves both reading, which assigns
        // them, and writing. A member left out here would be neither read nor written.
        f("text", text);
        f("target", target);
    }
};

// Covers the kinds of value a record can hold: enum, integers of several widths, float, flag,
// lists, nested records and an optional. The initial values matter, because a member that is
// absent, or refused in lenient reading, keeps them.
struct Node {
    std::string nodeId;
    NodeKind kind = NodeKind::Video;
    int weight = 1;
    float duration = 0;
    bool skippable = true;
    std::int64_t createdAt = 0;
    // Takes 0 to 255 and is written as a number, not as a character.
    std::uint8_t rating = 0;
    std::vector<std::string> nextNodeIds;
    std::vector<Option> options;
    // Empty is written as null, and null reads back as empty.
    std::optional<int> limit;

    template <class Fields>
    void Describe(Fields& f) {
        f("nodeId", nodeId);
        f("kind", kind);
        f("weight", weight);
        f("duration", duration);
        f("skippable", skippable);
        f("createdAt", createdAt);
        f("rating", rating);
        f("nextNodeIds", nextNodeIds);
        f("options", options);
        f("limit", limit);
    }
};

struct Story {
    // Not empty, so that a kept default can be told from a null, which strict reading turns into
    // "".
    std::string title = "untitled";
    std::vector<Node> nodes;
    // Keeps insertion order, where std::map would sort the names and change the written text.
    nlohmann::ordered_map<std::string, int> variables;
    // Makes Story movable but not copyable, which is why results are moved out or bound by
    // reference in these tests.
    std::unique_ptr<Option> ending;
    // Takes whatever JSON is there, with no conversion.
    Json extra;

    template <class Fields>
    void Describe(Fields& f) {
        f("title", title);
        f("nodes", nodes);
        f("variables", variables);
        f("ending", ending);
        f("extra", extra);
    }
};

Story ReadStrict(std::string_view text, std::string& error) {
    JsonResult<Story> result = ParseRecord<Story>(text, JsonReading::Strict);
    error = result.error;
    // The move has to be spelled out: a member of a local is not moved implicitly on return, and
    // Story cannot be copied.
    return std::move(result.value);
}

TEST(JsonStrictReadingTest, ConvertsWhatATypedReaderWouldAndFailsTheRest) {
    // A row has either error parts or a check on the story that was read. Paths count from 0, so a
    // bad weight in the fourth node is reported at 'nodes[3].weight'.
    const struct {
        std::string_view document;
        /// Parts of the error; none for a success.
        std::vector<std::string_view> errorParts;
        std::function<void(const Story&)> check;
    } cases[] = {
        {R"({"nodes":[{},{},{},{"weight":"abc"}]})", {"\"abc\"", "32-bit integer", "'nodes[3].weight'"}, {}},
        {R"({"nodes":[{"weight":"5"},{"weight":" -7 "}]})",
         {},
         [](const Story& s) {
             // Text holding a whole number converts to an integer, and spaces around it are
             // ignored.
             EXPECT_EQ(s.nodes[0].weight, 5);
             EXPECT_EQ(s.nodes[1].weight, -7);
         }},
        {R"({"nodes":[{"weight":null}]})", {"null", "'nodes[0].weight'"}, {}},
        {R"({"nodes":[{"weight":2147483648}]})", {"2147483648"}, {}},
        {R"({"nodes":[{"weight":-2147483648}]})",
         {},
         [](const Story& s) { EXPECT_EQ(s.nodes[0].weight, std::numeric_limits<int>::min()); }},
        {R"({"nodes":[{"weight":2.5}]})", {"2.5"}, {}},
        {R"({"nodes":[{"weight":3.0,"rating":255}]})",
         {},
         [](const Story& s) {
             // 3.0 is accepted because nothing is lost, while 2.5 is refused. 255 is the top of
             // the 8-bit range, and the next row shows 256 failing.
             EXPECT_EQ(s.nodes[0].weight, 3);
             EXPECT_EQ(s.nodes[0].rating, 255);
         }},
        {R"({"nodes":[{"rating":256}]})", {"8-bit unsigned"}, {}},
        {R"({"nodes":[{"rating":-1}]})", {"'nodes[0].rating'"}, {}},
        {R"({"nodes":[{"createdAt":9007199254740993}]})",
         {},
         [](const Story& s) { EXPECT_EQ(s.nodes[0].createdAt, 9007199254740993); }},
        {R"({"nodes":[{"createdAt":"-9223372036854775808"}]})",
         {},
         [](const Story& s) { EXPECT_EQ(s.nodes[0].createdAt, std::numeric_limits<std::int64_t>::min()); }},
        {R"({"nodes":[{"createdAt":1e300}]})", {"64-bit integer"}, {}},
        {R"({"nodes":[{"duration":"1.5"},{"duration":1e300},{"duration":7}]})",
         {},
         [](const Story& s) {
             // A number too large for a float becomes infinity. Integers differ: 1e300 for
             // createdAt is an error.
             EXPECT_EQ(s.nodes[0].duration, 1.5f);
             EXPECT_TRUE(std::isinf(s.nodes[1].duration));
             EXPECT_EQ(s.nodes[2].duration, 7.0f);
         }},
        {R"({"nodes":[{"duration":"fast"}]})", {"\"fast\"", "a number"}, {}},
        {R"({"nodes":[{"kind":2},{"kind":"1"}]})",
         {},
         [](const Story& s) {
             EXPECT_EQ(s.nodes[0].kind, NodeKind::Black);
             EXPECT_EQ(s.nodes[1].kind, NodeKind::Choice);
         }},
        {R"({"nodes":[{"kind":"video"}]})", {"NodeKind", "'nodes[0].kind'"}, {}},
        {R"({"nodes":[{"skippable":"FALSE"},{"skippable":0}]})",
         {},
         [](const Story& s) {
             // The words are matched whatever their case, and the number 0 counts as false.
             EXPECT_FALSE(s.nodes[0].skippable);
             EXPECT_FALSE(s.nodes[1].skippable);
         }},
        {R"({"nodes":[{"skippable":"maybe"}]})", {"true or false"}, {}},
        {R"({"title":5,"nodes":null,"ending":null})",
         {},
         [](const Story& s) {
             // A number is accepted where text is wanted. Null for a list or a pointer means empty
             // and is no error.
             EXPECT_EQ(s.title, "5");
             EXPECT_TRUE(s.nodes.empty());
             EXPECT_FALSE(s.ending);
         }},
        {R"({"title":null,"nodes":[{"nextNodeIds":null,"limit":null}]})",
         {},
         [](const Story& s) {
             // Null replaces "untitled" with empty text. For the plain integer weight, null is an
             // error instead, as there is no empty value to give it.
             EXPECT_EQ(s.title, "");
             EXPECT_FALSE(s.nodes[0].limit);
         }},
        {R"({"title":{}})", {"text", "'title'"}, {}},
        {R"({"nodes":{}})", {"a list", "'nodes'"}, {}},
        {R"({"nodes":[{"options":[{"text":"ok"},{"text":[1]}]}]})", {"'nodes[0].options[1].text'"}, {}},
        {R"({"ending":{"text":"fin"},"variables":{"coin":"3","gem":4},"extra":{"any":[1]},"other":1})",
         {},
         [](const Story& s) {
             // Asserted, because the next line dereferences the pointer. Map values follow the
             // rules for int, so "3" becomes 3, and the unknown member "other" is ignored.
             ASSERT_TRUE(s.ending);
             EXPECT_EQ(s.ending->text, "fin");
             EXPECT_EQ(s.variables.at("coin"), 3);
             EXPECT_EQ(s.variables.at("gem"), 4);
             EXPECT_EQ(s.extra["any"][0], 1);
         }},
        {R"({"variables":{"coin":true}})", {"'variables.coin'"}, {}},
        {R"([])", {"Story", "the top"}, {}},
        {R"({"title": "unterminated)", {"parse error"}, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.document);
        std::string error;
        const Story story = ReadStrict(test.document, error);
        if (test.errorParts.empty()) {
            EXPECT_EQ(error, "");
            // The checks index into nodes, so they run only after a successful read, when those
            // elements exist.
            if (test.check && error.empty())
                test.check(story);
        }
        // Parts are searched for separately, so the wording between them may change without
        // breaking the test.
        for (std::string_view part : test.errorParts)
            EXPECT_NE(error.find(part), std::string::npos) << error;
    }
}

TEST(JsonLenientReadingTest, KeepsDefaultsForWhatDoesNotFit) {
    Story story;
    // Filled beforehand, to show that a refused "nodes" value leaves the existing list alone
    // instead of clearing it.
    story.nodes.resize(1);
    story.nodes[0].nodeId = "kept";
    const std::string_view document = R"({
        "title": 5,
        "nodes": {"not": "a list"},
        "variables": {"coin": 3, "gem": "4", "flag": true},
        "unknown": [1, 2, 3]
    })";
    const JsonResult<Json> parsed = ParseJson(document);
    ASSERT_TRUE(parsed.Ok());
    EXPECT_EQ(ReadRecord(parsed.value, story, JsonReading::Lenient), "");
    // Strict reading would turn the 5 into "5". Lenient reading refuses it.
    EXPECT_EQ(story.title, "untitled");
    ASSERT_EQ(story.nodes.size(), 1u);
    EXPECT_EQ(story.nodes[0].nodeId, "kept");
    // Only "coin" is a number. The text "4" and the flag are refused, and a map entry has no
    // earlier value to keep.
    EXPECT_EQ(story.variables.size(), 1u) << "a refused member is left out of a map";

    const JsonResult<std::vector<Node>> nodes = ParseRecord<std::vector<Node>>(
        R"([{"nodeId":"a","weight":"5","duration":"x","kind":"video","skippable":1,"limit":"2",
             "nextNodeIds":["b",7,"c"],"rating":300,"createdAt":2.5},
            {"nodeId":"b","weight":4,"duration":0.25,"kind":1,"skippable":false,"limit":null}])",
        JsonReading::Lenient);
    ASSERT_TRUE(nodes.Ok()) << nodes.error;
    ASSERT_EQ(nodes.value.size(), 2u);
    const Node& first = nodes.value[0];
    EXPECT_EQ(first.nodeId, "a");
    // Strict reading would take the text "5". Here the default of 1 stays, and so do the defaults
    // for the unreadable duration, the 300 that exceeds 8 bits and the fractional createdAt.
    EXPECT_EQ(first.weight, 1);
    EXPECT_EQ(first.duration, 0.0f);
    EXPECT_EQ(first.kind, NodeKind::Video);
    EXPECT_TRUE(first.skippable);
    EXPECT_FALSE(first.limit);
    EXPECT_EQ(first.rating, 0);
    EXPECT_EQ(first.createdAt, 0);
    // Unlike in a map, the refused 7 leaves an empty element behind, so "c" stays at index 2.
    EXPECT_EQ(first.nextNodeIds, (std::vector<std::string>{"b", "", "c"})) << "positions hold";
    // The values of fitting types arrive, so the misfits in the first node did not stop the
    // reading.
    const Node& second = nodes.value[1];
    EXPECT_EQ(second.weight, 4);
    EXPECT_EQ(second.duration, 0.25f);
    EXPECT_EQ(second.kind, NodeKind::Choice);
    EXPECT_FALSE(second.skippable);
}

TEST(JsonWritingTest, KeepsFieldAndInsertionOrderAndWritesFloatsShortest) {
    Story story;
    story.title = "第一章";
    Node node;
    node.nodeId = "n1";
    node.kind = NodeKind::Choice;
    // Widened to double this is about 0.100000001, yet the text must be 0.1, the shortest that
    // reads back as the same float.
    node.duration = 0.1f;
    // Beyond 2^53 in size, so a detour through double would change the last digit.
    node.createdAt = -9007199254740993;
    node.nextNodeIds = {"n2"};
    node.options = {{"Go", "n2"}};
    node.limit = 3;
    story.nodes = {node, Node{}};
    story.nodes[1].duration = 1e7f;
    // Added out of alphabetical order, to show that the text follows insertion.
    story.variables["zeta"] = 1;
    story.variables["alpha"] = 2;
    story.variables["mid"] = 3;

    const std::string text = WriteJson(WriteRecord(story));

    EXPECT_EQ(
        text,
        R"({"title":"第一章","nodes":[{"nodeId":"n1","kind":1,"weight":1,"duration":0.1,"skippable":true,)"
        R"("createdAt":-9007199254740993,"rating":0,"nextNodeIds":["n2"],"options":[{"text":"Go","target":"n2"}],)"
        R"("limit":3},{"nodeId":"","kind":0,"weight":1,"duration":10000000.0,"skippable":true,"createdAt":0,)"
        R"("rating":0,"nextNodeIds":[],"options":[],"limit":null}],"variables":{"zeta":1,"alpha":2,"mid":3},)"
        R"("ending":null,"extra":null})");

    std::string error;
    // The text just written must also pass strict reading, including the nulls for limit, ending
    // and extra. Writing the result again and comparing texts covers every described field at
    // once.
    const Story again = ReadStrict(text, error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(WriteJson(WriteRecord(again)), text);
    EXPECT_EQ(again.nodes[0].duration, 0.1f);
}

TEST(JsonWritingTest, FloatsRoundTripThroughTheirShortestForm) {
    // Includes the smallest and largest floats and 1/3, which has no finite decimal form. 16777217
    // is 2^24 + 1, which a float cannot hold, so the literal is already 16777216 before it is
    // written.
    for (const float value : {0.1f, 1.0f / 3.0f, 3.0f, 1e-45f, 3.4028235e38f, -0.5f, 16777217.0f, 1e7f}) {
        const Json written = WriteRecord(value);
        const JsonResult<float> read = ParseRecord<float>(WriteJson(written), JsonReading::Strict);
        ASSERT_TRUE(read.Ok()) << read.error;
        EXPECT_EQ(read.value, value) << WriteJson(written);
        // A float needs at most nine significant digits. Written as a double, 1/3 would be
        // 0.3333333432674408, which is 18 characters and fails here.
        EXPECT_LE(WriteJson(written).size(), 16u) << WriteJson(written);
    }
    EXPECT_EQ(WriteJson(WriteRecord(0.3f)), "0.3");
    // JSON has no NaN.
    EXPECT_EQ(WriteJson(WriteRecord(std::numeric_limits<float>::quiet_NaN())), "null");
}

/// Nodes of different kinds in one list, told apart by their "type".
struct SceneNode {
    // Nodes are deleted through pointers to this base, which needs a virtual destructor.
    virtual ~SceneNode() = default;
    // Describe is a template and cannot be virtual. Each kind overrides this instead and passes
    // itself to WriteRecord under its concrete type, so its own fields are written.
    virtual Json Write() const = 0;
    std::string id;
};

struct ClipNode : SceneNode {
    std::string clip;
    template <class Fields>
    void Describe(Fields& f) {
        f("type", type);
        f("id", id);
        f("clip", clip);
    }
    Json Write() const override { return WriteRecord(*this); }
    // Declared last but written first, since the order comes from Describe. The initial value lets
    // a node built in code write the right type.
    std::string type = "clip";
};

struct PromptNode : SceneNode {
    std::vector<std::string> choices;
    template <class Fields>
    void Describe(Fields& f) {
        f("type", type);
        f("id", id);
        f("choices", choices);
    }
    Json Write() const override { return WriteRecord(*this); }
    std::string type = "prompt";
};

struct Scene {
    std::string name;
    std::vector<std::unique_ptr<SceneNode>> nodes;

    template <class Fields>
    void Describe(Fields& f) {
        f("name", name);
        // SceneNode is abstract, so an element can only be created once its "type" is known. The
        // read function makes that choice, and the write function asks each node to write itself.
        // Both capture this Scene and need it to stay in place while they run.
        f.Custom(
            "nodes", [this](JsonReader& in, const Json& value) { ReadNodes(in, value); },
            [this] {
                // Started as an array, so that a scene without nodes writes [] and not null.
                Json list = Json::array();
                for (const auto& node : nodes)
                    list.push_back(node->Write());
                return list;
            });
    }

    void ReadNodes(JsonReader& in, const Json& value) {
        if (!value.is_array()) {
            in.Reject(value, "a list of nodes");
            return;
        }
        for (std::size_t index = 0; index < value.size(); ++index) {
            const std::string type = value[index].value("type", "");
            // An unknown type is an error at its index under strict rules. Under lenient rules no
            // branch applies and the element is skipped, so the list can end up shorter than the
            // document's.
            if (type == "clip")
                ReadNode<ClipNode>(in, index, value[index]);
            else if (type == "prompt")
                ReadNode<PromptNode>(in, index, value[index]);
            else if (in.Rules() == JsonReading::Strict)
                in.FailElement(index, "unknown node type \"" + type + "\"");
        }
    }

    template <class Kind>
    void ReadNode(JsonReader& in, std::size_t index, const Json& value) {
        // Created as the concrete kind, so that ReadElement uses that kind's Describe. The index
        // goes along to become part of the error path, and the node joins the list only if reading
        // succeeds.
        auto node = std::make_unique<Kind>();
        if (in.ReadElement(index, value, *node))
            nodes.push_back(std::move(node));
    }
};

TEST(JsonCustomFieldTest, ReadsAndWritesAListOfMixedKinds) {
    const std::string_view document =
        R"({"name":"s","nodes":[{"type":"clip","id":"a","clip":"a.mp4"},{"type":"prompt","id":"b","choices":["x","y"]}]})";
    const JsonResult<Scene> scene = ParseRecord<Scene>(document, JsonReading::Strict);
    ASSERT_TRUE(scene.Ok()) << scene.error;
    ASSERT_EQ(scene.value.nodes.size(), 2u);
    // A cast to a reference throws if the node is of another kind, which fails the test.
    EXPECT_EQ(dynamic_cast<const ClipNode&>(*scene.value.nodes[0]).clip, "a.mp4");
    EXPECT_EQ(dynamic_cast<const PromptNode&>(*scene.value.nodes[1]).choices.size(), 2u);
    // Equal to the last character because the document lists its members in Describe order.
    EXPECT_EQ(WriteJson(WriteRecord(scene.value)), document);

    const JsonResult<Scene> wrong = ParseRecord<Scene>(
        R"({"nodes":[{"type":"clip","id":"a"},{"type":"prompt","choices":[1,{}]}]})", JsonReading::Strict);
    // The path joins the index given by ReadNode with the one inside choices. The 1 before it
    // converts to text, so the object at index 1 is the first value to fail.
    EXPECT_NE(wrong.error.find("'nodes[1].choices[1]'"), std::string::npos) << wrong.error;
    const JsonResult<Scene> unknown =
        ParseRecord<Scene>(R"({"nodes":[{"type":"clip"},{"type":"x"}]})", JsonReading::Strict);
    // The first node has no id or clip and passes, since absent members are no error even in
    // strict reading.
    EXPECT_EQ(unknown.error, "unknown node type \"x\", at 'nodes[1]'");

    const JsonResult<Scene> lenient =
        ParseRecord<Scene>(R"({"nodes":[{"type":"video"},{"type":"clip","id":"c"}]})", JsonReading::Lenient);
    ASSERT_TRUE(lenient.Ok());
    EXPECT_EQ(lenient.value.nodes.size(), 1u);
}

TEST(JsonRecordDepthTest, DeepDocumentsFailCleanly) {
    // Nests 100,000 arrays, then as many objects, and closes none. The limit must stop the parser
    // long before recursion could exhaust the stack, and the error must name the depth, not the
    // missing end.
    for (const std::string_view open : {"[", "{\"a\":"}) {
        std::string document;
        for (int level = 0; level < 100'000; ++level)
            document += open;
        const JsonResult<Json> parsed = ParseJson(document);
        EXPECT_FALSE(parsed.Ok());
        EXPECT_NE(parsed.error.find("deeper than 512"), std::string::npos) << parsed.error;
        // Lenient reading forgives values that do not fit, not text that fails to parse.
        EXPECT_FALSE(ParseRecord<Story>(document, JsonReading::Lenient).Ok());
    }
}

}  // namespace
}  // namespace Reelplot::Engine
