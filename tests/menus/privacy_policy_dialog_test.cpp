/*
 * Drives the privacy dialog through first start, agreement, refusal and its two links, on an
 * engine run that can be restarted over the same data folder. Each start subscribes to the consent
 * announcement before the dialog is placed, since a stored agreement is announced during the
 * dialog's first frame. The tests then press the dialog's own buttons and compare the panel, the
 * announcement count and the stored value. A restart keeps the folder and replaces the run, so
 * whatever survives it must have been stored.
 */
#include "ads/privacy_consent.h"
#include "engine/base/launch_options.h"
#include "engine/platform/device.h"
#include "engine/platform/engine_services.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/storage_manager.h"
#include "menus/privacy_policy_dialog.h"
#include "support/engine_run.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace Reelplot::Testing {

namespace {

class PrivacyPolicyDialogTest : public ::testing::Test {
protected:
    PrivacyPolicyDialogTest() { StartRun(); }

    /// Ends the current run and starts another on the same data, as a player reopening the game.
    void StartRun() {
        // The old run is ended before the new one is built, so that the two do not overlap on one
        // data folder.
        run.reset();
        run = std::make_unique<EngineRun>(LaunchOptions{.dataFolder = folder / "data"});
        StartEngineServices();
        // Counted per run, so the 1 expected after a restart belongs to the new start and is not
        // left over from the old one.
        announced = 0;
        PrivacyConsent::Agreed().Add(nullptr, [this] { ++announced; });
    }

    /// The dialog as the scene places it, after its first frame.
    PrivacyPolicyDialog& PlaceDialog() {
        GameObject& root = GameObject::Create("PrivacyPolicyDialog");
        PrivacyPolicyDialog& placed = root.AddComponent<PrivacyPolicyDialog>();
        GameObject& panel = GameObject::Create("DialogPanel", &root);
        // Hidden from the outset, so a visible panel later proves that the dialog itself opened
        // it.
        panel.SetActive(false);
        placed.dialogPanel = panel;
        placed.contentText = GameObject::Create("Text", &panel).AddComponent<Text>();
        placed.agreeButton = GameObject::Create("Agree", &panel).AddComponent<Button>();
        placed.rejectButton = GameObject::Create("Reject", &panel).AddComponent<Button>();
        placed.privacyPolicyButton = GameObject::Create("Policy", &panel).AddComponent<Button>();
        placed.userAgreementButton = GameObject::Create("Agreement", &panel).AddComponent<Button>();
        placed.PRIVACY_POLICY_URL = "https://example.com/privacy";
        placed.USER_AGREEMENT_URL = "https://example.com/agreement";
        dialog = &placed;
        // The dialog decides whether to ask during this frame, after all its fields are set.
        // Placing it without the frame would leave that decision open.
        run->Frames(1);
        return placed;
    }

    bool Shown() const { return dialog->dialogPanel->ActiveSelf(); }

    // Declared before the run, so it is destroyed after it: members go in reverse order, and the
    // run may use the folder until its end.
    TempFolder folder;
    std::unique_ptr<EngineRun> run;
    PrivacyPolicyDialog* dialog = nullptr;
    int announced = 0;
};

}  // namespace

TEST_F(PrivacyPolicyDialogTest, AFirstStartAsksAndAgreeingIsStoredAndAnnouncedOnce) {
    PlaceDialog();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(announced, 0);
    EXPECT_NE(dialog->contentText->GetText().find("请仔细阅读并同意我们的隐私政策和用户协议"), std::string::npos);

    dialog->agreeButton->Press();
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(StorageManager::GetInt(PrivacyPolicyDialog::AGREED_KEY), 1);

    // Stored for good: the next start asks nothing and announces at once.
    StartRun();
    PlaceDialog();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(announced, 1);
}

TEST_F(PrivacyPolicyDialogTest, OnlyAStoredOneCountsAsAgreed) {
    // Any non-zero value might pass for true, so 2 is stored to show that the comparison is with
    // exactly 1.
    StorageManager::SetInt(PrivacyPolicyDialog::AGREED_KEY, 2);
    PlaceDialog();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(announced, 0);
}

TEST_F(PrivacyPolicyDialogTest, RejectingQuitsAndStoresNothing) {
    PlaceDialog();
    dialog->rejectButton->Press();
    EXPECT_TRUE(FrameLoop::QuitRequested());
    // The check is for a missing key and not for a 0, so a refusal leaves the data as on a first
    // start and the next start asks again.
    EXPECT_FALSE(StorageManager::HasKey(PrivacyPolicyDialog::AGREED_KEY));
    EXPECT_EQ(announced, 0);
}

TEST_F(PrivacyPolicyDialogTest, TheLinksOpenTheTwoDocuments) {
    PlaceDialog();
    dialog->privacyPolicyButton->Press();
    // Checked after each press, because just the last opened link is kept and the second press
    // replaces the first.
    EXPECT_EQ(Device::LastOpenedLink(), "https://example.com/privacy");
    dialog->userAgreementButton->Press();
    EXPECT_EQ(Device::LastOpenedLink(), "https://example.com/agreement");
}

}  // namespace Reelplot::Testing
