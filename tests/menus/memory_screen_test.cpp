/*
 * Checks the memory collection screen together with the manager that unlocks and shows memories.
 * SetUp writes chapters and stories, starts the run, unlocks five memories and only then builds
 * the screen and connects it to its port. The tests open the screen through MemoryManager and read
 * back the list entries, notices and dialog. Time moves only when a test advances the run, so
 * fades and notices are checked at chosen moments.
 */
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "foundation/port.h"
#include "live_figures.h"
#include "menus/memory_button.h"
#include "menus/memory_item_ui.h"
#include "menus/memory_list_view.h"
#include "menus/memory_ui_controller.h"
#include "progress/memory_manager.h"
#include "progress/memory_screen.h"
#include "progress/progress_run.h"
#include "ui/common/common_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Reelplot::Testing {
namespace {

// chapter_1 holds two unlocked memories named B and Rainy Night and one never unlocked; chapter_2 and chapter_10 one
// each; the locked chapter_3 one that is unlocked but not listed.
std::string Memory(const std::string& node, const std::string& id, const std::string& name) {
    // Joins the strings into JSON without escaping them, so the arguments must hold no quotes or
    // backslashes.
    return R"({"nodeId": ")" + node + R"(", "isMemory": true, "memoryId": ")" + id + R"(", "memoryName": ")" + name +
           R"(", "memoryDescription": "说明"})";
}
// Needs at least one node: the start node is followed by a fixed comma, which an empty list would
// leave dangling before the closing bracket.
std::string Story(const std::vector<std::string>& nodes) {
    std::string list;
    for (const std::string& node : nodes)
        list += (list.empty() ? "" : ",") + node;
    return R"({"startNodeId": "s", "videoNodes": [{"nodeId": "s"},)" + list + "]}";
}

// Fixture whose screen is rebuilt for each test. The three pointers are plain references to
// objects of the current run and own nothing, so a test that restarts the run must fetch again
// what it goes on using.
class MemoryScreens : public ProgressRun {
protected:
    void SetUp() override {
        // The place in this list matters as well as the id: chapter_10 stands third, and the tests
        // expect it to be numbered 三. The files are written before Start so that the managers find
        // them when they load.
        WriteChapterList("[" + Chapter("chapter_1", false) + "," + Chapter("chapter_2", false) + "," +
                         Chapter("chapter_10", false) + "," + Chapter("chapter_3") + "]");
        WriteStory("chapter_1", Story({Memory("n1", "m_b", "B"), Memory("n2", "m_rain", "Rainy Night"),
                                       Memory("n3", "m_later", "C")}));
        WriteStory("chapter_2", Story({Memory("n1", "m_two", "二号")}));
        WriteStory("chapter_10", Story({Memory("n1", "m_ten", "")}));
        WriteStory("chapter_3", Story({Memory("n1", "m_hidden", "锁着")}));
        Start();
        memories = MemoryManager::Instance();
        memories->InitializeMemorySystem();
        // Unlocked before the screen is connected, so these five leave no notices behind and the
        // announcement test sees only its own. m_later is left out on purpose for that test.
        for (const char* id : {"m_b", "m_rain", "m_two", "m_ten", "m_hidden"})
            memories->UnlockMemory(id);
        BuildScreen();
    }

    void BuildScreen() {
        ConstructionScope scope;
        GameObject& object = GameObject::Create("MemoryScreen");
        controller = &object.AddComponent<MemoryUIController>();
        GameObject& root = GameObject::Create("Panel", &object);
        root.AddComponent<CanvasGroup>();
        controller->memorySystemRoot = root;
        controller->closeButton = GameObject::Create("Close", &root).AddComponent<Button>();
        controller->titleText = GameObject::Create("Title", &root).AddComponent<Text>();
        controller->emptyStateMessage = GameObject::Create("Empty", &root);
        controller->loadingIndicator = GameObject::Create("Loading", &root);
        GameObject& content = GameObject::Create("Grid", &root);
        list = &root.AddComponent<MemoryListView>();
        list->gridLayout = content.AddComponent<GridLayoutGroup>();
        list->contentContainer = content.Transform();
        // Builds one list entry. EntryLines reads chapterText and nameText through the
        // MemoryItemUI, so both must be set here.
        list->itemTemplate = {"Entry", [](GameObject& entry) {
                                  entry.AddComponent<Button>();
                                  MemoryItemUI& item = entry.AddComponent<MemoryItemUI>();
                                  item.coverImage = GameObject::Create("Cover", &entry).AddComponent<Image>();
                                  item.lockMask = GameObject::Create("Mask", &entry).AddComponent<Image>();
                                  item.lockIcon = GameObject::Create("Lock", &entry).AddComponent<Image>();
                                  item.chapterText = GameObject::Create("Chapter", &entry).AddComponent<Text>();
                                  item.nameText = GameObject::Create("Name", &entry).AddComponent<Text>();
                              }};
        list->dialogTemplate = {"Dialog", [](GameObject& dialog) {
                                    CommonDialog& common = dialog.AddComponent<CommonDialog>();
                                    GameObject& title = GameObject::Create("T", &dialog);
                                    common.titleBar = title;
                                    common.titleText = title.AddComponent<Text>();
                                    GameObject& message = GameObject::Create("M", &dialog);
                                    common.messageBar = message;
                                    common.messageText = message.AddComponent<Text>();
                                    common.confirmButton = GameObject::Create("OK", &dialog).AddComponent<Button>();
                                }};
        GameObject& notices = GameObject::Create("Notices", &object);
        controller->notificationContainer = notices.Transform();
        controller->notificationTemplate = {"Notice", [](GameObject& notice) {
                                                notice.AddComponent<CanvasGroup>();
                                                GameObject::Create("Text", &notice).AddComponent<Text>();
                                            }};
        controller->memoryListView = list;
        // Comes last, when the controller's fields are filled. The tests show the screen through
        // MemoryManager, which is handed no pointer to the controller here, so this is the one
        // link made between them.
        Port<MemoryScreen>::Connect(*controller);
    }

