/*
 * Reads one stored flag at start and either raises the consent event straight away or wires the
 * buttons and waits for an answer. Agreeing writes the flag, hides the panel and raises the same
 * event, so listeners get one signal for old and new consent alike. The event belongs to
 * PrivacyConsent and is only forwarded here, and the key has to match the one there.
 */
#include "menus/privacy_policy_dialog.h"

#include "ads/privacy_consent.h"
#include "engine/platform/device.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "foundation/storage_manager.h"

namespace Reelplot {

namespace {

constexpr const char* dialogText =
    "欢迎使用我们的游戏！\n\n在开始游戏之前，请仔细阅读并同意我们的隐私政策和用户协议。\n\n"
    "我们非常重视您的隐私和个人信息保护。我们的隐私政策详细说明了我们如何收集、使用和保护您的个人信息。\n\n"
    "用户协议则规定了您使用我们服务时需要遵守的规则和条款。\n\n如果您有任何疑问，请随时联系我们。";

}  // namespace

// Compared as text, since two char pointers would compare addresses. A key changed on one side
// alone stops the build.
static_assert(std::string_view(PrivacyPolicyDialog::AGREED_KEY) == PrivacyConsent::agreedKey);

Event<>& PrivacyPolicyDialog::OnPrivacyAgreed() {
    return PrivacyConsent::Agreed();
}

void PrivacyPolicyDialog::Start() {
    // Only a stored 1 counts as consent; an absent key reads as 0 and brings up the dialog.
    if (StorageManager::GetInt(AGREED_KEY, 0) == 1) {
        HideDialog();
        OnPrivacyAgreed().Raise();
        return;
    }
    ShowDialog();
}

void PrivacyPolicyDialog::ShowDialog() {
    if (GameObject* panel = dialogPanel.Get())
        panel->SetActive(true);
    if (Button* agree = agreeButton.Get())
        agree->onClick.Add(this, &PrivacyPolicyDialog::OnAgreeClicked);
    if (Button* reject = rejectButton.Get())
        reject->onClick.Add(this, &PrivacyPolicyDialog::OnRejectClicked);
    if (Button* policy = privacyPolicyButton.Get())
        policy->onClick.Add(this, [this] { Engine::Device::OpenLink(PRIVACY_POLICY_URL); });
    if (Button* agreement = userAgreementButton.Get())
        agreement->onClick.Add(this, [this] { Engine::Device::OpenLink(USER_AGREEMENT_URL); });
    if (Text* text = contentText.Get())
        text->SetText(dialogText);
}

void PrivacyPolicyDialog::HideDialog() {
    if (GameObject* panel = dialogPanel.Get())
        panel->SetActive(false);
}

void PrivacyPolicyDialog::OnAgreeClicked() {
    // Stored and saved before the event is raised, so a listener that reads the key finds 1.
    StorageManager::SetInt(AGREED_KEY, 1);
    StorageManager::Save();
    HideDialog();
    OnPrivacyAgreed().Raise();
}

void PrivacyPolicyDialog::OnRejectClicked() {
    // Nothing is stored, so the dialog asks again at the next start.
    FrameLoop::RequestQuit();
}

}  // namespace Reelplot
