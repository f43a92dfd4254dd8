/*
 * Drives one DialogPopup through whole runs of the frame loop and checks the text it shows, its
 * state, the events it raised and the sounds it plays; the tests at the end call its static parser
 * and rich-text composer directly, with no box at all. The fixture writes the sound files,
 * restarts the run, starts the media services and only then builds the box. A box test sets the
 * global wait time and acceleration flag, calls Show and advances frames until a state is reached.
 * Event counts gather in one map for the whole test, so a second text adds to the counts of the
 * first unless the map is cleared.
 */
#include "engine/input/input.h"
#include "engine/media/audio_source.h"
#include "engine/media/media_services.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "foundation/game_global_config_state.h"
#include "player/view/dialog_popup.h"
#include "story/variable_fixture.h"
#include "support/make_clip.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Reelplot::Testing {
namespace {

using State = DialogPopup::DialogState;

// Relative to the run's folder, with a closing slash so that a clip's file name can be appended
// directly.
constexpr std::string_view SoundEffects =
    "content/resources/GameProduceFiles/GameResources/Stories/ChapterAudioClips/SoundEffects/";

/// Forwards the player's taps to the box, as the input handler does: at pointer down, while the box takes taps
/// and has not completed.
class TapForwarder : public Component {
public:
    void Update() override {
        // The handle is empty until the fixture assigns it, so it is tested before anything is
        // called through it.
        if (box && Input::GetPointerDown() && box->IsVisibleForClick() && !box->IsInState(State::FinalComplete))
            box->HandleTap();
    }
    Handle<DialogPopup> box;
};

/// One dialogue box on a canvas, made from a template as the screen makes it, with real marker sounds and voice.
class DialogPopupTest : public VariableFixture {
protected:
    DialogPopupTest() {
        std::filesystem::create_directories(folder / SoundEffects);
        std::filesystem::create_directories(folder / "content/resources/Voice");
        // Two seconds keeps a marker sounding through the checks after it: in the marker test,
        // ding must still play when the last character is out.
        for (const char* name : {"ding", "dong", "long"})
            MakeClip(folder, {.name = std::string(SoundEffects) + name + ".wav",
                              .videoCodec = "",
                              .seconds = 2,
                              .audioCodec = "pcm_s16le"});
        MakeClip(
            folder,
            {.name = "content/resources/Voice/hello.wav", .videoCodec = "", .seconds = 2, .audioCodec = "pcm_s16le"});
        Restart();  // the resources are listed at the run's first look-up
        StartMediaServices();
        GameObject& canvas = GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& parent = GameObject::Create("DialogPopupParent", &canvas);
        box = Instantiate(Template(), &parent).GetComponent<DialogPopup>();
        box->ResetState();
        // The forwarder has an object of its own outside the canvas, so it does not stop with the
        // box; IsVisibleForClick decides whether a tap gets through.
        GameObject::Create("Taps").AddComponent<TapForwarder>().box = box;
        // The pointer is captured by value and serves as the key, so each handler counts into its
        // own entry. The handlers stay on after a later ResetState, which the force-close test
        // relies on when it expects a count of 2.
        for (Event<>* event : {&box->OnTypingComplete, &box->OnSegmentComplete, &box->OnAllSegmentsComplete,
                               &box->OnDialogComplete, &box->OnClick})
            event->Add(nullptr, [this, event] { ++raised[event]; });
    }

    // Makes the panel under the root and both texts under the panel, then hands them to the popup
    // by pointer. No canvas group is assigned here.
    static ObjectTemplate Template() {
        return {"DialogPopup", [](GameObject& root) {
                    DialogPopup& popup = root.AddComponent<DialogPopup>();
                    GameObject& panel = GameObject::Create("Panel", &root);
                    popup.dialogPanel = &panel.Transform();
                    popup.speakerText = &GameObject::Create("Speaker", &panel).AddComponent<Text>();
                    popup.dialogText = &GameObject::Create("Text", &panel).AddComponent<Text>();
                }};
    }

