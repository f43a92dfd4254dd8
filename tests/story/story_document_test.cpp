/*
 * These tests fix how a story document is read from JSON, which defaults its nodes receive, what
 * Initialize resets and how nodes are found by id. Most reading tests go through ReadStory, while
 * the failure test calls the reader directly to see its error. The lookup tests treat FindNode as
 * a cached index over the node lists: it has to notice changes to a list by itself, but an id
 * edited in place is followed by InvalidateNodeIndex. FindNodeRef adds shared ownership, so a
 * found node can outlive the caller's own pointer to the document.
 */
#include "story/general_json_reader.h"
#include "story/story_data.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

namespace Reelplot {
namespace {

// A failed read is reported with EXPECT, since ASSERT can't be used in a function that returns a
// value. The caller then goes on with an empty StoryData instead of following a null result, and
// its at(0) calls throw rather than read past an empty list.
StoryData ReadStory(std::string_view text) {
    GeneralJsonResult<StoryData> result = ReadGeneralJsonText<StoryData>(text);
    EXPECT_TRUE(result.Ok()) << result.error;
    return result.value ? std::move(*result.value) : StoryData{};
}

// The whole text must match, in lowercase hexadecimal with groups of 8, 4, 4, 4 and 12 digits;
// uppercase digits or braces fail. The pattern is static because building a regex is costly and
// this runs for each node kind.
bool IsGuidText(const std::string& text) {
    static const std::regex guid("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    return std::regex_match(text, guid);
}

// Works on any node type with the common fields, so one set of checks serves all the kinds. The
// hasName flag separates two defaults that are easily confused: a name that is present but empty,
// and no name at all.
template <class Node>
void ExpectConstructed(const Node& node, const char* title, bool hasName) {
    // The checks below report the same lines whichever kind fails, so the trace adds the title to
    // tell them apart. Effect and tip nodes have an empty title and can't be told apart this way.
    SCOPED_TRACE(title);
    EXPECT_TRUE(IsGuidText(node.nodeId)) << node.nodeId;
    EXPECT_TRUE(node.isActive);
    EXPECT_EQ(node.title, title);
    EXPECT_EQ(node.nodeName.has_value(), hasName);
    if (hasName) {
        // Reached only when a name is expected; if it were missing after all, the check above
        // would already have recorded a failure.
        EXPECT_EQ(*node.nodeName, "");
    }
    EXPECT_TRUE(node.nextNodeIds.empty());
    EXPECT_FALSE(node.IsCheckpoint());
}

TEST(StoryDocument, NodesWithoutKeysGetTheirKindsDefaults) {
    const StoryData story = ReadStory(R"({"videoNodes": [{}], "choiceNodes": [{}], "cardNodes": [{}],
        "bgmNodes": [{}], "hackNodes": [{}], "jumpNodes": [{}], "taskNodes": [{}], "effectNodes": [{}],
        "tipNodes": [{}]})");
    // The at(0) calls throw when a list was not filled, which ends the test before the plain [0]
    // accesses further down are reached.
    ExpectConstructed(story.videoNodes.at(0), "视频节点", true);
    ExpectConstructed(story.choiceNodes.at(0), "选择节点", false);
    ExpectConstructed(story.cardNodes.at(0), "卡牌节点", true);
    ExpectConstructed(story.bgmNodes.at(0), "BGM节点", false);
    ExpectConstructed(story.hackNodes.at(0), "Hack 节点", true);
    ExpectConstructed(story.jumpNodes.at(0), "跳转节点", true);
    ExpectConstructed(story.taskNodes.at(0), "任务节点", true);
    ExpectConstructed(story.effectNodes.at(0), "", true);
    ExpectConstructed(story.tipNodes.at(0), "", true);

    const VideoNode& video = story.videoNodes[0];
    EXPECT_EQ(video.displayType, VideoNodeDisplayType::Auto);
    EXPECT_FLOAT_EQ(video.volume, 1);
    EXPECT_FLOAT_EQ(video.duration, -1);
    EXPECT_TRUE(video.waitForSubtitles);
    EXPECT_EQ(video.variableBarPosition, "上");
    EXPECT_EQ(video.showcasePosition, Engine::Vector2(0.1f, 0.9f));
    // No value here differs from Inherit: an absent key leaves the optional empty, whereas a
    // written 0 reads as Inherit, as the test of the author's values shows.
    EXPECT_EQ(video.currencyViewMode, std::nullopt);
    EXPECT_EQ(story.choiceNodes[0].aiMaxTurns, 3);
    EXPECT_FLOAT_EQ(story.choiceNodes[0].appearTime, -1);
    EXPECT_TRUE(story.cardNodes[0].showWhenUnavailable);
    EXPECT_EQ(story.cardNodes[0].cardSize, Engine::Vector2(200, 300));
    EXPECT_TRUE(story.hackNodes[0].showEarly);
    EXPECT_EQ(story.hackNodes[0].clickFailAudioClipPath, std::nullopt);
    EXPECT_TRUE(story.jumpNodes[0].jumpPointActive);
    EXPECT_EQ(story.taskNodes[0].maxDisplayCount, 3);
    EXPECT_EQ(story.effectNodes[0].animationType, "loop");
    EXPECT_FLOAT_EQ(story.bgmNodes[0].volume, 1);
}

// The set drops duplicates, so 100 rounds with two nodes each give 200 entries only if no id
// repeats, even between video and choice nodes.
TEST(StoryDocument, EveryNodeGetsItsOwnId) {
    std::set<std::string> ids;
    for (int count = 0; count < 100; ++count) {
        ids.insert(VideoNode().nodeId);
        ids.insert(ChoiceNode().nodeId);
    }
    EXPECT_EQ(ids.size(), 200u);
}

TEST(StoryDocument, AnEmptyDocumentIsAChapterWithoutNodes) {
    const StoryData story = ReadStory("{}");
    EXPECT_TRUE(story.videoNodes.empty());
    EXPECT_TRUE(story.variables.empty());
    EXPECT_EQ(story.startNodeId, "");
    EXPECT_EQ(story.version, "1.0");
}

// One document sets many fields away from their defaults and leaves others out beside them, so it
// shows both that given values win and that a partly filled object keeps the defaults for the
// rest.
TEST(StoryDocument, ReadsTheAuthorsValuesOverTheDefaults) {
    const StoryData story = ReadStory(R"({
        "startNodeId": "v1", "version": "2.3",
        "videoNodes": [{
            "nodeId": "v1", "nodeName": "开场", "nextNodeIds": ["c1", "[跳转节点]p1"], "isActive": false,
            "position": {"x": 120.5, "y": -3}, "isCheckpoint": true, "isDeadpoint": true,
            "videoClipPath": "Videos/Intro", "displayType": 0, "volume": 0.5, "currencyViewMode": 0,
            "subtitles": {"subtitles": [{"startTime": 1.5, "duration": 2, "text": "你好", "audioPath": "Voice/1"}]},
            "conditions": null, "effects": [{"variableName": "好感度", "value": "5", "operation": 1}],
            "rateEffects": [{"variableName": "体力", "ratePerSecond": -2}],
            "vibrationEvents": [{"time": 3}], "subtitleTimes": [0.5, 1],
            "variableBars": [{"variableName": "好感度", "barAction": "close"}],
            "maxDefaultValueOverrides": [{"variableName": "好感度", "maxValue": "50"}],
            "showcaseSize": {"x": 1, "y": 2}
        }],
        "choiceNodes": [{"nodeId": "c1", "choiceText": "走", "aiDialogConfig": {"enabled": true, "characterId": "ai"},
                         "intentToNodeMap": [{"intent": "leave", "nodeId": "v2"}]}],
        "hackNodes": [{"clickFailAudioClipPath": "Audio/fail", "nextNodeIds": ["win", "lose"]}],
        "taskNodes": [{"tasks": [{"taskName": "找钥匙", "conditions": [{"variableName": "钥匙", "value": "1"}]}]}],
        "variables": [{"name": "好感度", "type": 1, "defaultValue": "0"}]
    })");
    EXPECT_EQ(story.startNodeId, "v1");
    EXPECT_EQ(story.version, "2.3");
    const VideoNode& video = story.videoNodes.at(0);
    EXPECT_EQ(video.nodeId, "v1");
    EXPECT_EQ(video.nodeName, "开场");
    // The list keeps its order and its texts unchanged, including the bracketed prefix of the
    // second id; reading does not strip or resolve it.
    EXPECT_EQ(video.nextNodeIds, (std::vector<std::string>{"c1", "[跳转节点]p1"}));
    EXPECT_FALSE(video.isActive);
    EXPECT_EQ(video.position, Engine::Vector2(120.5f, -3));
    EXPECT_TRUE(video.IsCheckpoint());
    EXPECT_TRUE(video.isDeadpoint);
    // The written 0 is Video, not the Auto that a node without the key receives, so a zero must
    // not be taken for a missing value.
    EXPECT_EQ(video.displayType, VideoNodeDisplayType::Video);
    EXPECT_FLOAT_EQ(video.volume, 0.5f);
    EXPECT_EQ(video.currencyViewMode, VideoNodeCurrencyViewMode::Inherit);
    ASSERT_EQ(video.subtitles.subtitles.size(), 1u);
    EXPECT_EQ(video.subtitles.subtitles[0].text, "你好");
    // The subtitle in the input has no canSkip, so true is the default of the nested record.
    EXPECT_TRUE(video.subtitles.subtitles[0].canSkip);
    // A null in place of a list is accepted and gives an empty list. A vector such as cardSize is
    // stricter and rejects null.
    EXPECT_TRUE(video.conditions.empty());
    EXPECT_EQ(video.effects.at(0).operation, VariableEffectOperation::Add);
    // The effect gives an operation but no persistenceType, which therefore falls back to
    // Accumulative.
    EXPECT_EQ(video.effects.at(0).persistenceType, VariablePersistenceType::Accumulative);
    EXPECT_FLOAT_EQ(video.rateEffects.at(0).ratePerSecond, -2);
    // Only the time of the event was given; 50 is the default intensity.
    EXPECT_EQ(video.vibrationEvents.at(0).intensity, 50);
    EXPECT_EQ(video.subtitleTimes, (std::vector<float>{0.5f, 1}));
    EXPECT_EQ(video.variableBars.at(0).barAction, "close");
    EXPECT_EQ(video.variableBars.at(0).variableBarColor, "#ffffff");
    EXPECT_EQ(video.maxDefaultValueOverrides.at(0).maxValue, "50");
    EXPECT_EQ(video.showcaseSize, Engine::Vector2(1, 2));

