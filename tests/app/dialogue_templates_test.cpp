/*
 * Builds the in-play story screen from its templates on a headless window and checks what a player
 * would see and could tap. The fixture starts the engine services, opens the window and puts the
 * story view, its video controls and the tips on one canvas. A test then adds a dialogue box, text
 * input or notice, runs frames until it has settled, and reads texts, areas and tap targets back
 * through UiQuery. One test goes through the story view's own show and hide calls instead, and a
 * parameterized suite repeats the layout checks at four screen shapes.
 */
#include "app/scenes/story_ads_placement.h"
#include "app/templates/danmaku_templates.h"
#include "app/templates/dialog_popup_template.h"
#include "app/templates/notification_popup_template.h"
#include "app/templates/round_button_parts.h"
#include "app/templates/story_player_templates.h"
#include "app/templates/text_input_dialog_template.h"
#include "app/templates/tip_view_template.h"
#include "app/templates/video_controls_templates.h"
#include "app/theme.h"
#include "app/widgets/widgets.h"
#include "engine/base/launch_options.h"
#include "engine/media/media_services.h"
#include "engine/platform/engine_services.h"
#include "engine/render/window.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_screen.h"
#include "player/view/dialog_popup.h"
#include "player/view/notification_popup.h"
#include "player/view/simple_text_input_dialog.h"
#include "player/view/story_player_view.h"
#include "player/view/tip_view.h"
#include "playing_clip.h"
#include "support/engine_run.h"
#include "support/temp_folder.h"
#include "support/test_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>

namespace Reelplot::Testing {
namespace {

/// The in-play screen built by its templates on a headless screen, 1280 x 720 unless given, with the video
/// controls and the tips over it.
class DialogueTemplatesTest : public ::testing::Test {
protected:
    // The size goes both to the window, which the screenshots come from, and to SetScreenSize,
    // which the layout follows; the two must agree or the pictures and the measured areas part
    // ways. Plain tests use the defaults, while the shapes suite passes its parameter.
    explicit DialogueTemplatesTest(int width = 1280, int height = 720) {
        StartEngineServices();
        window =
            std::make_unique<Window>(WindowSettings{.title = "", .width = width, .height = height, .headless = true});
        SetScreenSize(width, height);
        canvas = &Widgets::MakeCanvas("StoryPlayerCanvas", 0);
        view = &BuildStoryPlayerView(*canvas);
        controls = PlaceVideoControls(view->Object());
        view->tipView = &BuildTipView(view->Object());
    }

    // Matches one visible text as a whole, not a part of it, so an expected string must be
    // complete and free of markup tags.
    static bool Shows(const std::string& text) {
        const std::vector<std::string> texts = UiQuery::VisibleTexts();
        return std::ranges::find(texts, text) != texts.end();
    }

    // Only the part left after clipping, in screen units; what hangs off the screen is not in it,
    // which is why the shapes suite has `Bounds` as well.
    static Rect Area(const GameObject& object) { return UiQuery::VisibleArea(object); }
    /// Its height in canvas units, as tap targets are given, to a hundredth.
    float Height(const GameObject& object) const {
        // Dividing by the scale factor turns screen points into canvas units. The rounding keeps
        // float noise from failing a limit: 87.998 becomes 8799.8, then 8800, then 88, and so
        // meets a minimum of 88.
        return std::round(100 * Area(object).height / canvas->GetComponent<Canvas>()->ScaleFactor()) / 100;
    }