    // Writes global state that the box reads, so call it before Show. With a wait time of 0 a
    // segment waits for a click; with a positive one it moves on after that many seconds, unless a
    // dash line ends it.
    static void Settings(float textWaitTime, bool clickAcc = true) {
        GlobalConfigState().textWaitTime = textWaitTime;
        GlobalConfigState().isClickAcc = clickAcc;
    }

    // Reckons 60 frames to the second and tests before each one, so a condition that already holds
    // costs no frame. Within(0.5f, ...) runs at most 30 frames and then tests a last time.
    bool Within(float seconds, const std::function<bool()>& done) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            if (done())
                return true;
            run->Frames(1);
        }
        return done();
    }

    // A tap moves the box from the first state to the second, and in both of them characters are
    // still coming out.
    bool Typing() const { return box->IsInState(State::Typing) || box->IsInState(State::TypingAcc); }
    const std::string& Shown() const { return box->dialogText->GetText(); }
    const std::string& Speaker() const { return box->speakerText->GetText(); }
    // A Chinese character takes three bytes in UTF-8, so the string's size would not give this
    // number.
    int ShownCharacters() const { return CharacterCount(Shown()); }

    /// A press and release over the screen, a frame each.
    void Click() {
        // The press gets a frame of its own, in which the forwarder's Update sees it, and the
        // release lets a later Click count as a new press. The two frames are game time too:
        // typing and timers go on during a click.
        InputInjection::PointerDown({100, 100});
        run->Frames(1);
        InputInjection::PointerUp({100, 100});
        run->Frames(1);
    }

    /// The marker sources, whose clips are sounding.
    std::vector<std::string> MarkersPlaying() const {
        std::vector<std::string> playing;
        const auto sources = box->Object().GetComponents<AudioSource>();
        // Source 0 carries the voice, see Voice(), so the markers begin at 1. The names come out
        // in the order of the sources, not in the order in which they started.
        for (std::size_t i = 1; i < sources.size(); ++i)
            if (sources[i]->IsPlaying())
                playing.push_back(std::filesystem::path(sources[i]->Clip()->Name()).filename().string());
        return playing;
    }

    // Needs the box to have made its sources already, as front() requires a list that is not
    // empty.
    AudioSource& Voice() const { return *box->Object().GetComponents<AudioSource>().front(); }

    // An event that was never raised has no entry yet; the look-up adds one holding 0, which is
    // why this method cannot be const.
    int Raised(Event<>& event) { return raised[&event]; }

    DialogPopup* box = nullptr;
    std::map<Event<>*, int> raised;
};

TEST_F(DialogPopupTest, ColouredDialogueTypesOutWithBalancedTagsAndItsSpeaker) {
    Settings(0);
    box->Show("<李雷>你<color=#ff0000>好啊</color>！", "", "旁白");
    // The speaker given to Show is on the label at once, before any typing, in full-width
    // brackets. The segment's own tag has replaced it by the end.
    EXPECT_EQ(Speaker(), "（旁白）");
    EXPECT_TRUE(box->Object().ActiveSelf());
    // The first step is the empty text, as Show itself puts out no character.
    std::vector<std::string> steps{Shown()};
    while (!box->IsInState(State::FinalComplete) && steps.size() < 20) {
        run->Frames(1);
        // Frames in which nothing changed are left out, so the list does not depend on how many
        // frames a character waits.
        if (Shown() != steps.back())
            steps.push_back(Shown());
    }
    // The closing tag is there from the first coloured character on, although in the source it
    // stands after the second: a tag appears together with the text it encloses and never half
    // open.
    EXPECT_EQ(steps, (std::vector<std::string>{"", "你", "你<color=#ff0000>好</color>", "你<color=#ff0000>好啊</color>",
                                               "你<color=#ff0000>好啊</color>！"}));
    EXPECT_EQ(Speaker(), "（李雷）") << "the segment's own tag";
    EXPECT_TRUE(box->isAllSegmentsComplete);
    EXPECT_EQ(Raised(box->OnTypingComplete), 1);
    EXPECT_EQ(Raised(box->OnAllSegmentsComplete), 1);
}