    const ChoiceNode& choice = story.choiceNodes.at(0);
    EXPECT_TRUE(choice.aiDialogConfig.enabled);
    EXPECT_EQ(choice.aiDialogConfig.characterId, "ai");
    EXPECT_EQ(choice.aiDialogConfig.maxTurns, 3);
    EXPECT_EQ(choice.intentToNodeMap.at(0).nodeId, "v2");
    EXPECT_EQ(story.hackNodes.at(0).clickFailAudioClipPath, "Audio/fail");
    // The position in nextNodeIds carries the meaning for a hack node: the first id is the way on
    // after success, the second after failure. Reordering the list swaps the outcomes.
    EXPECT_EQ(story.hackNodes.at(0).SuccessNodeId(), "win");
    EXPECT_EQ(story.hackNodes.at(0).FailNodeId(), "lose");
    EXPECT_EQ(story.taskNodes.at(0).tasks.at(0).conditions.at(0).variableName, "钥匙");
    EXPECT_EQ(story.variables.at(0).type, VariableType::Integer);
}

// Reading is all or nothing. Node a is readable, but the text in b's volume leaves no value at
// all, and the error names the path with its zero-based index, videoNodes[1].volume.
TEST(StoryDocument, AValueOfTheWrongTypeFailsTheWholeDocument) {
    const GeneralJsonResult<StoryData> result = ReadGeneralJsonText<StoryData>(
        R"({"videoNodes": [{"nodeId": "a"}, {"nodeId": "b", "volume": "loud"}], "startNodeId": "a"})");
    EXPECT_FALSE(result.Ok());
    EXPECT_EQ(result.value, nullptr);
    EXPECT_NE(result.error.find("videoNodes[1].volume"), std::string::npos) << result.error;

    // A 2D vector is a value: null is no vector.
    EXPECT_FALSE((ReadGeneralJsonText<StoryData>(R"({"cardNodes": [{"cardSize": null}]})").Ok()));
}

// Shows that 1 gives Image even when only a clip is set, and that 0 gives Video even when only an
// image is set. With 2 the content decides: the image is taken only if there is no clip, so clip
// and still together give Video, as does having neither. The unexpected number 7 ends as Video
// too.
TEST(StoryDocument, DisplayTypeFollowsWhatTheNodeGives) {
    struct Case {
        int displayType;
        const char* clip;
        const char* image;
        VideoNodeDisplayType expected;
    };
    const Case cases[] = {
        {1, "clip", "", VideoNodeDisplayType::Image},  {2, "", "still", VideoNodeDisplayType::Image},
        {2, "", "", VideoNodeDisplayType::Video},      {2, "clip", "still", VideoNodeDisplayType::Video},
        {0, "", "still", VideoNodeDisplayType::Video}, {7, "", "still", VideoNodeDisplayType::Video},
    };
    for (const Case& c : cases) {
        VideoNode node;
        // The cast lets the table hold plain numbers, including 7, to test how a value outside the
        // expected ones is treated.
        node.displayType = static_cast<VideoNodeDisplayType>(c.displayType);
        node.videoClipPath = c.clip;
        node.imagePath = c.image;
        EXPECT_EQ(node.GetActualDisplayType(), c.expected) << c.displayType << " " << c.clip << " " << c.image;
    }
}

// Initialize is not a full reset, and each kind draws the line elsewhere. Each field is first
// moved away from its default, since otherwise a kept value and a reset one would look the same.
TEST(StoryDocument, InitializeResetsWhatEachKindOwns) {
    VideoNode video;
    video.nodeName = "named";
    video.volume = 0.2f;
    video.conditions.emplace_back();
    video.currencyViewMode = VideoNodeCurrencyViewMode::Show;
    video.isBlackScreen = true;
    video.showcaseDisplayDuration = 3;
    video.nextNodeIds = {"next"};
    video.Initialize();
    EXPECT_EQ(video.nodeName, "");
    EXPECT_FLOAT_EQ(video.volume, 1);
    EXPECT_TRUE(video.conditions.empty());
    EXPECT_EQ(video.currencyViewMode, std::nullopt);
    // From here the fields are ones that Initialize leaves alone for a video: the black screen
    // flag, the showcase duration and the links to the next nodes.
    EXPECT_TRUE(video.isBlackScreen);
    EXPECT_FLOAT_EQ(video.showcaseDisplayDuration, 3);
    EXPECT_EQ(video.nextNodeIds, std::vector<std::string>{"next"});

    ChoiceNode choice;
    choice.nodeName = "named";
    choice.choiceText = "走";
    choice.showWhenUnavailable = true;
    choice.unavailableMessage = "不行";
    choice.showEarly = true;
    choice.Initialize();
    // A choice keeps its name, whereas a video's name above was reset to an empty text.
    EXPECT_EQ(choice.nodeName, "named");
    EXPECT_EQ(choice.choiceText, "");
    EXPECT_TRUE(choice.showWhenUnavailable);
    EXPECT_EQ(choice.unavailableMessage, "不行");
    EXPECT_TRUE(choice.showEarly);

    HackNode hack;
    hack.showEarly = false;
    hack.countDown = 5;
    hack.Initialize();
    // The reset value is true, the construction default of a hack node, not false.
    EXPECT_TRUE(hack.showEarly);
    EXPECT_FLOAT_EQ(hack.countDown, 5);

    BGMNode music;
    music.volume = 0.1f;
    music.Initialize();
    EXPECT_FLOAT_EQ(music.volume, 1);
    EXPECT_EQ(music.nodeName, std::nullopt);
}

// Ids are looked up per node type and with case respected: c exists only among the choices, and A
// does not match a. With a duplicate id the earlier node in the list wins.
TEST(StoryDocumentLookup, FindsTheFirstNodeWithAnId) {
    StoryData story = ReadStory(R"({"videoNodes": [{"nodeId": "a", "videoClipPath": "first"},
        {"nodeId": "b"}, {"nodeId": "a", "videoClipPath": "second"}], "choiceNodes": [{"nodeId": "c"}]})");
    ASSERT_NE(story.FindNode<VideoNode>("a"), nullptr);
    EXPECT_EQ(story.FindNode<VideoNode>("a")->videoClipPath, "first");
    EXPECT_EQ(story.FindNode<VideoNode>("c"), nullptr);
    // The result points into the story's own vector rather than to a copy, so it is subject to the
    // usual rule that inserting or erasing elements can leave such pointers dangling.
    EXPECT_EQ(story.FindNode<ChoiceNode>("c"), &story.choiceNodes[0]);
    EXPECT_EQ(story.FindNode<VideoNode>("A"), nullptr);
    EXPECT_EQ(story.FindNode<JumpNode>("a"), nullptr);
}

