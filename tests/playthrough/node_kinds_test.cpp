// The kinds of node the sample story deals, met by tapping through it as a player would: cards, bars and a draining
// variable, real-time choices, black screens and effects, a clock that ends at a random moment, and deaths.

#include "engine/render/image_codec.h"
#include "playthrough/sample_playthrough.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace Reelplot {
namespace {

using Engine::Json;
namespace fs = std::filesystem;

class NodeKindsTest : public Testing::SamplePlaythrough {
protected:
    /// The sample with every chapter open, and deaths sent where `deathPage` says (empty keeps the story's own).
    std::string OpenSample(const std::string& deathPage = {}) const {
        return CopyOfSample([&](const fs::path& resources) {
            const fs::path configs = resources / "GameProduceFiles/Configs";
            EditJson(configs / "ChapterList.json", [](Json& list) {
                for (Json& chapter : list["chapters"])
                    chapter["isLocked"] = false;
            });
            // The death's ad stays on: the destination is reached after it is watched, and the VIP level that the
            // ad brings waits on the chapter selection instead of standing over the destination.
            if (!deathPage.empty())
                EditJson(configs / "GameFuncConfig.json", [&](Json& settings) {
                    for (Json& entry : settings["funcConfigs"])
                        if (entry["name"] == "死亡后去向")
                            entry["config"] = Json::array({deathPage});
                });
        });
    }

    int shots = 0;

    static void EditJson(const fs::path& path, const std::function<void(Json&)>& edit) {
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        Json document = Json::parse(text.str());
        edit(document);
        std::ofstream(path) << document.dump(2);
    }

    static bool Playing(const Json& state, const std::string& sound) {
        const Json& sounds = state["sounds"];
        return std::any_of(sounds.begin(), sounds.end(), [&](const Json& playing) {
            return playing.get<std::string>().find(sound) != std::string::npos;
        });
    }