TEST_F(DialogPopupTest, NothingTypesDuringTheFadeInAndAFadeInCutShortNeverTypes) {
    Settings(0);
    box->Show("你好", "", "");
    // Still inside the fade-in, which has to end before the first character.
    run->Seconds(0.2f);
    EXPECT_TRUE(box->IsInState(State::Idle));
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(Speaker(), "") << "a blank speaker gives no label";
    box->Hide();
    // Longer than a fade-in takes, so typing that was merely delayed would show up here.
    run->Seconds(1);
    EXPECT_TRUE(box->IsInState(State::Idle));
    EXPECT_EQ(Shown(), "");
    EXPECT_FALSE(box->Object().ActiveSelf());
    EXPECT_EQ(Raised(box->OnDialogComplete), 0) << "hiding raises nothing";
}

TEST_F(DialogPopupTest, ATapSpeedsTheTypingUpAndTheNextSegmentStartsAtNormalSpeed) {
    Settings(0);
    // Twenty characters and then ten: the first segment is long enough to be measured at both
    // speeds.
    box->Show("一二三四五六七八九十一二三四五六七八九十；甲乙丙丁戊己庚辛壬癸", "", "");
    ASSERT_TRUE(Within(1, [&] { return Typing(); }));
    run->Seconds(0.5f);
    // The yardstick for the comparison below, which multiplies instead of dividing to stay in
    // whole numbers. If 6 characters came in this half second, at least 9 must come in the one
    // after the tap, since 2 * 9 = 3 * 6.
    const int normal = ShownCharacters();
    Click();
    EXPECT_TRUE(box->IsInState(State::TypingAcc));
    EXPECT_EQ(Raised(box->OnClick), 1);
    // Counted after the click, because the click's own two frames may type as well.
    const int atTap = ShownCharacters();
    run->Seconds(0.5f);
    // Half the wait a character, rounded up to whole frames.
    EXPECT_GE(2 * (ShownCharacters() - atTap), 3 * normal) << "more characters in the same time";

    ASSERT_TRUE(Within(2, [&] { return box->IsInState(State::BetweenSegments); }));
    // In this state the same gesture moves on to the next segment instead of speeding anything up.
    Click();
    EXPECT_TRUE(box->IsInState(State::Typing)) << "a new segment starts at normal speed";
    EXPECT_EQ(box->CurrentSegmentIndex(), 1);
}

TEST_F(DialogPopupTest, WithAccelerationOffATapOnlyReportsTheClick) {
    Settings(0, false);
    box->Show("一二三四五六", "", "");
    ASSERT_TRUE(Within(1, [&] { return Typing(); }));
    Click();
    // The tap did reach the box, as the count below shows; only the change of speed is switched
    // off.
    EXPECT_TRUE(box->IsInState(State::Typing));
    EXPECT_EQ(Raised(box->OnClick), 1);
}