TEST(StoryDocumentLookup, FollowsTheListAsItChanges) {
    StoryData story;
    // This lookup comes first on purpose: a miss on the empty list must not be remembered once a
    // node is added.
    EXPECT_EQ(story.FindNode<VideoNode>("a"), nullptr);

    story.videoNodes.emplace_back().nodeId = "a";
    ASSERT_NE(story.FindNode<VideoNode>("a"), nullptr);

    // Inserting at the front moves the older a to position 1. An index still holding position 0
    // from before must now yield the new node, which has become the first with that id.
    story.videoNodes.insert(story.videoNodes.begin(), VideoNode());
    story.videoNodes.front().nodeId = "a";
    story.videoNodes.front().videoClipPath = "now first";
    EXPECT_EQ(story.FindNode<VideoNode>("a")->videoClipPath, "now first");

    // Replaced by a list of the same size, in the same storage.
    std::vector<VideoNode> other(2);
    other[0].nodeId = "x";
    other[1].nodeId = "y";
    story.videoNodes = other;
    EXPECT_EQ(story.FindNode<VideoNode>("a"), nullptr);
    EXPECT_EQ(story.FindNode<VideoNode>("y"), &story.videoNodes[1]);

    // Changing an id inside an existing node alters neither the size nor the storage of the list,
    // so the index is told explicitly.
    story.videoNodes[1].nodeId = "z";
    story.InvalidateNodeIndex();
    EXPECT_EQ(story.FindNode<VideoNode>("z"), &story.videoNodes[1]);
    EXPECT_EQ(story.FindNode<VideoNode>("y"), nullptr);

    // After the erase, z has moved from position 1 to 0, and an entry for x that was kept from
    // earlier would name the wrong node.
    story.videoNodes.erase(story.videoNodes.begin());
    EXPECT_EQ(story.FindNode<VideoNode>("x"), nullptr);
}

// The reference shares ownership of the whole document, not just of the node, so dropping the last
// outside pointer with reset leaves the node readable. An unknown id gives a null reference.
TEST(StoryDocumentLookup, ANodeRefKeepsItsDocument) {
    auto story = std::make_shared<StoryData>(ReadStory(R"({"videoNodes": [{"nodeId": "a"}]})"));
    NodeRef<VideoNode> node = FindNodeRef<VideoNode>(story, "a");
    EXPECT_EQ(FindNodeRef<VideoNode>(story, "b"), nullptr);
    story.reset();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->nodeId, "a");
}

}  // namespace
}  // namespace Reelplot
