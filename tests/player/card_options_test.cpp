/*
 * Follows cards across the screen from offer to report, then checks the settings and sounds behind
 * them. In the first fixture cards enter through the view's show calls, animate as simulated time
 * passes, and leave as a selection event that is recorded as text. The second writes a settings
 * document, restarts, and asks the manager what it now holds; the restart has to come in between,
 * since the settings are read again after it.
 */
#include "ad_network.h"
#include "card_area.h"
#include "engine/scene/rect_transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "player/cards/card_system_manager.h"
#include "player/view/card_option.h"
#include "player/view/story_player_view.h"
#include "story/variable_fixture.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace Reelplot::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// A screen with only its card area: a scroll view, its content, and a card template with a hint panel and an ad
/// badge, over a store where "affection" and "visited" unlock cards.
class CardOptionsTest : public VariableFixture {
protected:
    CardOptionsTest() {
        store->InitializeVariables(
            {Define("affection", VariableType::Integer, VariablePersistenceType::ChapterConstant, "0"),
             Define("visited", VariableType::Boolean, VariablePersistenceType::ChapterConstant, "false")});
        GameObject& root = GameObject::Create("View");
        root.SetActive(false);
        view = &root.AddComponent<StoryPlayerView>();
        AddCardArea(*view);
        root.SetActive(true);
        view->OnCardSelected.Add(nullptr, [this](NodeRef<CardNode> card, std::string next) {
            // Reads as "a>a_next"; a card without a next node leaves nothing after the sign, as in
            // "ad>".
            selected.push_back(card->nodeId + ">" + next);
        });
        story = std::make_shared<StoryData>();
        story->cardNodes.reserve(16);  // Nodes are held by reference into the document.
    }

    NodeRef<CardNode> Card(const std::string& id, std::vector<VariableCondition> conditions = {},
                           bool showWhenUnavailable = true) {
        CardNode node;
        node.nodeId = id;
        node.nextNodeIds = {id + "_next"};
        node.conditions = std::move(conditions);
        node.showWhenUnavailable = showWhenUnavailable;
        // This stays within the 16 places reserved. A seventeenth card in one test would move the
        // nodes and leave the references handed out earlier dangling.
        story->cardNodes.push_back(node);
        // The lookup below goes by id, so an index built before this card was added has to be
        // dropped first.
        story->InvalidateNodeIndex();
        return FindNodeRef<CardNode>(story, id);
    }

    std::vector<std::string> Cards() const { return CardsOn(*view); }

    CardOption& Option(const std::string& id) const { return CardOn(*view, id); }

    float Alpha(const std::string& id) const { return Option(id).Object().GetComponent<CanvasGroup>()->Alpha(); }

    StoryPlayerView* view = nullptr;
    std::shared_ptr<StoryData> story;
    std::vector<std::string> selected;
};

