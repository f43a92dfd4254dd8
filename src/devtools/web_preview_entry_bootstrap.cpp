/*
 * Stores a preview chapter and node for the run and answers the chapter-entry questions with fixed
 * refusals. The static bootstrap class holds the logic, and the service forwards its calls there,
 * turning unset values into empty strings. The setters can fill the stored pair until the next
 * refresh clears it, but the override and bypass answers do not depend on it.
 */
#include "devtools/web_preview_entry_bootstrap.h"

#include "engine/base/run_state.h"
#include "engine/text/letter_case.h"
#include "engine/text/number_format.h"
#include "foundation/log_manager.h"

namespace Reelplot {

namespace {

struct PreviewTarget {
    std::optional<std::string> chapterId;
    std::optional<std::string> nodeId;
};

// The one object behind the getters and setters. The getters return references into it, so a later
// set or refresh changes what a caller still holding such a reference sees.
PreviewTarget& Target() {
    return RunState<PreviewTarget>();
}

}  // namespace

const std::optional<std::string>& WebPreviewEntryBootstrap::PreviewChapterId() {
    return Target().chapterId;
}

void WebPreviewEntryBootstrap::SetPreviewChapterId(std::optional<std::string> chapterId) {
    Target().chapterId = std::move(chapterId);
}

const std::optional<std::string>& WebPreviewEntryBootstrap::PreviewNodeId() {
    return Target().nodeId;
}

void WebPreviewEntryBootstrap::SetPreviewNodeId(std::optional<std::string> nodeId) {
    Target().nodeId = std::move(nodeId);
}

// Also drops values placed through the setters, so a chapter set by hand lasts only until the next
// refresh. The caller context is used for the log line alone.
void WebPreviewEntryBootstrap::RefreshFromUrl(const std::string& callerContext) {
    // This build runs in no web page: there is no address to read the preview chapter and node from.
    Target() = {};
    LogManager::Debug(LogTag::Debug,
                      "[WebPreviewBootstrap] RefreshFromUrl: 当前构建不读取页面地址，PreviewChapterId 与 "
                      "PreviewNodeId 保持为空 caller={}",
                      callerContext.empty() ? std::string("-") : callerContext);
}

// Stays false even after SetPreviewChapterId has stored a chapter.
bool WebPreviewEntryBootstrap::HasChapterOverride() {
    return false;
}

bool WebPreviewEntryBootstrap::UsesImplicitHostedPreviewEntryGates() {
    return false;
}

// Returns false on both paths; the comparison with the stored chapter only feeds the log. With
// "ch01" stored and "CH01" requested, the line shows a chapter match next to a refused bypass.
bool WebPreviewEntryBootstrap::ShouldBypassChapterEntryGates(const std::string& chapterId) {
    if (chapterId.empty()) {
        LogManager::LogDebug("[WebPreviewBootstrap] ShouldBypassChapterEntryGates: chapterId 为空 -> false",
                             LogTag::Debug);
        return false;
    }
    const std::optional<std::string>& urlChapter = PreviewChapterId();
    const bool chapterMatch = urlChapter && Engine::EqualsIgnoreCase(*urlChapter, chapterId);
    const bool bypass = false;
    LogManager::Debug(LogTag::Debug,
                      "[WebPreviewBootstrap] ShouldBypassChapterEntryGates: requestChapter={} urlChapter={} "
                      "chapterMatch={} HasChapterOverride={} -> bypass={}",
                      chapterId, urlChapter.value_or("null"), FormatBool(chapterMatch),
                      FormatBool(HasChapterOverride()), FormatBool(bypass));
    return bypass;
}

bool WebPreviewEntryBootstrap::TryGetUrlNodeOverride(const std::string& chapterId, std::optional<std::string>& nodeId) {
    // Cleared first, so a node that the caller passed in does not survive the false result.
    nodeId.reset();
    LogManager::Debug(LogTag::Debug,
                      "[WebPreviewBootstrap] TryGetUrlNodeOverride: chapterId={} HasChapterOverride={} previewNode={} "
                      "-> false",
                      chapterId, FormatBool(HasChapterOverride()), PreviewNodeId().value_or("null"));
    return false;
}

// Ignores the address and leaves the stored chapter and node as they are.
void WebPreviewEntryBootstrap::ApplyEditorPreviewSessionResetFromUrl(const std::string& /*url*/) {}

// The port.

void WebPreviewEntryService::RefreshFromUrl(const std::string& callerContext) {
    WebPreviewEntryBootstrap::RefreshFromUrl(callerContext);
}

bool WebPreviewEntryService::HasChapterOverride() {
    return WebPreviewEntryBootstrap::HasChapterOverride();
}

std::string WebPreviewEntryService::PreviewChapterId() {
    // An unset chapter and one set to an empty string look the same to callers of the service.
    return WebPreviewEntryBootstrap::PreviewChapterId().value_or("");
}

std::string WebPreviewEntryService::PreviewNodeId() {
    return WebPreviewEntryBootstrap::PreviewNodeId().value_or("");
}

bool WebPreviewEntryService::ShouldBypassChapterEntryGates(const std::string& chapterId) {
    return WebPreviewEntryBootstrap::ShouldBypassChapterEntryGates(chapterId);
}

std::optional<std::string> WebPreviewEntryService::TryGetUrlNodeOverride(const std::string& chapterId) {
    std::optional<std::string> nodeId;
    // Turns the flag and out-parameter pair into one optional; a false flag gives nullopt whatever
    // the out-parameter holds.
    if (!WebPreviewEntryBootstrap::TryGetUrlNodeOverride(chapterId, nodeId))
        return std::nullopt;
    return nodeId;
}

bool WebPreviewEntryService::UsesImplicitHostedPreviewEntryGates() {
    return WebPreviewEntryBootstrap::UsesImplicitHostedPreviewEntryGates();
}

void WebPreviewEntryService::ApplyEditorPreviewSessionResetFromUrl(const std::string& url) {
    WebPreviewEntryBootstrap::ApplyEditorPreviewSessionResetFromUrl(url);
}

}  // namespace Reelplot