TEST_F(DialogPopupTest, SegmentsWaitForAClickOrForTheSetTime) {
    struct Case {
        const char* text;
        float textWaitTime;
        bool waitsForClick;
        const char* firstShown;
    };
    // A semicolon of either width follows the set time: 0 waits for a click, 1.5 moves on unaided.
    // A dash separator waits for a click even with 1.5 set, and it leaves a dash line at the end
    // of the segment before it.
    for (const Case& c : {Case{"甲；乙;丙", 0, true, "甲"}, Case{"甲；乙;丙", 1.5f, false, "甲"},
                          Case{"甲——乙——丙", 1.5f, true, "甲\n——\n"}}) {
        SCOPED_TRACE(c.text);
        // One box serves all the cases, so both its state and the counts start afresh for each.
        box->ResetState();
        raised.clear();
        Settings(c.textWaitTime);
        box->Show(c.text, "", "");
        ASSERT_TRUE(Within(2, [&] { return box->IsInState(State::BetweenSegments); }));
        EXPECT_EQ(Shown(), c.firstShown);
        if (c.waitsForClick) {
            // Twice the 1.5 s set in the third case, so a timer wrongly running there would have
            // fired.
            run->Seconds(3);
            EXPECT_EQ(box->CurrentSegmentIndex(), 0) << "it waits";
            // One click, seen by the tap forwarder and by the box's own wait, moves on once.
            Click();
            EXPECT_EQ(box->CurrentSegmentIndex(), 1);
        } else {
            Click();
            EXPECT_EQ(box->CurrentSegmentIndex(), 0) << "a tap does not shorten the wait";
            EXPECT_EQ(Raised(box->OnClick), 1);
            // The wait takes 90 frames and the click has used two of them; 1.6 s allows up to 96
            // more.
            EXPECT_TRUE(Within(1.6f, [&] { return box->CurrentSegmentIndex() == 1; }));
        }
        EXPECT_TRUE(Typing());
    }
}

TEST_F(DialogPopupTest, ATrailingSeparatorShowsTheDashLineAndStillCompletes) {
    Settings(0);
    // The dashes at the end close the second segment and open no third one, so a single click is
    // enough to reach completion.
    box->Show("甲——乙——", "", "");
    ASSERT_TRUE(Within(2, [&] { return box->IsInState(State::BetweenSegments); }));
    Click();
    ASSERT_TRUE(Within(2, [&] { return box->IsInState(State::FinalComplete); }));
    EXPECT_EQ(Shown(), "乙\n——\n");
    EXPECT_TRUE(box->isAllSegmentsComplete);
}

TEST_F(DialogPopupTest, MarkersPlayWhenTheTypingReachesThem) {
    Settings(0);
    // The # inside the colour tag lies between the two markers and must pair with neither of them.
    box->Show("开#ding#始<color=#00ff00>绿</color>#dong#", "", "");
    // Stops on the very step that shows the first character: ding has to sound with it, not with
    // the next one.
    ASSERT_TRUE(Within(1, [&] { return Shown() == "开"; }));
    EXPECT_EQ(MarkersPlaying(), std::vector<std::string>{"ding"}) << "with the character before it";
    ASSERT_TRUE(Within(1, [&] { return ShownCharacters() > 1; }));
    EXPECT_EQ(MarkersPlaying(), std::vector<std::string>{"ding"});
    // The last marker has no character after it, so it has to be reached before the box may
    // complete.
    ASSERT_TRUE(Within(1, [&] { return box->IsInState(State::FinalComplete); }));
    EXPECT_EQ(MarkersPlaying(), (std::vector<std::string>{"ding", "dong"})) << "the marker after the coloured word";
    EXPECT_EQ(Shown(), "开始<color=#00ff00>绿</color>");
}

TEST_F(DialogPopupTest, AMarkerOverThreePlayingIsDroppedAndAMissingOneIsPassedOver) {
    Settings(0);
    // Three sources serve the markers. The first three sounds take one each, and the fourth finds
    // none free, is logged and is not played.
    box->Show("#ding##dong##long##ding#", "", "");
    ASSERT_TRUE(Within(1, [&] { return Typing(); }));
    EXPECT_EQ(MarkersPlaying(), (std::vector<std::string>{"ding", "dong", "long"}));
    EXPECT_TRUE(Logged("音频源已满"));
    EXPECT_EQ(Shown(), "") << "markers alone show nothing";
    // The text is 24 characters long with its hash signs, and each takes a typing step although
    // none is shown, hence the longer limit.
    EXPECT_TRUE(Within(3, [&] { return box->IsInState(State::FinalComplete); }))
        << "while taking a step for each written character";

    // The log is checked for the missing clip's name, and typing goes on to the character after
    // the marker.
    box->ResetState();
    box->Show("#nowhere#好", "", "");
    EXPECT_TRUE(Within(2, [&] { return box->IsInState(State::FinalComplete); }));
    EXPECT_EQ(Shown(), "好");
    EXPECT_TRUE(Logged("nowhere"));
}