    // One line per entry in display order. An empty name still leaves the separator, so the memory
    // of chapter_10 reads as its chapter followed by " / ".
    std::vector<std::string> EntryLines() const {
        std::vector<std::string> lines;
        for (const Handle<GameObject>& entry : list->MemoryItems()) {
            const MemoryItemUI& item = *entry->GetComponent<MemoryItemUI>();
            lines.push_back(item.chapterText->GetText() + " / " + item.nameText->GetText());
        }
        return lines;
    }
    std::vector<std::string> Notices() const {
        std::vector<std::string> texts;
        // A notice that is already marked for destruction can still be a child of the container,
        // so it is skipped; otherwise a finished notice would be counted as showing.
        GameObject& container = controller->notificationContainer->Object();
        for (int i = 0; i < container.ChildCount(); ++i)
            if (!container.Child(i).IsMarkedForDestruction())
                texts.push_back(container.Child(i).GetComponentInChildren<Text>()->GetText());
        return texts;
    }

    MemoryManager* memories = nullptr;
    MemoryUIController* controller = nullptr;
    MemoryListView* list = nullptr;
};

TEST_F(MemoryScreens, ListsTheUnlockedMemoriesOfOpenChaptersByChapterIdThenName) {
    memories->ShowMemoryUI();
    EXPECT_EQ(controller->titleText->GetText(), "回忆收藏集");
    const std::string first = "第一章 " + ChapterRecord("chapter_1").chapterName;
    const std::string second = "第二章 " + ChapterRecord("chapter_2").chapterName;
    // The numeral comes from the place in the chapter list, the order of entries from the id. So
    // chapter_10 is labelled third yet its entry stands before that of chapter_2.
    const std::string third = "第三章 " + ChapterRecord("chapter_10").chapterName;
    // Chapter ids as text: chapter_10 comes before chapter_2.
    EXPECT_EQ(EntryLines(),
              (std::vector<std::string>{first + " / B", first + " / Rainy Night", third + " / ", second + " / 二号"}));
    // The space in the memory's name becomes an underscore in the object's name.
    EXPECT_EQ(list->MemoryItems()[1]->Name(), "MemoryItem_Rainy_Night_Unlocked");
    EXPECT_FALSE(controller->emptyStateMessage->ActiveSelf());
    EXPECT_FALSE(controller->loadingIndicator->ActiveSelf());
}

TEST_F(MemoryScreens, AChapterNamedWithItsNumberShowsTheNumberOnce) {
    // This name already starts with the 第一章 that would be put before it, so nothing is added. The
    // next one starts with 第二集, which does not match 第二章, and so gets the prefix too.
    ChapterRecord("chapter_1").chapterName = "第一章 雨巷来信";
    ChapterRecord("chapter_2").chapterName = "第二集 二号";  // another numbering keeps the chapter's own
    memories->ShowMemoryUI();
    const std::vector<std::string> lines = EntryLines();
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_EQ(lines[0], "第一章 雨巷来信 / B");
    EXPECT_EQ(lines[3], "第二章 第二集 二号 / 二号");
}

TEST_F(MemoryScreens, WithEveryChapterLockedThePanelShowsItsEmptyNote) {
    // The memories themselves stay unlocked; locking their chapters is enough to keep them off the
    // list.
    for (ChapterData& chapter : chapters->GetAllChapters())
        chapter.isLocked = true;
    memories->ShowMemoryUI();
    EXPECT_TRUE(list->MemoryItems().empty());
    EXPECT_TRUE(controller->emptyStateMessage->ActiveSelf());
}