    // Declared first because `run` takes its data folder from it. Destruction goes the other way
    // round: the window, then the engine run, then the folder they worked in.
    TempFolder folder;
    EngineRun run{LaunchOptions{.assetsFolder = REELPLOT_ASSETS_FOLDER, .dataFolder = folder / "data"}};
    std::unique_ptr<Window> window;
    GameObject* canvas = nullptr;
    StoryPlayerView* view = nullptr;
    PlacedVideoControls controls;
};

TEST_F(DialogueTemplatesTest, TheDialogueBoxTypesOverThePictureAndLetsTapsThrough) {
    ASSERT_TRUE(view->dialogPopupParent);
    const Vector2 videoParent = view->videoDisplay->Object().Parent()->Transform().Rect().Size();
    EXPECT_EQ(view->imageDisplay->Object().Parent()->Transform().Rect().Size(), videoParent);
    EXPECT_EQ(view->dialogPopupParent->Object().Parent()->Transform().Rect().Size(), videoParent)
        << "the container takes the picture's layout in a parent of the same size";

    // The container copies layout values, which give the same rectangle only in parents of the
    // same size; the checks above make sure of that first.
    view->AlignDialogContainerToActiveDisplay();
    DialogPopup* box =
        Instantiate(DialogPopupTemplate(), &view->dialogPopupParent->Object()).GetComponent<DialogPopup>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Object().GetComponentInChildren<Button>(true), nullptr) << "no button to swallow taps";
    box->ResetState();
    // The line has two kinds of angle brackets: the leading name is split off and shown as the
    // speaker in full-width brackets, while the colour tag only styles a word. Neither may be left
    // in the visible text.
    box->Show("<李雷>雨停了，<color=#ff5050>灯塔</color>还亮着", "", "");
    // The text types itself out over many frames. The limit of 600 keeps a box that never
    // completes from hanging the test; the text checks below then decide.
    for (int frame = 0; frame < 600 && !box->IsInState(DialogPopup::DialogState::FinalComplete); ++frame)
        run.Frames(1);
    run.Frames(2);
    EXPECT_TRUE(Shows("（李雷）"));
    EXPECT_TRUE(Shows("雨停了，灯塔还亮着")) << "no tag shows";