    /// The screen as a picture.
    Engine::PixelBuffer Shot(Testing::DriveProcess& game) {
        const fs::path path = data / ("shot-" + std::to_string(++shots) + ".png");
        Do(game, {{"do", "shot"}, {"path", path.string()}});
        std::ifstream file(path, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        std::optional<Engine::PixelBuffer> picture =
            Engine::DecodeImage(std::as_bytes(std::span(bytes.data(), bytes.size())));
        EXPECT_TRUE(picture.has_value()) << path;
        return picture ? *picture : Engine::PixelBuffer();
    }

    /// Where the fireflies may fly (the middle of the lane, where the clip itself holds nothing warm and bright):
    /// the indices of the pixels there that glow as they do.
    static std::vector<int> FireflyPixels(const Engine::PixelBuffer& screen) {
        std::vector<int> found;
        for (int y = screen.height * 18 / 100; y < screen.height * 72 / 100; ++y)
            for (int x = screen.width * 35 / 100; x < screen.width * 65 / 100; ++x) {
                const std::uint8_t* pixel = screen.At(x, y);
                if (pixel[0] > 200 && pixel[1] > 160 && pixel[2] < 170 && pixel[0] - pixel[2] > 60)
                    found.push_back(y * screen.width + x);
            }
        return found;
    }

    static bool InTrail(const Json& state, const std::string& node) {
        const Json& trail = state["trail"];
        return std::find(trail.begin(), trail.end(), Json(node)) != trail.end();
    }

    /// Chapter three from its start to the death in the tunnel, skipping the clips on the way. The platform, a
    /// checkpoint, is passed with full warmth; the train shakes the platform as it comes in; the tunnel drains the
    /// warmth and closes the shop.
    static void DieInTheTunnel(Testing::DriveProcess& game) {
        UntilSelection(game, LastTrainCollection);
        TapChapter(game, "末班车");
        for (const char* node : {"c3_return", "c3_platform"}) {
            UntilNode(game, node);
            Wait(game, 0.5);
            Tap(game, "跳过 ››");
        }
        UntilNode(game, "c3_train_arrive");
        const int before = State(game)["vibrations"]["count"].get<int>();
        UntilText(game, "追向隧道里的身影");
        const Json arrived = State(game)["vibrations"];
        EXPECT_EQ(arrived["count"], before + 1) << "the train comes in with one rumble";
        EXPECT_EQ(arrived["lastMilliseconds"], 400);
        const Json shop = Button(State(game), "OpenShopButton");
        EXPECT_FALSE(shop.is_null());
        Tap(game, "追向隧道里的身影");
        UntilNode(game, "c3_tunnel");
        Wait(game, 2.5);
        EXPECT_LT(Variable(game, "体温").get<int>(), 10) << "the tunnel is cold";
        const Json tunnel = State(game);
        EXPECT_FALSE(Playing(tunnel, "/BGM/")) << "the music stops at the tunnel " << tunnel["sounds"];
        EXPECT_TRUE(Button(tunnel, "OpenShopButton").is_null()) << "no shop in the dark";
        // The edge column closes up: 检查点 rises into the slot that 商店 left.
        EXPECT_EQ(Button(tunnel, "CheckpointButton")["at"], shop["at"]);
    }
};

TEST_F(NodeKindsTest, SubtitlesWaitOutAPauseTheLetterTypesOutInHerVoiceAndTheLampHasATip) {
    auto game = Launch();
    UntilSelection(*game);
    TapChapter(*game, "雨巷来信");

    // The first line holds through a pause; the second comes only with the clip's time.
    UntilText(*game, "雨下了整整一夜");
    Wait(*game, 1);
    Do(*game, {{"do", "focus"}, {"on", false}});
    Wait(*game, 4);
    const Json paused = State(*game);
    EXPECT_TRUE(Shows(paused, "雨下了整整一夜")) << paused["texts"];
    EXPECT_FALSE(Shows(paused, "那是你的窗"));
    Do(*game, {{"do", "focus"}, {"on", true}});
    UntilText(*game, "那是你的窗", 4);

    // The letter: her voice and the paper's rustle, coloured words without their tags, a speaker for each part.
    UntilText(*game, "立刻拆开信");
    Tap(*game, "立刻拆开信");
    UntilText(*game, "今晚");
    const Json reading = State(*game);
    EXPECT_TRUE(Shows(reading, "（阿遥）")) << reading["texts"];
    EXPECT_TRUE(Playing(reading, "VoiceOver/voice_ayao")) << reading["sounds"];
    EXPECT_TRUE(Playing(reading, "SoundEffects/paper")) << reading["sounds"];
    Wait(*game, 0.5);
    EXPECT_FALSE(Shows(State(*game), "末班车。")) << "typed, not shown at once";
    UntilText(*game, "末班车。", 3);

    // A tap speeds the typing up: the second part, 1.3 s long at the normal pace, is whole 0.85 s after a tap.
    UntilText(*game, "记得", 4);
    TapAt(*game, 0.5, 0.4);
    Wait(*game, 0.85);
    EXPECT_TRUE(Shows(State(*game), "记得带上外婆留下的那盏灯，风大，别让它灭了。"));

    UntilText(*game, "（你）", 6);
    UntilText(*game, "自己亮了？", 4);
    const Json asked = State(*game);
    EXPECT_TRUE(Shows(asked, "……外婆的灯，怎么自己亮了？")) << asked["texts"];
    for (const Json& text : asked["texts"])
        for (const char* raw : {"<", "#", "color="})
            EXPECT_EQ(text.get<std::string>().find(raw), std::string::npos) << text;

    // Waiting for the rain has a tip, shown with the lamp's choices and gone with them.
    UntilText(*game, "再等等，等雨小一些");
    Wait(*game, 0.5);
    ASSERT_FALSE(Button(State(*game), "TipButton").is_null());
    TapName(*game, "TipButton");
    UntilText(*game, "灯里的油只够烧三回", 3);
    // The tip's dialog and the first-time guide beside the button both close with "知道了"; the dialog's is lower.
    std::vector<Json> closers;
    const Json tip = State(*game);
    for (const Json& button : tip["buttons"])
        if (button["text"] == "知道了")
            closers.push_back(button["at"]);
    std::ranges::sort(closers, [](const Json& a, const Json& b) { return a[1].get<double>() > b[1].get<double>(); });
    for (const Json& at : closers) {
        TapAt(*game, at[0].get<double>(), at[1].get<double>());
        Wait(*game, 0.5);
    }
    EXPECT_FALSE(Shows(State(*game), "灯里的油只够烧三回"));
    Tap(*game, "提上灯，现在就出门");
    UntilNode(*game, "c1_gust", 5);
    Wait(*game, 0.5);
    EXPECT_TRUE(Button(State(*game), "TipButton").is_null()) << "the tip belongs to the lamp's choices";
}

TEST_F(NodeKindsTest, ChapterOneDealsItsNodesAndChapterTwoStartsWithNoneOfThemLeft) {
    auto game = Launch();
    UntilSelection(*game);
    TapChapter(*game, "雨巷来信");
    UntilText(*game, "立刻拆开信");
    Tap(*game, "立刻拆开信");
    UntilText(*game, "提上灯，现在就出门");
    Tap(*game, "提上灯，现在就出门");

    // The wind: warmth drains each second, its bar and its resident entry follow, and the dash through it is offered
    // only while warmth lasts.
    UntilNode(*game, "c1_gust");
    Wait(*game, 1);
    const int warm = Variable(*game, "体温").get<int>();
    Wait(*game, 2);
    const int colder = Variable(*game, "体温").get<int>();
    EXPECT_EQ(warm - colder, 2);
    const Json windy = State(*game);
    EXPECT_TRUE(Shows(windy, "体温:" + std::to_string(colder) + "/10")) << windy["texts"];
    EXPECT_TRUE(Shows(windy, std::to_string(colder) + "/10.0")) << "the resident entry " << windy["texts"];
    EXPECT_TRUE(Shows(windy, "灯油:3/3")) << "the lamp oil's bar";
    EXPECT_FALSE(Button(windy, "ChoiceButton_c1_choice_dash").is_null()) << "warm enough to dash, at " << colder;
    Wait(*game, 2.5);
    ASSERT_LT(Variable(*game, "体温").get<int>(), 6);
    EXPECT_TRUE(Button(State(*game), "ChoiceButton_c1_choice_dash").is_null()) << "too cold to dash";
    UntilText(*game, "贴着墙根，一步一步挪过去");
    Tap(*game, "贴着墙根，一步一步挪过去");

    // The lane deals three cards, one after the other; the clockmaker's needs more courage and says so in red.
    UntilNode(*game, "c1_lane_walk");
    Wait(*game, 9);
    std::vector<int> dealt;
    for (int step = 0; step < 300 && (dealt.empty() || dealt.back() < 3); ++step) {
        const int cards = Buttons(State(*game), "CardOption_");
        if (dealt.empty() || dealt.back() != cards)
            dealt.push_back(cards);
        WaitFrames(*game, 2);
    }
    EXPECT_EQ(dealt, (std::vector<int>{0, 1, 2, 3}));
    Wait(*game, 1);
    const Json cards = State(*game);
    EXPECT_EQ(Button(cards, "CardOption_c1_card_shop")["enabled"], false);
    EXPECT_EQ(Button(cards, "CardOption_c1_card_bridge")["enabled"], true);
    EXPECT_TRUE(Shows(cards, "需勇气≥3")) << cards["texts"];
    TapName(*game, "CardOption_c1_card_shop");
    Wait(*game, 1);
    EXPECT_EQ(State(*game)["node"], "c1_lane_walk") << "a locked card cannot be taken";
    EXPECT_EQ(Variable(*game, "信任"), 0);

    // The bridge's card: the lamp dips (a black screen, passed at once) and fireflies rise over the lane's end.
    TapName(*game, "CardOption_c1_card_bridge");
    UntilNode(*game, "c1_lane_end", 5);
    const Json end = State(*game);
    EXPECT_TRUE(InTrail(end, "c1_dark"));
    EXPECT_EQ(Buttons(end, "CardOption_"), 0);
    EXPECT_EQ(Variable(*game, "信任"), 1);
    EXPECT_EQ(Variable(*game, "BPEXP"), 30) << "the lane's end fills the battle pass";
    Wait(*game, 0.5);
    EXPECT_TRUE(Playing(State(*game), "SoundEffects/fireflies_chime")) << "the fireflies chime as they rise";
    Wait(*game, 0.5);
    const std::vector<int> glowing = FireflyPixels(Shot(*game));
    Wait(*game, 0.25);
    const std::vector<int> later = FireflyPixels(Shot(*game));
    EXPECT_GT(glowing.size(), 100u) << "no fireflies over the lane's end";
    EXPECT_GT(later.size(), 100u);
    EXPECT_NE(glowing, later) << "the fireflies stand still";

    // Chapter two in the same run begins clean: nothing of chapter one's bars, cards or lines is left.
    UntilText(*game, "选择章节", 30);
    Wait(*game, 1);
    TapChapter(*game, "黄伞");
    UntilNode(*game, "c2_bridge");
    Wait(*game, 2);
    const Json bridge = State(*game);
    EXPECT_EQ(Buttons(bridge, "CardOption_"), 0);
    EXPECT_FALSE(Shows(bridge, "灯油:")) << bridge["texts"];
    EXPECT_FALSE(Shows(bridge, "萤火")) << bridge["texts"];
    EXPECT_FALSE(Shows(bridge, "（")) << "a speaker of chapter one's dialogue " << bridge["texts"];
    EXPECT_TRUE(Shows(bridge, "过了石桥")) << "chapter two's own subtitle";
    EXPECT_TRUE(Shows(bridge, "体温:")) << "chapter two's own bar";
    const int onTheBridge = Variable(*game, "体温").get<int>();
    EXPECT_GT(onTheBridge, 6) << "warmth is full again when chapter two starts";
    Wait(*game, 2);
    EXPECT_EQ(onTheBridge - Variable(*game, "体温").get<int>(), 2) << "and drains on the cold bridge";

    // And its own dialogue types out at the meeting, with her name and then yours.
    UntilNode(*game, "c2_meet");
    UntilText(*game, "（阿遥）", 5);
    UntilText(*game, "你不会相信一封没有邮票的信。", 5);
    UntilText(*game, "（你）", 5);
}

TEST_F(NodeKindsTest, TheStoppedClockEndsAtARandomMomentAndDealsTheStationsCards) {
    auto game = Launch(OpenSample());
    UntilSelection(*game);
    TapChapter(*game, "黄伞");
    UntilText(*game, "我信。外婆说过，雨夜里的信都是真的。");
    Tap(*game, "我信。外婆说过，雨夜里的信都是真的。");
    UntilText(*game, "跟着阿遥走进候车室", 30);
    Tap(*game, "跟着阿遥走进候车室");

    // The eight-second clip ends somewhere between 2.5 and 5 seconds, and its cards come then.
    UntilNode(*game, "c2_clock_wait");
    UntilCard(*game, "c2_card_gate", 6);
    const Json dealt = State(*game);
    EXPECT_LT(dealt["video"]["time"].get<double>(), 6.5) << "ended early, at " << dealt["video"];
    EXPECT_EQ(Button(dealt, "CardOption_c2_card_ask")["enabled"], false);
    EXPECT_TRUE(Shows(dealt, "需信任≥4")) << dealt["texts"];
    TapName(*game, "CardOption_c2_card_bench");
    UntilNode(*game, "c2_clock_loop", 5);
    EXPECT_EQ(Variable(*game, "信任"), 3) << "two for believing her, one for sitting with her";
}

/// How the lock at the ticket gate is played: a tap at each of these readings of its countdown, which starts at 30 s.
struct LockCase {
    const char* name;
    std::vector<double> tapsAtCountdown;
    const char* ending;
};

class LockTest : public NodeKindsTest, public ::testing::WithParamInterface<LockCase> {
protected:
    /// The seconds the game's countdown shows ("29.92 s"), or a negative number while it shows none.
    static double Countdown(const Json& state) {
        for (const Json& text : state["texts"]) {
            const std::string shown = text.get<std::string>();
            if (shown.size() > 2 && shown.ends_with(" s") && std::isdigit(static_cast<unsigned char>(shown.front())))
                return std::stod(shown);
        }
        return -1;
    }

