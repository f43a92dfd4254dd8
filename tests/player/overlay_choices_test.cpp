#include "engine/assets/resource_index.h"
#include "engine/input/input.h"
#include "engine/render/image_codec.h"
#include "engine/render/window.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/size_fitters.h"
#include "handler_run.h"
#include "player/handlers/effect_runtime_manager.h"
#include "player/view/auto_width.h"
#include "player/view/overlay_tier_index.h"
#include "support/test_pictures.h"
#include "ui/common/transparent_click_handler.h"

#include <gmock/gmock.h>

#include <optional>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;

/// "s" offers overlays drawn from one picture: a square whose middle third, a vertical band, is opaque.
constexpr std::string_view overlayVariables = R"([{"name": "key", "type": 1, "defaultValue": "0"}])";
constexpr std::string_view overlayStory = R"({"startNodeId": "s",
  "videoNodes": [{"nodeId": "s"}, {"nodeId": "hall"}],
  "choiceNodes": [
    {"nodeId": "door", "isOverlayImageChoice": true, "overlayImagePath": "GameProduceFiles/Overlays/band",
     "overlayWidth": 0.1875, "overlayHeight": 0.33333334, "overlayRotationDeg": 90, "nextNodeIds": ["hall", "sparks"]},
    {"nodeId": "ghost", "isOverlayImageChoice": true, "hideOverlayDisplay": true,
     "overlayImagePath": "GameProduceFiles/Overlays/band", "nextNodeIds": ["hall"]},
    {"nodeId": "adGhost", "isOverlayImageChoice": true, "hideOverlayDisplay": true, "requireAd": true,
     "overlayImagePath": "GameProduceFiles/Overlays/band", "nextNodeIds": ["hall"]},
    {"nodeId": "adShown", "isOverlayImageChoice": true, "requireAd": true,
     "overlayImagePath": "GameProduceFiles/Overlays/band", "nextNodeIds": ["hall"]},
    {"nodeId": "locked", "isOverlayImageChoice": true, "showWhenUnavailable": true,
     "overlayImagePath": "GameProduceFiles/Overlays/band", "nextNodeIds": ["hall"],
     "conditions": [{"variableName": "key", "operation": 0, "value": "1"}]},
    {"nodeId": "deco", "isOverlayImageChoice": true, "isClickable": false,
     "overlayImagePath": "GameProduceFiles/Overlays/band", "nextNodeIds": ["hall"]},
    {"nodeId": "blank", "isOverlayImageChoice": true, "nextNodeIds": ["hall"]},
    {"nodeId": "t2", "isOverlayImageChoice": true, "tierIndex": 2, "overlayCenterX": -0.3, "overlayCenterY": 0.2,
     "overlayWidth": 0.01, "overlayHeight": 0.5},
    {"nodeId": "t0", "isOverlayImageChoice": true, "tierIndex": 0, "overlayRotationDeg": 0.00005},
    {"nodeId": "t1", "isOverlayImageChoice": true, "tierIndex": 1}],
  "effectNodes": [{"nodeId": "sparks", "frameImagePaths": ["GameProduceFiles/Overlays/band"], "lifeTime": 2,
                   "randomLifeTimeMin": 0, "randomLifeTimeMax": 0}]})";

/// The in-play screen on a canvas of 1280 x 720 units that takes taps, with its overlay container over the whole.
class OverlayChoicesTest : public HandlerRun {
protected:
    void SetUp() override {
        const Color clear{0, 0, 0, 0};
        const Color opaque{1, 1, 1, 1};
        ASSERT_TRUE(SavePng(StripesPicture(48, 48, 16, clear, opaque),
                            folder.Write("content/resources/GameProduceFiles/Overlays/band.png", "")));
        StartStory(overlayStory, overlayVariables);
        RescanBuiltInResources();
        window.emplace();
        storyPlayer->currentNodeId = "s";
        view->Object().AddComponent<Canvas>();
        view->Object().AddComponent<GraphicRaycaster>();
        GameObject& overlays = GameObject::Create("OverlayImageContainer", &view->Object());
        overlays.Transform().Stretch();
        overlays.SetActive(false);
        view->overlayImageContainer = &overlays.Transform();
        GameObject& choicesObject = GameObject::Create("ChoicesContainer", &view->Object());
        view->choicesContainer = &choicesObject.Transform();
        view->choiceButtonPrefab = {"ChoiceButton", [](GameObject&) {}};
    }