TEST_F(CardOptionsTest, CardsLandOneByOneShrinkingIntoPlaceAndPassOverAHiddenOne) {
    // "affection" is 0, so "above 5" fails, and with showWhenUnavailable off the card is left out
    // instead of shown locked.
    const NodeRef<CardNode> hidden =
        Card("hidden", {Condition("affection", VariableOperation::GreaterThan, "5")}, false);
    view->ShowMultipleCardNodes({Card("a"), hidden, Card("b")});

    EXPECT_TRUE(view->cardScrollView->Object().ActiveSelf());
    ASSERT_THAT(Cards(), ElementsAre("a"));
    EXPECT_FLOAT_EQ(Option("a").rectTransform->LocalScale().x, 3);
    EXPECT_FLOAT_EQ(Alpha("a"), 0.3f);

    run->Seconds(0.1f);
    EXPECT_THAT(Cards(), ElementsAre("a")) << "the next card waits for the first to land";
    // Now 0.25 s in: "a" has landed and "b" begins. The hidden card takes no turn of its own,
    // which would have put "b" off to about 0.5 s.
    run->Seconds(0.15f);
    EXPECT_THAT(Cards(), ElementsAre("a", "b"));
    EXPECT_FLOAT_EQ(Option("a").rectTransform->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(Alpha("a"), 1);
    run->Seconds(0.3f);
    EXPECT_FLOAT_EQ(Option("b").rectTransform->LocalScale().x, 1);
}

TEST_F(CardOptionsTest, ALockedCardShowsItsConditionsInRedAtHalfOpacityAndCannotBeTaken) {
    view->ShowCardNode(Card("locked", {Condition("affection", VariableOperation::GreaterOrEqual, "10"),
                                       Condition("visited", VariableOperation::Equals, "true")}));
    run->Seconds(0.5f);

    CardOption& option = Option("locked");
    EXPECT_FALSE(option.conditionsMet);
    EXPECT_FLOAT_EQ(Alpha("locked"), 0.5f) << "its appearance ends at the half opacity that marks it";
    EXPECT_TRUE(option.hintContainer->ActiveSelf());
    EXPECT_EQ(option.hintText->GetText(), "需affection≥10\n需visited=true");
    EXPECT_EQ(option.hintText->GetColor(), Color(1, 0, 0, 1));
    EXPECT_FALSE(option.cardButton->Interactable());

    // However the button comes to be tappable again, the locked card never reports.
    view->SetCardInteractable(true);
    EXPECT_FALSE(option.cardButton->Interactable());
    option.cardButton->SetInteractable(true);
    option.cardButton->Press();
    // Longer than the 1.85 s a select animation takes, so a late report would show up too.
    run->Seconds(3);
    EXPECT_THAT(selected, IsEmpty());
    // The test switched the button on above; finding it off shows that the refused press locks it
    // again.
    EXPECT_FALSE(option.cardButton->Interactable());
}

TEST_F(CardOptionsTest, TheHintIsTheCardsOwnMessageWhenItHasOne) {
    NodeRef<CardNode> card = Card("locked", {Condition("affection", VariableOperation::LessThan, "-1")});
    card->unavailableMessage = "<b>先去见她</b>";
    EXPECT_EQ(CardOption::BuildHintText(*card), "<b>先去见她</b>");
    card->unavailableMessage.clear();
    // "visited" is false, so this condition holds, and still it gets its line: the hint lists a
    // card's conditions without regard to which of them fail.
    card->conditions.push_back(Condition("visited", VariableOperation::NotEquals, "true"));
    EXPECT_EQ(CardOption::BuildHintText(*card), "需affection<-1\n需visited≠true");
}

TEST_F(CardOptionsTest, ATappedCardReportsItsFirstNextNodeAfterItsSelectAnimation) {
    view->ShowMultipleCardNodes({Card("a"), Card("b")});
    run->Seconds(0.5f);
    Option("a").cardButton->Press();
    EXPECT_FALSE(Option("b").cardButton->Interactable()) << "one card at a time";

    run->Seconds(1.5f);
    EXPECT_THAT(selected, IsEmpty());
    run->Seconds(0.5f);  // Lift 0.25 s, stay 1 s, fade 0.5 s, then 0.1 s.
    EXPECT_THAT(selected, ElementsAre("a>a_next"));
    EXPECT_FLOAT_EQ(Alpha("a"), 0);
    EXPECT_FLOAT_EQ(Option("a").rectTransform->LocalScale().x, 3);
}

TEST_F(CardOptionsTest, AnAdGatedCardReportsAtOnceAndLeavesEveryCardDisabledLookingAsBefore) {
    PlaceAdNetwork(*run);  // Its ad can be shown, so the card can be tapped.
    NodeRef<CardNode> ad = Card("ad");
    ad->requireAd = true;
    ad->nextNodeIds.clear();
    view->ShowMultipleCardNodes({ad, Card("b")});
    run->Seconds(0.5f);
    EXPECT_TRUE(Option("ad").Object().FindChild("ADIcon")->ActiveSelf());

    // No time passes between this press and its report, unlike the 1.85 s of an ordinary card, so
    // the question about the ad can open on the tap.
    Option("ad").cardButton->Press();
    EXPECT_THAT(selected, ElementsAre("ad>")) << "no next node reads as none";
    for (const std::string id : {"ad", "b"}) {
        const Button& button = *Option(id).cardButton;
        EXPECT_FALSE(button.Interactable());
        // A disabled button is drawn in its disabled colour, so making that equal to the normal
        // one keeps the cards from greying out.
        EXPECT_EQ(button.Colors().disabled, button.Colors().normal);
    }
}

TEST_F(CardOptionsTest, ALoopingOfferAddsNoCardAlreadyShownOrStillToCome) {
    const NodeRef<CardNode> a = Card("a");
    const NodeRef<CardNode> b = Card("b");
    view->ShowMultipleCardNodes({a, b});
    view->ShowMultipleCardNodes({a, b});  // A loop point while "b" is still to come.
    run->Seconds(1);
    // The order is reversed here: an offer matches cards one by one, not as a whole list, and
    // leaves those shown in their places.
    view->ShowMultipleCardNodes({b, a});  // And one after both landed.
    run->Seconds(1);
    EXPECT_THAT(Cards(), ElementsAre("a", "b"));

    view->ClearCardOptions();
    // If the duplicate check still counted the cleared "a", this offer would add nothing and leave
    // the screen empty.
    view->ShowMultipleCardNodes({a});  // In the frame of a clear, the cleared card does not count.
    EXPECT_THAT(Cards(), ElementsAre("a"));
}

TEST_F(CardOptionsTest, ClearingWhileCardsAreStillAppearingLeavesNothingBehind) {
    view->ShowMultipleCardNodes({Card("a"), Card("b"), Card("c")});
    // Two frames in, "a" is still shrinking while "b" and "c" wait their turn, so the clear has to
    // stop the waiting sequence as well as remove what is shown.
    run->Frames(2);
    view->ClearCardOptions();
    EXPECT_FALSE(view->cardScrollView->Object().ActiveSelf());
    run->Seconds(1);
    EXPECT_THAT(Cards(), IsEmpty());

    view->ShowMultipleCardNodes({Card("d")});
    run->Seconds(1);
    EXPECT_THAT(Cards(), ElementsAre("d")) << "the cleared offer's cards never turn up with the next";
}

TEST_F(CardOptionsTest, ShowingOneCardReplacesTheOthersAndAHiddenOneLeavesTheAreaOpenAndEmpty) {
    view->ShowMultipleCardNodes({Card("a"), Card("b")});
    run->Seconds(1);
    view->ShowCardNode(Card("c"));
    EXPECT_THAT(Cards(), ElementsAre("c"));
    // A hidden card still replaces the one before it. The area stays open here, whereas
    // ClearCardOptions closes it.
    view->ShowCardNode(Card("hidden", {Condition("affection", VariableOperation::GreaterThan, "5")}, false));
    EXPECT_THAT(Cards(), IsEmpty());
    EXPECT_TRUE(view->cardScrollView->Object().ActiveSelf());
}

/// The card settings as a build or a saved file gives them, and the sounds they name.
class CardSystemTest : public VariableFixture {};

TEST_F(CardSystemTest, SettingsComeFromTheBuiltInDocumentElseTheSavedFileElseTheDefaults) {
    CardSystemManager* cards = CardSystemManager::Instance();
    ASSERT_NE(cards->Config(), nullptr);
    EXPECT_EQ(cards->Config()->ToJson(), CardSystemConfig{}.ToJson());
    EXPECT_THAT(cards->Config()->cardDecks, IsEmpty());

    WriteResource("CardSystemConfig.json", R"({"cardPopScale": 2.5, "defaultCardSize": {"x": 240, "y": 360},
        "cardDecks": [{"deckId": "d", "radius": 300, "customAppearSound": "Audio/Deal"}]})");
    Restart();
    // Fetched again after the restart rather than kept, as a pointer from before it belongs to the
    // earlier run.
    const CardSystemConfig* config = CardSystemManager::Instance()->Config();
    EXPECT_FLOAT_EQ(config->defaultCardSize.x, 240);
    EXPECT_FLOAT_EQ(config->cardFinalScale, 3) << "missing keys keep their defaults";
    const std::string built = config->ToJson();
    // From here on there is a saved file equal to `built`, which the next two steps rely on: the
    // first reads it and the second must not.
    CardSystemManager::Instance()->SaveConfig();

    // A saved file keeps every field, those nothing reads too; an empty resource counts as none.
    WriteResource("CardSystemConfig.json", "");
    Restart();
    EXPECT_EQ(CardSystemManager::Instance()->Config()->ToJson(), built);

    WriteResource("CardSystemConfig.json", "{\"cardSelectScale\": ");
    Restart();
    EXPECT_EQ(CardSystemManager::Instance()->Config()->ToJson(), CardSystemConfig{}.ToJson())
        << "a broken built-in document wins over the file, with the defaults";
    EXPECT_THAT(engineLog, testing::Contains(testing::HasSubstr("解析卡牌系统配置出错: ")));
}