TEST_F(DialogPopupTest, TheVoicePlaysOnceTypingBeginsAndHoldsWithThePause) {
    Settings(0);
    box->Show("一二三四五六七八九十", "Voice/hello", "");
    // Show does not start the voice; it waits for the end of the fade-in, as the typing does.
    EXPECT_FALSE(Voice().IsPlaying());
    ASSERT_TRUE(Within(1, [&] { return Typing(); }));
    EXPECT_TRUE(Voice().IsPlaying());

    run->Seconds(0.2f);
    box->Pause();
    // A copy, because Shown() returns a reference to the live text, which would compare equal to
    // itself whatever happened.
    const std::string held = Shown();
    run->Seconds(1);
    EXPECT_EQ(Shown(), held) << "no character while paused";
    EXPECT_FALSE(Voice().IsPlaying());
    box->Resume();
    // No frame has run since Resume, so the voice must start again within the call.
    EXPECT_TRUE(Voice().IsPlaying());
    EXPECT_TRUE(Within(0.5f, [&] { return Shown() != held; }));
}

TEST_F(DialogPopupTest, TheWaitBetweenSegmentsRunsOnThroughAPause) {
    Settings(1);
    box->Show("甲；乙", "", "");
    ASSERT_TRUE(Within(2, [&] { return box->IsInState(State::BetweenSegments); }));
    box->Pause();
    // Resume is never called: a pause holds the characters and the voice, but not this timer.
    EXPECT_TRUE(Within(1.2f, [&] { return box->CurrentSegmentIndex() == 1; }));
}

TEST_F(DialogPopupTest, SkippingShowsTheLastSegmentPlainlyAndCompletesOnce) {
    Settings(0);
    // Nothing has been shown yet, so there is no last segment to jump to.
    box->SetFinalSegmentComplete();
    EXPECT_EQ(Raised(box->OnAllSegmentsComplete), 0) << "without segments, nothing";

    box->Show("甲；<b>乙</b><color=red>丙</color>", "", "");
    ASSERT_TRUE(Within(1, [&] { return Typing(); }));
    // Comes in the middle of the first segment. The second is shown whole within the call and
    // without its tags, unlike typed text, which keeps them.
    box->SetFinalSegmentComplete();
    EXPECT_EQ(Shown(), "乙丙");
    EXPECT_TRUE(box->IsDialogFullyComplete());
    // Time enough for a typing routine still running to raise something a second time.
    run->Seconds(2);
    // One each although there are two segments: the one cut short is not reported, only the one
    // shown.
    EXPECT_EQ(Raised(box->OnTypingComplete), 1);
    EXPECT_EQ(Raised(box->OnSegmentComplete), 1);
    EXPECT_EQ(Raised(box->OnAllSegmentsComplete), 1);
}

TEST_F(DialogPopupTest, ForceCloseEndsAtOnceAndReportsOnce) {
    Settings(0);
    box->Show("一二三四五六七八九十", "Voice/hello", "");
    ASSERT_TRUE(Within(1, [&] { return Typing(); }));
    // The checks below run without a frame in between, so the closing has to be done when the call
    // returns. Unlike Hide, it raises OnDialogComplete.
    box->ForceClose();
    EXPECT_FALSE(box->Object().ActiveSelf());
    EXPECT_TRUE(box->IsInState(State::Idle));
    EXPECT_FALSE(box->IsVisibleForClick());
    EXPECT_FALSE(Voice().IsPlaying());
    EXPECT_EQ(Raised(box->OnDialogComplete), 1);

    box->ResetState();
    box->Show("你好", "", "");
    // Same frame as Show, so the fade-in has not got anywhere yet.
    box->ForceClose();
    run->Seconds(1);
    EXPECT_TRUE(box->IsInState(State::Idle)) << "a fade-in cut short begins no typing";
    EXPECT_EQ(Raised(box->OnDialogComplete), 2);
}

