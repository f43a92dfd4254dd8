/*
 * Settles two things for a web preview: whether the developer tools are on, and that the preview
 * panel stays active. The loader reads the export settings once and hands the flag to its callback
 * within the same call. The panel helper checks at several lifecycle moments and in a repeating
 * routine, and acts only while LoadManager reports preview mode.
 */
#include "devtools/preview_panel_keepers.h"

#include "engine/assets/resource_index.h"
#include "engine/base/log.h"
#include "engine/json/json.h"
#include "engine/json/json_record.h"
#include "engine/platform/files.h"
#include "engine/scene/game_object.h"
#include "loading/load_manager.h"

namespace Reelplot {

// ---- PreviewDevtoolsConfigLoader ----

void PreviewDevtoolsConfigLoader::Initialize(std::function<void(bool)> onLoadedCallback) {
    // A later call only swaps the stored callback: the load has already run, so the new one is not
    // called.
    onLoaded = std::move(onLoadedCallback);
    if (started)
        return;
    started = true;
    LoadSettings();
}

void PreviewDevtoolsConfigLoader::ParseEnableDevtools(std::string_view json, bool& enableDevtools) {
    if (json.empty())
        return;
    const Engine::JsonResult<Engine::Json> parsed = Engine::ParseJson(json);
    if (!parsed.Ok() || !parsed.value.is_object())
        return;
    // Read into a fresh record, so that a text that fails halfway leaves the caller's flag
    // untouched.
    PlatformExportSettingsData settings;
    if (Engine::ReadRecord(parsed.value, settings, Engine::JsonReading::Lenient).empty())
        enableDevtools = settings.enableDevtools;
}

// A missing file, an unreadable one and a text that does not parse all end as false, and the
// callback still gets its answer.
void PreviewDevtoolsConfigLoader::LoadSettings() {
    bool enableDevtools = false;
    if (const std::optional<std::string> path = Engine::FindStreamingAsset(SettingsPath))
        if (const std::optional<std::string> text = Engine::Files::ReadText(*path))
            ParseEnableDevtools(*text, enableDevtools);
    if (onLoaded)
        onLoaded(enableDevtools);
}

// ---- PreviewPanelBootstrapperHelper ----

bool PreviewPanelBootstrapperHelper::IsPreviewMode() {
    // Without a LoadManager the answer is no, so the panel is then left alone.
    const LoadManager* loads = LoadManager::Instance();
    return loads && loads->IsWebGLPreviewMode();
}

void PreviewPanelBootstrapperHelper::ReactivateIfHidden(std::string_view moment) {
    if (!IsPreviewMode() || Object().ActiveSelf())
        return;
    Engine::LogWarning("[WebGLPreview] {}: 检测到 PreviewPanel 被禁用，立即重新激活", moment);
    Object().SetActive(true);
}

void PreviewPanelBootstrapperHelper::Awake() {
    ReactivateIfHidden("创建时");
}

void PreviewPanelBootstrapperHelper::OnEnable() {
    ReactivateIfHidden("启用时");
}

void PreviewPanelBootstrapperHelper::Start() {
    StartRoutine(KeepActive(this));
}

void PreviewPanelBootstrapperHelper::Update() {
    ReactivateIfHidden("每帧检查");
}

void PreviewPanelBootstrapperHelper::OnDisable() {
    if (!IsPreviewMode())
        return;
    Engine::LogError("[WebGLPreview] ⚠️⚠️⚠️ PreviewPanel 被禁用！尝试立即重新激活");
    Object().SetActive(true);
}

// Waits half a second before each look, and ends for good once preview mode is off; only Start
// launches it.
Routine PreviewPanelBootstrapperHelper::KeepActive(PreviewPanelBootstrapperHelper* self) {
    for (;;) {
        co_await Engine::WaitSeconds(0.5f);
        if (!IsPreviewMode())
            co_return;
        if (!self->Object().ActiveSelf()) {
            Engine::LogWarning("[WebGLPreview] ⚠️ 检测到 PreviewPanel 被禁用，重新激活");
            self->Object().SetActive(true);
        }
    }
}

}  // namespace Reelplot