    void Show(const std::vector<std::string>& ids) {
        std::vector<NodeRef<ChoiceNode>> nodes;
        for (const std::string& id : ids)
            nodes.push_back(Choice(id));
        view->ShowChoices(nodes, "s");
    }

    GameObject& Overlay(const std::string& id) const {
        GameObject* overlay = view->overlayImageContainer->Object().FindChild("OverlayImageChoice_" + id);
        if (!overlay)
            throw std::runtime_error("no overlay " + id);
        return *overlay;
    }

    float Alpha(const std::string& id) const { return Overlay(id).GetComponent<Image>()->GetColor().a; }

    /// A tap at an offset from the screen's centre, in units (the canvas is as large as the screen).
    void Tap(Vector2 offset) {
        const Vector2 at = Vector2{640, 360} + offset;
        InputInjection::PointerMove(at);
        InputInjection::PointerDown(at);
        run->Frames(1);
        InputInjection::PointerUp(at);
        run->Frames(1);
    }

    std::optional<Window> window;
};

// Turned a quarter round, the picture's opaque band lies across: a tap is tested where the picture is drawn, so the
// band's ends and the clear corners take none, and the band itself leads the story on as a button would.
TEST_F(OverlayChoicesTest, ARotatedOverlayIsTakenOnlyOnItsOpaquePartAndLeadsTheStoryOn) {
    Show({"door"});
    RectTransform& rect = Overlay("door").Transform();
    EXPECT_EQ(rect.SizeDelta(), (Vector2{240, 240}));
    EXPECT_EQ(rect.Rotation(), -90) << "clockwise on screen";
    EXPECT_EQ(view->choiceToVideoNodeMap.at("door"), "s");

    for (Vector2 clear : {Vector2{0, 80}, Vector2{0, -80}, Vector2{100, 100}, Vector2{-100, -100}})
        Tap(clear);
    EXPECT_EQ(storyPlayer->currentNodeId, "s");
    Tap({90, 10});
    EXPECT_EQ(storyPlayer->currentNodeId, "hall");

    // Its linked effect started with the choice, just before the next clip's node cleared the old node's effects:
    // it plays on over that clip, until a node change comes after it has begun.
    EffectRuntimeManager* effects = choices->Object().GetComponent<EffectRuntimeManager>();
    ASSERT_TRUE(effects);
    ASSERT_EQ(effects->activeByNodeId["sparks"].size(), 1u);
    const Handle<GameObject> sparks = effects->activeByNodeId["sparks"].front();
    run->Seconds(0.5f);
    EXPECT_TRUE(sparks->ActiveSelf());
    storyPlayer->ProcessNode("s", true, "test");
    EXPECT_FALSE(sparks->ActiveSelf());
}

// An ad-gated overlay shows no ad here, so it takes no tap; one that is meant to be invisible stays so, dimmed or
// not, and the taps fall through to what lies below.
TEST_F(OverlayChoicesTest, AHiddenOverlayStaysInvisibleAndAnAdGatedOneTakesNoTap) {
    Show({"ghost", "adGhost", "adShown"});
    EXPECT_EQ(Alpha("ghost"), 0);
    EXPECT_EQ(Alpha("adGhost"), 0);
    EXPECT_EQ(Alpha("adShown"), 0.5f);
    EXPECT_FALSE(Overlay("adGhost").GetComponent<TransparentClickHandler>()->enableTransparencyCheck);
    EXPECT_TRUE(Overlay("ghost").GetComponent<AspectRatioFitter>()) << "the full area keeps the picture's shape";

    Tap({200, 0});  // Clear in the picture fitted over the screen's height.
    EXPECT_EQ(storyPlayer->currentNodeId, "s");
    Tap({0, 200});  // Through both ad-gated overlays, onto the invisible one's band.
    EXPECT_EQ(storyPlayer->currentNodeId, "hall");
}