TEST_F(DialogPopupTest, ATextWithoutSegmentsCompletesRightAfterItsFadeIn) {
    Settings(0);
    // A speaker with no words and pieces that are blank give no segments. The box must not wait
    // for typing that never comes, yet it still completes only after the fade-in.
    box->Show("<旁白>；;  ", "", "");
    EXPECT_FALSE(box->isAllSegmentsComplete);
    ASSERT_TRUE(Within(1, [&] { return box->isAllSegmentsComplete; }));
    EXPECT_TRUE(box->IsInState(State::FinalComplete));
    // A second more, in which a repeated completion would be counted.
    run->Seconds(1);
    EXPECT_EQ(Raised(box->OnAllSegmentsComplete), 1);
}

// ---- The grammar ----

struct Expected {
    // The name without its angle brackets; empty when the segment names nobody.
    std::string speaker;
    // The text with both tags and markers taken out.
    std::string shown;
    /// The whole segment as typed out at its end, tags included.
    std::string typed;
    // The position is the number of shown characters before the marker; tags do not count towards
    // it.
    std::vector<std::pair<int, std::string>> markers = {};
};

std::vector<Expected> Parsed(const std::string& text) {
    std::vector<Expected> result;
    for (const DialogPopup::TextSegment& segment : DialogPopup::ParseTextSegments(text)) {
        // 999 is more characters than any text here has, so the preview is the complete segment.
        Expected parsed{segment.segmentSpeaker, segment.displayText, DialogPopup::ComposeRichTextPreview(segment, 999)};
        for (const DialogPopup::AudioTrigger& trigger : segment.audioTriggers)
            parsed.markers.emplace_back(trigger.position, trigger.audioName);
        result.push_back(parsed);
    }
    return result;
}

// A failed size check returns from this function before anything is indexed, while the calling
// test goes on to its next text; the trace tells which text failed.
void ExpectSegments(const std::string& text, const std::vector<Expected>& expected) {
    SCOPED_TRACE(text);
    const std::vector<Expected> parsed = Parsed(text);
    ASSERT_EQ(parsed.size(), expected.size());
    for (std::size_t i = 0; i < parsed.size(); ++i) {
        EXPECT_EQ(parsed[i].speaker, expected[i].speaker) << i;
        EXPECT_EQ(parsed[i].shown, expected[i].shown) << i;
        EXPECT_EQ(parsed[i].typed, expected[i].typed) << i;
        EXPECT_EQ(parsed[i].markers, expected[i].markers) << i;
    }
}

TEST(DialogTextGrammar, SegmentsAndSpeakers) {
    ExpectSegments("甲；乙;丙", {{"", "甲", "甲"}, {"", "乙", "乙"}, {"", "丙", "丙"}});
    // Spaces around the name and the words are trimmed, and a speaker with nothing to say is
    // dropped.
    ExpectSegments(" <张三> 你好 ;<李四>; ", {{"张三", "你好", "你好"}});
    // Once a text holds a dash separator, its semicolons are ordinary characters and split
    // nothing.
    ExpectSegments("一;二——三", {{"", "一;二\n——\n", "一;二\n——\n"}, {"", "三", "三"}});
    // Dashes at the very start close nothing, so no empty segment comes first.
    ExpectSegments("——甲——乙——", {{"", "甲\n——\n", "甲\n——\n"}, {"", "乙\n——\n", "乙\n——\n"}});
    ExpectSegments("", {});
}

