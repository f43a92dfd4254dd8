/*
 * Shows an announcement panel when the configuration asks for it. A delayed check after Start and
 * the configuration event both lead to CheckAndShowAnnouncement, which tests the switch and passes
 * on to ShowAnnouncement for the texts and the panel. SetAnnouncement works in the other
 * direction: it writes the values to the configuration and then updates the panel itself.
 */
#include "menus/announcement_window.h"

#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "foundation/config_manager.h"
#include "foundation/dynamic_config.h"

namespace Reelplot {

namespace {

constexpr float DelayedCheckSeconds = 1;
constexpr std::string_view DefaultTitle = "公告";
constexpr std::string_view DefaultContent = "暂无公告内容";

}  // namespace

void AnnouncementWindow::Start() {
    if (Engine::Button* close = closeButton.Get()) {
        // Removing before adding keeps a single registration even if Start runs more than once;
        // the configuration event below is treated the same way.
        close->onClick.Remove(this, &AnnouncementWindow::CloseWindow);
        close->onClick.Add(this, &AnnouncementWindow::CloseWindow);
    }
    if (ConfigManager* config = ConfigManager::Instance()) {
        config->OnConfigLoaded.Remove(this, &AnnouncementWindow::OnConfigLoaded);
        config->OnConfigLoaded.Add(this, &AnnouncementWindow::OnConfigLoaded);
        subscribed = true;
    }
    StartRoutine(DelayedCheck());
}

void AnnouncementWindow::OnDestroy() {
    if (subscribed)
        if (ConfigManager* config = ConfigManager::Instance())
            config->OnConfigLoaded.Remove(this, &AnnouncementWindow::OnConfigLoaded);
    if (Engine::Button* close = closeButton.Get())
        close->onClick.Remove(this, &AnnouncementWindow::CloseWindow);
}

Routine AnnouncementWindow::DelayedCheck() {
    // Covers a configuration that was loaded before Start subscribed, whose event this window did
    // not receive.
    co_await WaitSeconds(DelayedCheckSeconds);
    const ConfigManager* config = ConfigManager::Instance();
    if (config && config->IsInitialized())
        CheckAndShowAnnouncement();
    else
        Engine::LogWarning("【公告窗口】延迟检查时ConfigManager仍未初始化");
}

void AnnouncementWindow::OnConfigLoaded(const DynamicConfig& /*config*/) {
    CheckAndShowAnnouncement();
}

void AnnouncementWindow::CheckAndShowAnnouncement() {
    ConfigManager* config = ConfigManager::Instance();
    if (!config || !config->IsInitialized()) {
        Engine::LogWarning("【公告窗口】ConfigManager尚未初始化完成");
        return;
    }
    // A missing switch counts as on, so the window stays closed only when the configuration turns
    // it off.
    if (config->GetConfig().GetBool(showAnnouncementKey, true))
        ShowAnnouncement();
}

// Tests neither the switch nor whether the configuration is initialized, so a direct call opens
// the window regardless. The default texts serve both when there is no manager and when a key is
// absent.
void AnnouncementWindow::ShowAnnouncement() {
    ConfigManager* config = ConfigManager::Instance();
    std::string title(DefaultTitle);
    std::string content(DefaultContent);
    if (config) {
        const DynamicConfig& values = config->GetConfig();
        title = values.GetString(titleConfigKey, DefaultTitle);
        content = values.GetString(contentConfigKey, DefaultContent);
    }
    if (Engine::Text* text = titleText.Get())
        text->SetText(title);
    else
        Engine::LogError("【公告窗口】标题文本组件为空");
    if (Engine::Text* text = contentText.Get())
        text->SetText(content);
    else
        Engine::LogError("【公告窗口】内容文本组件为空");
    // Each part is checked on its own: a missing label is logged, but the panel still opens.
    if (GameObject* panel = windowPanel.Get())
        panel->SetActive(true);
    else
        Engine::LogError("【公告窗口】窗口面板为空");
}

void AnnouncementWindow::CloseWindow() {
    if (GameObject* panel = windowPanel.Get())
        panel->SetActive(false);
}

void AnnouncementWindow::SetAnnouncement(const std::string& title, const std::string& content) {
    if (ConfigManager* config = ConfigManager::Instance()) {
        config->SetConfigValue(titleConfigKey, title, true);
        config->SetConfigValue(contentConfigKey, content, true);
        // The switch is stored after the texts, so that if it was off, a check run between these
        // writes does not open the window with the old words.
        config->SetConfigValue(showAnnouncementKey, true, true);
    }
    // Written directly, so the announcement appears even without a configuration manager.
    if (Engine::Text* text = titleText.Get())
        text->SetText(title);
    if (Engine::Text* text = contentText.Get())
        text->SetText(content);
    if (GameObject* panel = windowPanel.Get())
        panel->SetActive(true);
}

bool AnnouncementWindow::IsShown() const {
    const GameObject* panel = windowPanel.Get();
    // False as well when the panel itself is active but one of its parents is not.
    return panel && panel->ActiveInHierarchy();
}

}  // namespace Reelplot