TEST_F(OverlayChoicesTest, AnUnavailableDecorativeOrEmptyOverlayIsShownButNeverTaken) {
    Show({"locked", "deco", "blank"});
    EXPECT_EQ(Alpha("blank"), 0.01f) << "no picture: almost invisible";
    EXPECT_FALSE(Overlay("deco").GetComponent<Image>()->RaycastTarget());
    Tap({0, 0});
    EXPECT_EQ(storyPlayer->currentNodeId, "s");

    variables->SetVariable("key", 1);
    view->ClearChoices("test");
    Show({"locked"});  // Cleared and offered again in one frame: a new overlay, taking taps now.
    Tap({0, 0});
    EXPECT_EQ(storyPlayer->currentNodeId, "hall");
}

TEST_F(OverlayChoicesTest, OverlaysArePlacedByTheirGeometryAndLayeredByTier) {
    Show({"t2", "t0", "t1", "t1"});
    GameObject& container = view->overlayImageContainer->Object();
    ASSERT_EQ(container.ChildCount(), 3) << "a choice shown again keeps its one overlay";
    std::vector<std::string> order;
    for (int index = 0; index < container.ChildCount(); ++index)
        order.push_back(container.Child(index).Name());
    EXPECT_THAT(order, ElementsAre("OverlayImageChoice_t0", "OverlayImageChoice_t1", "OverlayImageChoice_t2"));
    EXPECT_EQ(Overlay("t2").GetComponent<OverlayTierIndex>()->TierIndex(), 2);

    const RectTransform& placed = Overlay("t2").Transform();
    EXPECT_EQ(placed.AnchorMin(), (Vector2{0, 0.8f})) << "clamped from the left, counted from the top";
    EXPECT_EQ(placed.SizeDelta(), (Vector2{64, 360})) << "no narrower than 5%";
    EXPECT_FALSE(Overlay("t2").GetComponent<AspectRatioFitter>());
    EXPECT_TRUE(Overlay("t0").GetComponent<AspectRatioFitter>()) << "a rotation within 1e-4 of none is none";

    view->ClearChoices("test");
    EXPECT_TRUE(view->overlayImageChoices.empty());
    EXPECT_FALSE(container.ActiveSelf());
}

TEST_F(OverlayChoicesTest, TheSimulatedMaskIsFoundByNameAndSizedToItsParentsWidth) {
    GameObject& screen = GameObject::Create("Screen");
    screen.Transform().SetSizeDelta({1080, 1920});
    GameObject& mask = GameObject::Create("OverlayImageSimulatedMask", &screen);
    AutoWidth& autoWidth = mask.AddComponent<AutoWidth>();
    view->Object().SetActive(false);
    view->Object().SetActive(true);
    EXPECT_EQ(view->OverlayImageSimulatedMask.Get(), &mask);
    EXPECT_EQ(mask.Transform().SizeDelta(), (Vector2{1080, 1080})) << "no ratio and no sprite: a square";

    autoWidth.aspectRatio = 2;
    autoWidth.RefreshSizeAndCenter();
    EXPECT_EQ(mask.Transform().SizeDelta(), (Vector2{1080, 540}));
    EXPECT_EQ(mask.Transform().AnchorMin(), (Vector2{0.5f, 0.5f}));
}

}  // namespace
}  // namespace Reelplot::Testing