    const Rect panel = Area(box->dialogPanel->Object());
    const Rect picture = Area(view->videoDisplay->Object());
    EXPECT_GT(panel.width, 0);
    EXPECT_GE(panel.YMin(), picture.YMin());
    EXPECT_LE(panel.YMax(), picture.YMax());
    // Screen y grows upwards, so a smaller centre means lower on the picture.
    EXPECT_LT(panel.Center().y, picture.Center().y) << "low over the picture";
    EXPECT_FALSE(panel.Overlaps(Area(view->subtitleContainer->Object()))) << "clear of the subtitle band";
    // Hitting nothing is as good as hitting something behind the box; only the box itself or a
    // child of it would swallow the tap.
    GameObject* hit = UiQuery::HitTest(panel.Center());
    EXPECT_TRUE(!hit || !hit->IsChildOf(box->Object())) << "a tap on the box goes through it";
    // The screenshot is taken from what was last rendered, so the screen is drawn once more with
    // the finished box.
    ASSERT_TRUE(UiScreen::RenderScreen());
    KeepPicture(window->Screenshot(), "dialogue_box");
}

TEST_F(DialogueTemplatesTest, TheTipButtonAndItsGuideStandClearOfTheSpeedBar) {
    ASSERT_TRUE(view->tipView);
    run.Frames(1);
    // Reads the button's own active flag, not its visibility, so a hidden parent could not make
    // this pass.
    EXPECT_FALSE(view->tipView->tipButton->Object().ActiveSelf()) << "hidden until a tip is due";
    // On this fresh data folder the call brings up the guide along with the button, and both are
    // measured below.
    view->tipView->ShowTipButton();
    run.Frames(2);
    const Rect button = Area(view->tipView->tipButton->Object());
    const Rect guide = Area(*view->tipView->tutorialGuide);
    EXPECT_GE(Height(view->tipView->tipButton->Object()), 88);
    EXPECT_GT(guide.width, 0) << "the first-time guide";
    EXPECT_FALSE(button.Overlaps(guide));
    // The lookup finds visible objects only, so the assertion also proves that the speed bar is
    // up; an overlap check against a hidden one would mean little.
    const GameObject* speeds = UiQuery::FindVisibleByName("VideoSpeedSelector");
    ASSERT_TRUE(speeds);
    EXPECT_FALSE(button.Overlaps(Area(*speeds)));
    EXPECT_FALSE(guide.Overlaps(Area(*speeds)));
    EXPECT_TRUE(Shows("提示"));
    ASSERT_TRUE(UiScreen::RenderScreen());
    KeepPicture(window->Screenshot(), "tip_button_and_guide");

    view->tipView->ShowTipDialog("先去灯塔，再回码头");
    run.Frames(2);
    EXPECT_TRUE(Shows("先去灯塔，再回码头"));
    EXPECT_GE(Height(view->tipView->tipDialogCloseButton->Object()), 88);
    // The speed bar's centre is a spot where a tap would otherwise reach a control. Unlike the
    // dialogue box, the tip dialog must catch it, either by its root or by one of its children.
    GameObject* hit = UiQuery::HitTest(Area(*speeds).Center());
    EXPECT_TRUE(hit && (hit == view->tipView->tipDialog.Get() || hit->IsChildOf(*view->tipView->tipDialog)))
        << "the dialog takes the taps around it";
}

TEST_F(DialogueTemplatesTest, TheTextInputOpensFromItsTemplateWithItsAvatar) {
    SimpleTextInputDialog* dialog = SimpleTextInputDialog::Show(
        "", "", "", [](std::string) {}, [] {}, TextInputDialogTemplate(), canvas, "");
    ASSERT_TRUE(dialog);
    run.Frames(2);
    EXPECT_TRUE(Shows("你想说些什么？"));
    EXPECT_TRUE(Shows("输入你想说的话..."));
    EXPECT_TRUE(Shows("请输入内容后再确认"));
    // Nothing has been typed yet, so confirming must be impossible, in line with the hint that
    // asks for input first.
    EXPECT_FALSE(dialog->confirmButton->IsInteractable());
    EXPECT_TRUE(dialog->npcAvatarImage->GetSprite()) << "the default avatar";
    for (const Button* button : {dialog->confirmButton.Get(), dialog->cancelButton.Get()})
        EXPECT_GE(Height(button->Object()), 88);
    ASSERT_TRUE(UiScreen::RenderScreen());
    KeepPicture(window->Screenshot(), "text_input_dialog");
}

TEST_F(DialogueTemplatesTest, ANoticeShowsAtTheTopWithItsIcon) {
    NotificationPopup& popup = BuildNotificationPopup(*canvas);
    run.Frames(1);
    // The popup's object is active though no notice has been raised yet.
    EXPECT_TRUE(popup.Object().ActiveInHierarchy());
    EXPECT_TRUE(popup.loadingSprite && popup.checkmarkSprite && popup.memoryUnlockSprite);
    // Calls the handler directly, without a checkpoint being loaded; the time after it lets the
    // notice come in before its panel is measured.
    popup.HandleCheckpointLoaded("n1");
    run.Seconds(0.7f);
    EXPECT_TRUE(Shows("检查点已加载"));
    const Rect panel = Area(*popup.popupPanel);
    // With y upwards, 720 * 0.7 = 504, so the panel's centre must lie in the top 30 percent of the
    // screen.
    EXPECT_GT(panel.Center().y, 720 * 0.7f);
    const GameObject* speeds = UiQuery::FindVisibleByName("VideoSpeedSelector");
    ASSERT_TRUE(speeds);
    EXPECT_FALSE(panel.Overlaps(Area(*speeds)));
    ASSERT_TRUE(UiScreen::RenderScreen());
    KeepPicture(window->Screenshot(), "checkpoint_notice");
}

// ---- Through the screen ----

TEST_F(DialogueTemplatesTest, TheScreenShowsItsDialogueThinkingNoticeAndTextInputFromTheseTemplates) {
    // Hands the view the templates, parent and popup it works with, before the first frame runs
    // and before any of its show calls.
    view->dialogPopupPrefab = DialogPopupTemplate();
    view->aiInputDialogPrefab = TextInputDialogTemplate();
    view->aiInputDialogParent = &view->Object().Transform();
    view->aiThinkingPopupInScene = &BuildNotificationPopup(Widgets::MakeCanvas("NotificationCanvas", 800));
    run.Frames(1);

    // The speaker that shows comes from the line's own prefix, while 旁白 goes in as the last
    // argument. Since texts are matched whole, 你好 is found only if the part before the ； stands by
    // itself, without 再见.
    view->ShowDialogPopup("<李雷>你<color=#ff5050>好</color>；再见", "", {}, {}, {}, "旁白");
    ASSERT_TRUE(view->currentDialogPopup);
    run.Seconds(1);
    EXPECT_TRUE(Shows("（李雷）"));
    EXPECT_TRUE(Shows("你好"));
    // Taken before hiding, because the handle turns false once its object is destroyed, which a
    // plain pointer could not tell.
    Handle<GameObject> box = &view->currentDialogPopup->Object();
    view->HideDialogPopup();
    run.Seconds(0.5f);
    EXPECT_FALSE(box) << "hidden and destroyed";

    view->ShowAIThinkingPopup("");
    run.Seconds(0.5f);
    EXPECT_TRUE(Shows("NPC思考中..."));
    view->HideAIThinkingPopup();
    run.Seconds(0.5f);
    EXPECT_FALSE(Shows("NPC思考中..."));

    // Captured by reference in the callback below, so it has to outlive the dialog's use of it.
    std::vector<std::string> said;
    Handle<SimpleTextInputDialog> input = view->ShowAIInputDialog(
        "", "", "", [&said](std::string text) { said.push_back(std::move(text)); }, [] {}, "");
    ASSERT_TRUE(input);
    run.Frames(2);
    EXPECT_TRUE(Shows("你想说些什么？"));
    input->inputField->SetText(" 我在灯塔等你 ");
    input->confirmButton->Press();
    // Comparing the whole list checks two things at once: the spaces around the typed text are
    // trimmed, and one press reports it exactly once.
    EXPECT_EQ(said, std::vector<std::string>{"我在灯塔等你"});
}

/// The same screen at 16:9, 20:9, 4:3 and portrait.
class DialogueScreenShapesTest : public DialogueTemplatesTest,
                                 public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The parameter is already set when the fixture is constructed, so the base can open its
    // window at the tested size.
    DialogueScreenShapesTest() : DialogueTemplatesTest(GetParam().first, GetParam().second) {}

