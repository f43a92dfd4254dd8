/*
 * Checks when the announcement window opens by itself and which texts it shows. The configuration
 * manager decides both: the window looks at it about a second after the start and again when a
 * value changes, and SetAnnouncement() writes back to it. One fixture method wires the window by
 * hand, while the last test leaves that to the builder component.
 */
#include "engine/ui/canvas.h"
#include "menus/announcement_window.h"
#include "menus/announcement_window_builder.h"
#include "menus_run.h"

#include <gtest/gtest.h>

namespace Reelplot::Testing {
namespace {

/// The announcement placed in the scene: the component on an active object, its window a child.
class Announcement : public MenusRun {
protected:
    // With no text given, no local file is written, which leaves the announcement keys unset. A
    // given text has to be on disk before Start().
    AnnouncementWindow& Place(std::string_view localConfig = {}) {
        if (!localConfig.empty())
            WriteResource("Config/local_config.json", localConfig);
        Start();
        ConstructionScope scope;
        GameObject& object = GameObject::Create("Announcement", selector);
        AnnouncementWindow& added = object.AddComponent<AnnouncementWindow>();
        GameObject& panel = GameObject::Create("Window", &object);
        added.windowPanel = panel;
        added.titleText = GameObject::Create("Title", &panel).AddComponent<Text>();
        added.contentText = GameObject::Create("Content", &panel).AddComponent<Text>();
        added.closeButton = GameObject::Create("Close", &panel).AddComponent<Button>();
        // The panel starts inactive while the component on its parent stays active, so the window
        // is hidden and can still open itself.
        panel.SetActive(false);
        return added;
    }
};

TEST_F(Announcement, WithoutItsKeysAnEmptyAnnouncementComesASecondAfterStartAndAgainAtAnyChange) {
    AnnouncementWindow& window = Place();
    // The waits close in on the delay from both sides: nothing at 0.9 seconds, open at 1.1.
    run->Seconds(0.9f);
    EXPECT_FALSE(window.IsShown());
    run->Seconds(0.2f);
    ASSERT_TRUE(window.IsShown());
    EXPECT_EQ(window.titleText->GetText(), "公告");
    EXPECT_EQ(window.contentText->GetText(), "暂无公告内容");

    window.closeButton->Press();
    EXPECT_FALSE(window.IsShown());
    // The key has nothing to do with announcements, yet the change makes the window look again and
    // reopen after it was closed.
    ConfigManager::Instance()->SetConfigValue("anything", 1, false);
    EXPECT_TRUE(window.IsShown());

    window.CloseWindow();
    window.SetAnnouncement("停服维护", "今晚十点");
    EXPECT_TRUE(window.IsShown());
    EXPECT_EQ(window.contentText->GetText(), "今晚十点");
    // The text was not just put on the window: it is stored under the key that later checks read.
    EXPECT_EQ(ConfigManager::Instance()->GetConfig().GetString("announcementTitle"), "停服维护");
}

TEST_F(Announcement, TheSwitchAsTheTextFalseKeepsItHiddenAndTheConfiguredTextsAreShown) {
    struct Case {
        std::string_view document;
        bool shown;
        std::string_view content;
    };
    // The first case gives the switch as the text "false" and not as a boolean, and it must still
    // count as off. Its content is not compared, since the window never opens.
    for (const Case& c : {Case{R"({"showAnnouncement": "false", "announcementContent": "x"})", false, ""},
                          Case{R"({"showAnnouncement": true, "announcementContent": "雨停了"})", true, "雨停了"}}) {
        SCOPED_TRACE(c.document);
        AnnouncementWindow& window = Place(c.document);
        run->Seconds(1.2f);
        EXPECT_EQ(window.IsShown(), c.shown);
        if (c.shown) {
            EXPECT_EQ(window.contentText->GetText(), c.content);
        }
    }
}

TEST_F(Announcement, ABuiltWindowGetsItsPartsStartsHiddenAndStillShowsAfterItsCheck) {
    Start();
    GameObject& object = GameObject::Create("Builder", selector);
    AnnouncementWindowBuilder& builder = object.AddComponent<AnnouncementWindowBuilder>();
    // The parts are checked with no time passed, so the builder must have made them while it was
    // being added.
    ASSERT_TRUE(builder.BuiltCanvas());
    EXPECT_EQ(builder.BuiltCanvas()->GetComponent<Engine::Canvas>()->SortOrder(), 100);
    AnnouncementWindow* window = builder.BuiltWindow();
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->windowPanel && window->titleText && window->contentText && window->closeButton);
    EXPECT_EQ(window->windowPanel->Name(), "AnnouncementWindow");
    EXPECT_FALSE(window->IsShown());
    // Just the inner panel is hidden. The window's own object must remain active, or the check
    // after a second would not take place.
    EXPECT_TRUE(window->Object().ActiveInHierarchy());
    run->Seconds(1.2f);
    EXPECT_TRUE(window->IsShown());
    window->closeButton->Press();
    EXPECT_FALSE(window->IsShown());
}

}  // namespace
}  // namespace Reelplot::Testing
