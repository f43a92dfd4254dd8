#include "engine/render/image_codec.h"
#include "playthrough/sample_playthrough.h"
#include "support/stand_in_ai_service.h"
#include "support/test_pictures.h"

#include <fstream>
#include <iterator>
#include <span>

namespace Reelplot::Testing {
namespace {

namespace fs = std::filesystem;

/// The bridge meeting of chapter two, whose AI choice speaks to 阿遥, with the game's AI dialog client pointed at a
/// stand-in service. Chapter two is open from the start in this copy, so that the meeting comes at once.
class AIChoicePlaythrough : public SamplePlaythrough {
protected:
    std::unique_ptr<DriveProcess> LaunchAtTheMeeting(const std::string& size) {
        // A first start each time: no checkpoint of an earlier run to resume from.
        if (fs::exists(data.Path()))
            for (const fs::directory_entry& entry : fs::directory_iterator(data.Path()))
                fs::remove_all(entry.path());
        const std::string content = CopyOfSample([this](const fs::path& resources) {
            const fs::path chapters = resources / "GameProduceFiles/Configs/ChapterList.json";
            Json list = Json::parse(std::ifstream(chapters));
            for (Json& chapter : list["chapters"])
                chapter["isLocked"] = false;
            std::ofstream(chapters) << list.dump(2);
            const fs::path settings = resources.parent_path() / "settings.json";
            Json scene = Json::parse(std::ifstream(settings));
            scene["AIDialogService"] = {{"apiBaseUrl", standIn.BaseUrl()}, {"timeoutSeconds", 4}};
            std::ofstream(settings) << scene.dump(2);
        });
        auto game = Launch(content, size);
        UntilSelection(*game);
        Tap(*game, "黄伞");
        UntilNode(*game, "c2_meet");
        UntilText(*game, "对阿遥说点什么……", 12);
        return game;
    }

    static void Say(DriveProcess& game, const std::string& line) {
        Tap(game, "对阿遥说点什么……");
        UntilText(game, "确认", 2);
        Do(game, {{"do", "type"}, {"text", line}});
        Tap(game, "确认");
    }

    /// The screen, kept for a person to look at when pictures are asked for; also checks that it was written.
    void Keep(DriveProcess& game, const std::string& name) {
        const fs::path path = data / (name + ".png");
        Do(game, {{"do", "shot"}, {"path", path.string()}});
        std::ifstream file(path, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        const std::optional<Engine::PixelBuffer> picture =
            Engine::DecodeImage(std::as_bytes(std::span(bytes.data(), bytes.size())));
        ASSERT_TRUE(picture) << path;
        KeepPicture(*picture, name);
    }

    /// Every button of `state` whose name begins with the prefix has its centre on the screen.
    static void ExpectOnScreen(const Json& state, const std::string& buttonPrefix) {
        for (const Json& button : state["buttons"])
            if (button["name"].get<std::string>().starts_with(buttonPrefix)) {
                const double x = button["at"][0];
                const double y = button["at"][1];
                EXPECT_TRUE(x > 0 && x < 1 && y > 0 && y < 1) << button;
            }
    }

    /// The first of the choices stands under the speed bar: its centre is lower than the bar's buttons by more than
    /// the column's step from one choice to the next (a choice and the gap under it).
    static void ExpectUnderTheSpeedBar(const Json& state) {
        const Json first = Button(state, "ChoiceButton_c2_choice_who");
        const Json second = Button(state, "ChoiceButton_c2_choice_believe");
        const Json speed = Button(state, "Speed1x");
        ASSERT_FALSE(first.is_null() || second.is_null() || speed.is_null()) << state["buttons"];
        const double step = second["at"][1].get<double>() - first["at"][1].get<double>();
        EXPECT_GT(first["at"][1].get<double>() - speed["at"][1].get<double>(), step) << state["buttons"];
    }

    StandInAiService standIn;
};

TEST_F(AIChoicePlaythrough, ALineToAyaoThinksThenPlaysHerChosenClipWithHerReplyOnEveryScreen) {
    for (const std::string size : {"1280x720", "1600x720", "960x720", "720x1280"}) {
        SCOPED_TRACE(size);
        auto game = LaunchAtTheMeeting(size);

        // A service that keeps her thinking until the client gives up: the notice, then the toast, and the
        // meeting's three choices are all there to tap again.
        standIn.Script(StandInAiAnswer::Slow);
        Keep(*game, "ai_choices_" + size);
        ExpectUnderTheSpeedBar(State(*game));
        Say(*game, "你好");
        Wait(*game, 0.5);  // The notice has faded in.
        Json state = State(*game);
        EXPECT_TRUE(Shows(state, "NPC思考中..."));
        Keep(*game, "ai_thinking_" + size);
        // The client's 4 s are real seconds, over which the stepped game runs on at its own pace.
        UntilText(*game, "AI暂时开小差了，请稍后再试~", 600);
        Wait(*game, 1);
        state = State(*game);
        EXPECT_FALSE(Shows(state, "NPC思考中..."));
        EXPECT_EQ(state["node"], "c2_meet");
        EXPECT_EQ(Buttons(state, "ChoiceButton_"), 3) << state["buttons"];
        ExpectOnScreen(state, "ChoiceButton_");

        standIn.Script(StandInAiAnswer::Decide);
        standIn.SetReply("你也认识我外婆？她常说起你，说你小时候最怕打雷。");
        Wait(*game, 2);  // The toast goes.
        Say(*game, "你认识我外婆吗？");
        UntilText(*game, "说你小时候最怕打雷", 6);
        state = State(*game);
        EXPECT_EQ(state["node"], "c2_who");
        EXPECT_TRUE(Shows(state, "阿遥"));
        Wait(*game, 2);  // The reply has typed out.
        Keep(*game, "ai_reply_" + size);
        Do(*game, {{"do", "quit"}});
    }
}

}  // namespace
}  // namespace Reelplot::Testing