    // Allows half a point on each side for rounding: against an edge at 0, a left side at -0.4
    // still counts as inside and one at -0.6 does not.
    static bool Inside(const Rect& inner, const Rect& outer) {
        return inner.XMin() >= outer.XMin() - 0.5f && inner.XMax() <= outer.XMax() + 0.5f &&
               inner.YMin() >= outer.YMin() - 0.5f && inner.YMax() <= outer.YMax() + 0.5f;
    }

    /// Where it lies on the screen, clipped or not.
    static Rect Bounds(const GameObject& object) {
        // Takes the extremes of all four corners, so their order does not matter and a turned
        // object gets the upright box around it. Checking `Inside` with `Area` would prove little,
        // since clipping has already cut off whatever leaves the screen.
        const auto corners = object.Transform().ScreenCorners();
        Vector2 low = corners[0], high = corners[0];
        for (const Vector2 corner : corners) {
            low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
            high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
        }
        return Rect::FromMinMax(low, high);
    }

    /// A 16:9 clip playing, which fits the picture to the screen.
    void PlayClip() {
        // The fixture's constructor leaves the media services out; they have to run before a clip
        // can play.
        StartMediaServices();
        PlayClipOn(*view, run, folder);
        run.Frames(2);
    }

    Rect ScreenArea() const {
        return {0, 0, static_cast<float>(GetParam().first), static_cast<float>(GetParam().second)};
    }
};