TEST_F(MemoryScreens, ChapterNumbersReadInChineseNumerals) {
    struct Case {
        int number;
        const char* text;
    };
    // The cases sit at the edges of the rule: 10 to 19 have no 一 before 十, whole tens have no
    // digit after it, and from 100 the number is written in plain digits.
    const Case cases[] = {{1, "一"},    {10, "十"},     {11, "十一"},   {19, "十九"},
                          {20, "二十"}, {21, "二十一"}, {99, "九十九"}, {100, "100"}};
    for (const Case& c : cases)
        EXPECT_EQ(MemoryListView::ConvertToChineseNumber(c.number), c.text) << c.number;
    // Four ways to a number: a listed chapter by its place, an unlisted one by the digits in its
    // id, an id without digits as 一, and an empty id as a question mark.
    EXPECT_EQ(MemoryListView::GetChapterNumber("chapter_10"), "三") << "its place in the list";
    EXPECT_EQ(MemoryListView::GetChapterNumber("chapter_7"), "七") << "outside the list, by its id";
    EXPECT_EQ(MemoryListView::GetChapterNumber("prologue"), "一");
    EXPECT_EQ(MemoryListView::GetChapterNumber(""), "?");
}

TEST_F(MemoryScreens, AnUnlockIsAnnouncedByTheMemorysNameOrElseItsId) {
    memories->UnlockMemory("m_later");
    EXPECT_EQ(Notices(), std::vector<std::string>{"已解锁新回忆：C"});
    memories->UnlockMemory("m_ten");  // already unlocked: no notice
    // No story holds this id, so there is no name to show and the notice falls back to the id. No
    // time passes between the unlocks, so the first notice is still up.
    memories->UnlockMemory("m_unknown");
    EXPECT_EQ(Notices(), (std::vector<std::string>{"已解锁新回忆：C", "已解锁新回忆：m_unknown"}));
    run->Seconds(4.2f);
    EXPECT_TRUE(Notices().empty()) << "faded in, held and faded out";
}

TEST_F(MemoryScreens, ClosingFadesThePanelOutAndSwitchesTheScreenOff) {
    memories->ShowMemoryUI();
    run->Seconds(0.5f);
    EXPECT_FLOAT_EQ(controller->memorySystemRoot->GetComponent<CanvasGroup>()->Alpha(), 1);
    controller->closeButton->Press();
    run->Seconds(0.25f);
    EXPECT_FALSE(controller->memorySystemRoot->ActiveSelf());
    EXPECT_FLOAT_EQ(controller->memorySystemRoot->GetComponent<CanvasGroup>()->Alpha(), 0);
    EXPECT_FALSE(controller->Object().ActiveSelf());
    // The controller's own object is inactive by now, so showing the screen has to work from a
    // switched-off state.
    memories->ShowMemoryUI();
    EXPECT_TRUE(controller->memorySystemRoot->ActiveSelf());
}

TEST_F(MemoryScreens, OpeningAndClosingFiftyTimesLeavesNothingBehind) {
    const auto cycle = [&] {
        memories->ShowMemoryUI();
        // Both waits let the fades end before the next step. The closing test sees the panel off
        // within 0.25 s, so 0.3 s is enough for the figures to be taken with the screen closed.
        run->Seconds(0.4f);
        memories->HideMemoryUI();
        run->Seconds(0.3f);
    };
    cycle();
    // Taken after one full cycle, so that anything created once on first use and then kept does
    // not count as left behind. The loop adds 49 cycles to make fifty.
    const LiveFigures first;
    for (int time = 1; time < 50; ++time)
        cycle();
    EXPECT_EQ(LiveFigures(), first);
}

TEST_F(MemoryScreens, AnEntryAsksBeforeItsMemoryReplays) {
    memories->ShowMemoryUI();
    std::vector<std::string> chosen;
    list->OnMemorySelected.Add(list, [&](std::string id) { chosen.push_back(id); });
    // The press only records the pending id and opens the dialog. The selection event and the
    // replay follow from the confirmation below.
    list->MemoryItems()[0]->GetComponent<Button>()->Press();
    EXPECT_EQ(list->PendingMemoryId(), "m_b");
    CommonDialog* dialog = FindObjectOfType<CommonDialog>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->titleText->GetText(), "播放回忆");
    EXPECT_EQ(dialog->messageText->GetText(), "是否播放回忆：B？");
    dialog->OnConfirmClick();
    EXPECT_EQ(chosen, std::vector<std::string>{"m_b"});
    EXPECT_TRUE(memories->IsPlayingMemory());
}

TEST_F(MemoryScreens, TheMemoryButtonWaitsForAFirstMemory) {
    // Set before the restart, so that the new run reads a folder without the unlocks made in
    // SetUp.
    dataFolder = "fresh";  // a player who has unlocked nothing
    Restart();
    // The pointer from SetUp belongs to the run before. The controller and list do too, and are
    // not rebuilt here, so this test must not use them.
    memories = MemoryManager::Instance();
    memories->InitializeMemorySystem();
    GameObject& object = GameObject::Create("MemoryButton");
    Button& button = object.AddComponent<Button>();
    object.AddComponent<MemoryButton>();
    run->Frames(1);
    EXPECT_FALSE(button.IsInteractable());
    // No frame runs between the unlock and the check, so the button has to react to the unlock
    // itself and not on a later update.
    memories->UnlockMemory("m_two");
    EXPECT_TRUE(button.IsInteractable());
}

}  // namespace
}  // namespace Reelplot::Testing