TEST(DialogTextGrammar, FormattingAtTheStartIsNoSpeaker) {
    // The first angle brackets normally name the speaker, so each formatting tag has to be told
    // from a name.
    ExpectSegments("<b>粗</b>体", {{"", "粗体", "<b>粗</b>体"}});
    ExpectSegments("<i>斜</i>", {{"", "斜", "<i>斜</i>"}});
    ExpectSegments("<color=red>红</color>字", {{"", "红字", "<color=red>红</color>字"}});
    ExpectSegments("<size=40>大</size>", {{"", "大", "<size=40>大</size>"}});
    ExpectSegments("<王五><b>喊</b>", {{"王五", "喊", "<b>喊</b>"}});
    // Each segment is balanced by itself: bold left open by the split is closed at the segment's
    // end, and the closing tags left over in the next two are dropped.
    ExpectSegments("<b>粗；</b>常；</color>红", {{"", "粗", "<b>粗</b>"}, {"", "常", "常"}, {"", "红", "红"}});
}

TEST(DialogTextGrammar, MarkersBesideColourTags) {
    // The colours' own "#" pair with nothing: the words between the tags stay.
    ExpectSegments("<color=#ff0000>红</color>#ding#字<color=#00ff00>绿</color>",
                   {{"", "红字绿", "<color=#ff0000>红</color>字<color=#00ff00>绿</color>", {{1, "ding"}}}});
    // a stands before any shown character, so at 0. b follows three of them, so at 3, however long
    // the tags between are.
    ExpectSegments("#a#开<color=#fff>白</color>尾#b#",
                   {{"", "开白尾", "开<color=#fff>白</color>尾", {{0, "a"}, {3, "b"}}}});
    // Two hash signs with nothing between them vanish, while one without a partner is plain text.
    ExpectSegments("a##b单#号", {{"", "ab单#号", "ab单#号"}});
    // A name with a comma and one of 101 characters make no marker, yet they are still cut out of
    // the text along with their hash signs.
    ExpectSegments("x#a,b#y#" + std::string(101, 'n') + "#z", {{"", "xyz", "xyz"}});
    // The name is trimmed, and a segment holding only a marker is kept although it shows nothing.
    ExpectSegments("# 名字 #", {{"", "", "", {{0, "名字"}}}});
}

TEST(DialogTextGrammar, TagRanges) {
    // A tag that is never closed runs to the end of the segment and is closed there.
    ExpectSegments("<b>粗体", {{"", "粗体", "<b>粗体</b>"}});
    // A closing tag of another kind still ends the bold, and the output gets the matching one.
    ExpectSegments("<b>粗</i>后", {{"", "粗后", "<b>粗</b>后"}});
    // A closing tag with nothing open disappears. A tag outside the known kinds is kept letter by
    // letter as shown text.
    ExpectSegments("无</b>有<u>下</u>", {{"", "无有<u>下</u>", "无有<u>下</u>"}});
}

TEST(DialogTextGrammar, EveryTypingStepIsBalanced) {
    const DialogPopup::TextSegment segment = DialogPopup::ParseTextSegments("<b>粗<color=#f00>红色</color></b>尾")[0];
    // Element n is the text with n characters shown. At 2 both tags are open and are closed
    // innermost first; at 4 both have ended, so the last character stands outside them.
    const std::vector<std::string> steps{"", "<b>粗</b>", "<b>粗<color=#f00>红</color></b>",
                                         "<b>粗<color=#f00>红色</color></b>", "<b>粗<color=#f00>红色</color></b>尾"};
    for (int n = 0; n < static_cast<int>(steps.size()); ++n)
        EXPECT_EQ(DialogPopup::ComposeRichTextPreview(segment, n), steps[n]) << n;
}

}  // namespace
}  // namespace Reelplot::Testing