TEST_P(DialogueScreenShapesTest, TheDialogueAndTheTextInputStayWholeAndClearOfTheControls) {
    const std::string picture =
        "dialogue_" + std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second);
    // Comes before the container is aligned: the clip fits the picture to the screen, and the
    // container then takes over that fitted layout.
    PlayClip();
    view->AlignDialogContainerToActiveDisplay();
    PlaceRewardedAdButton(view->Object(), controls);
    GameObject* adButton = view->Object().FindChild("AdRewardedButton");
    ASSERT_TRUE(adButton);
    GameObject* skip = view->Object().FindChild("SkipVideoButton");
    ASSERT_TRUE(skip);
    // Switched on so that it takes up visible space; `Area` of a hidden button would leave the
    // overlap check below nothing to test.
    skip->SetActive(true);
    // The bullet-comment bar, open at the bottom left while the line types.
    GameObject& commentBar = *BuildDanmakuControls(view->Object(), 500).inputBar;
    commentBar.SetActive(true);
    // The second argument lists the controls the box must leave free, the third what it must stand
    // above. The expectations below check each of the three objects passed.
    DialogPopup* box =
        Instantiate(DialogPopupTemplate({}, {&adButton->Transform(), &skip->Transform()}, {&commentBar.Transform()}),
                    &view->dialogPopupParent->Object())
            .GetComponent<DialogPopup>();
    box->ResetState();
    box->Show("<旁白>潮水退去以后，码头上只剩下一盏还亮着的灯，和一封没有署名、被雨水打湿的信。", "", "");
    // This line is longer than the one in the plain test, so typing gets up to 900 frames.
    for (int frame = 0; frame < 900 && !box->IsInState(DialogPopup::DialogState::FinalComplete); ++frame)
        run.Frames(1);
    run.Frames(2);
    const Rect panel = Bounds(box->dialogPanel->Object());
    EXPECT_TRUE(Inside(panel, ScreenArea()));
    EXPECT_TRUE(Inside(Bounds(box->speakerText->Object()), panel));
    const Text& line = *box->dialogText;
    EXPECT_TRUE(Inside(Bounds(line.Object()), panel));
    // `Bounds` sees only the text's rectangle, not its glyphs, so an overflowing line would pass
    // the check above. This asks how tall the line needs to be at its laid-out width and compares
    // that with the height it has.
    EXPECT_LE(line.PreferredHeightAt(line.Transform().Rect().width), line.Transform().Rect().height)
        << "the whole line fits";
    const GameObject* speeds = UiQuery::FindVisibleByName("VideoSpeedSelector");
    ASSERT_TRUE(speeds);
    EXPECT_FALSE(panel.Overlaps(Area(*speeds)));
    EXPECT_FALSE(panel.Overlaps(Area(view->subtitleContainer->Object())));
    EXPECT_FALSE(panel.Overlaps(Area(*skip))) << "the skip button stays free";
    EXPECT_FALSE(panel.Overlaps(Bounds(*adButton))) << "and so does the rewarded-ad button";
    EXPECT_FALSE(panel.Overlaps(Bounds(commentBar))) << "the box stands over the open comment bar";
    // The panel is measured in screen points but the minimum is in canvas units: at a scale of
    // 0.5, a panel 350 points wide would just pass.
    const float scale = canvas->GetComponent<Canvas>()->ScaleFactor();
    EXPECT_GE(panel.width / scale, 700) << "and keeps room for its line";
    ASSERT_TRUE(UiScreen::RenderScreen());
    KeepPicture(window->Screenshot(), picture);

    // The first of the round buttons down the right edge, under the speed bar as 商店 stands.
    GameObject& edgeButton =
        TemplateParts::MakeRoundButton(view->Object(), "EdgeButton", "UI/Common/Variables", "商店").object;
    TemplateParts::PlaceAtPlayEdge(edgeButton, Theme::spacingLarge + 104 + Theme::spacing);
    view->tipView->ShowTipButton();
    run.Frames(2);
    const GameObject& tipButton = view->tipView->tipButton->Object();
    EXPECT_FALSE(Area(tipButton).Overlaps(Area(*speeds)));
    EXPECT_FALSE(Area(*view->tipView->tutorialGuide).Overlaps(Area(*speeds)));
    EXPECT_TRUE(Inside(Bounds(*view->tipView->tutorialGuide), ScreenArea()));
    // The label is checked apart from the button because a child can reach beyond its parent's
    // rectangle. The list's type is spelled out since its elements mix const and non-const
    // pointers.
    for (const GameObject* tipPart : std::initializer_list<const GameObject*>{&tipButton, tipButton.FindChild("Label"),
                                                                              view->tipView->tutorialGuide.Get()})
        EXPECT_FALSE(Bounds(*tipPart).Overlaps(Bounds(edgeButton))) << tipPart->Name() << " beside the edge buttons";
    // Clears away the edge button, the tip button and the guide, so the text input is checked and
    // pictured without them.
    edgeButton.SetActive(false);
    view->tipView->HideTipButton();
    view->tipView->HideTutorialGuide();

    SimpleTextInputDialog* input = SimpleTextInputDialog::Show(
        "", "", "", [](std::string) {}, [] {}, TextInputDialogTemplate(), &view->Object(), "");
    ASSERT_TRUE(input);
    run.Frames(2);
    EXPECT_TRUE(Inside(Bounds(*input->Object().FindChild("Window")), ScreenArea()));
    ASSERT_TRUE(UiScreen::RenderScreen());
    KeepPicture(window->Screenshot(), picture + "_input");
}

// Each pair is one run of the test: 1600 / 720 = 2.22 is the 20:9 shape and 960 / 720 = 1.33 the
// 4:3 one.
INSTANTIATE_TEST_SUITE_P(Shapes, DialogueScreenShapesTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1600, 720}, std::pair{960, 720},
                                           std::pair{720, 1280}));

}  // namespace
}  // namespace Reelplot::Testing