TEST_F(CardSystemTest, TheAppearSoundIsTheDecksOwnElseTheCommonOne) {
    WriteResource("CardSystemConfig.json", R"({"cardAppearSoundPath": "Audio/Common",
        "cardDecks": [{"deckId": "own", "customAppearSound": "Audio/Own"}, {"deckId": "plain", "customAppearSound": ""}]})");
    Restart();
    CardSystemManager* cards = CardSystemManager::Instance();
    struct Case {
        std::string deckId;
        std::string sound;
    };
    // "plain" names an empty sound, "" asks for no deck and "other" is not in the settings; the
    // three fall back alike.
    for (const Case& c : {Case{"own", "Audio/Own"}, Case{"plain", "Audio/Common"}, Case{"", "Audio/Common"},
                          Case{"other", "Audio/Common"}}) {
        // Emptied per case, as the check below wants exactly one message: one sound tried, with no
        // second attempt at the common one.
        logged.clear();
        cards->PlayCardAppearSound(c.deckId);
        // The sounds are not in the build: the warning names the one that was to play.
        EXPECT_THAT(logged, ElementsAre(testing::HasSubstr("无法加载音效: " + c.sound))) << c.deckId;
    }

    WriteResource("CardSystemConfig.json", "{}");
    Restart();
    logged.clear();
    // With "{}" the deck "own" is gone and the common path is empty, so there is nothing to load
    // and no warning.
    CardSystemManager::Instance()->PlayCardAppearSound("own");
    CardSystemManager::Instance()->PlayCardSelectSound();
    EXPECT_THAT(logged, IsEmpty()) << "no sound named, nothing played and nothing said";
}

TEST_F(CardSystemTest, ACardOfTheNodeDefaultSizeTakesTheConfiguredOne) {
    WriteResource("CardSystemConfig.json", R"({"defaultCardSize": {"x": 240, "y": 360}})");
    Restart();
    auto story = std::make_shared<StoryData>();
    story->cardNodes.resize(2);
    story->cardNodes[0].nodeId = "default";
    story->cardNodes[1].nodeId = "own";
    story->cardNodes[1].cardSize = {200, 301};
    story->InvalidateNodeIndex();
    // The first node keeps the size nodes start with, which counts as none chosen and gives way to
    // 240 by 360. An author who writes that very size therefore gets the configured one too.
    for (const auto& [id, size] : {std::pair{"default", Vector2{240, 360}}, std::pair{"own", Vector2{200, 301}}}) {
        GameObject& card = GameObject::Create(id);
        card.AddComponent<Button>();
        CardOption& option = card.AddComponent<CardOption>();
        option.Initialize(FindNodeRef<CardNode>(story, id));
        EXPECT_EQ(card.Transform().SizeDelta(), size) << id;
    }
}

}  // namespace
}  // namespace Reelplot::Testing