    /// Taps the game's button on the first frame its countdown reads `seconds` or less.
    static void TapAtCountdown(Testing::DriveProcess& game, double seconds) {
        for (int frame = 0; frame < 1200; ++frame) {
            const double left = Countdown(State(game));
            if (left >= 0 && left <= seconds) {
                TapName(game, "ClickButton");
                return;
            }
            WaitFrames(game, 1);
        }
        ADD_FAILURE() << "the lock's countdown never read " << seconds;
    }
};

TEST_P(LockTest, TheTicketIsPickedUpByItsPaperAndTheLockAnswersTheNeedle) {
    const LockCase& lock = GetParam();
    auto game = Launch(OpenSample());
    UntilSelection(*game);
    TapChapter(*game, "黄伞");
    UntilText(*game, "你是谁？为什么认识我外婆？");
    Tap(*game, "你是谁？为什么认识我外婆？");
    UntilText(*game, "跟着阿遥走进候车室", 30);

    // The ticket lies turned on the floor: its torn-off corner is no part of it, its paper is.
    TapAt(*game, 0.82, 0.542);
    Wait(*game, 0.5);
    EXPECT_EQ(State(*game)["node"], "c2_station") << "a tap on the missing corner picked the ticket up";
    EXPECT_EQ(Variable(*game, "信任"), 0);
    TapAt(*game, 0.7, 0.6);
    UntilNode(*game, "c2_clock_wait", 3);
    EXPECT_EQ(Variable(*game, "信任"), 1);

    UntilCard(*game, "c2_card_gate", 7);
    TapName(*game, "CardOption_c2_card_gate");
    UntilNode(*game, "c2_gate", 5);
    for (const double seconds : lock.tapsAtCountdown)
        TapAtCountdown(*game, seconds);
    UntilNode(*game, lock.ending, 10);
    EXPECT_EQ(Variable(*game, "勇气"), std::string(lock.ending) == "c2_gate_open" ? 2 : 1);
    EXPECT_TRUE(Button(State(*game), "ClickButton").is_null()) << "the game is closed";
}

// The dial shows 1.5 s into the game with the needle at its left end; the needle reaches the golden band 0.65 s
// later and leaves it at 0.85 s. A tap holds the needle 0.3 s, and the dial comes back 1 s after that.
INSTANTIATE_TEST_SUITE_P(Outcomes, LockTest,
                         ::testing::Values(LockCase{"critical", {27.75}, "c2_gate_open"},
                                           LockCase{"misses", {28.45, 27.05}, "c2_gate_stuck"}),
                         [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.name); });

struct DeathCase {
    const char* setting;
    /// The node the story stands at afterwards, and whether it is paused there.
    const char* node;
    bool paused;
    /// The chapter selection is shown.
    bool selection;
};

class DeathDestinationTest : public NodeKindsTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathDestinationTest, ADeathGoesWhereTheSettingSaysWithTheCheckpointsWarmth) {
    const DeathCase& death = GetParam();
    auto game = Launch(OpenSample(death.setting));
    DieInTheTunnel(*game);
    if (death.selection) {
        UntilText(*game, "选择章节", 30);
    } else {
        UntilNode(*game, death.node, 30);
        // The ad hands the screen back as the death is dealt with: the story goes on half a second after that.
        Wait(*game, 1);
    }
    const Json after = State(*game);
    EXPECT_EQ(after["node"], death.node);
    EXPECT_EQ(after["paused"], death.paused);
    EXPECT_EQ(Shows(after, "选择章节"), death.selection);
    EXPECT_EQ(Variable(*game, "体温"), 10) << "the warmth of the checkpoint, or of the start";
    if (std::string(death.node) == "c3_platform" && !death.paused) {
        EXPECT_FALSE(Button(after, "OpenShopButton").is_null()) << "the shop is back on the platform";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDestination, DeathDestinationTest,
                         ::testing::Values(DeathCase{"跳到最近检查点", "c3_platform", false, false},
                                           DeathCase{"回到起点", "c3_return", false, false},
                                           DeathCase{"主界面", "c3_tunnel", false, true},
                                           DeathCase{"检查点界面", "c3_platform", true, false},
                                           DeathCase{"继续游戏", "c3_platform", false, false}));

}  // namespace
}  // namespace Reelplot
