#pragma once

#include "engine/scene/component.h"
#include "progress/preview_entry.h"

#include <optional>
#include <string>

namespace Reelplot {

/// The chapter and node that a hosting web page names for a preview, and the answers that chapter entry asks of
/// them. This build runs in no page: every refresh leaves both empty, so no chapter is named and no gate is skipped.
class WebPreviewEntryBootstrap {
public:
    /// Empty when the page names none.
    static const std::optional<std::string>& PreviewChapterId();
    static void SetPreviewChapterId(std::optional<std::string> chapterId);
    static const std::optional<std::string>& PreviewNodeId();
    static void SetPreviewNodeId(std::optional<std::string> nodeId);

    static void RefreshFromUrl(const std::string& callerContext);
    static bool HasChapterOverride();
    static bool UsesImplicitHostedPreviewEntryGates();
    static bool ShouldBypassChapterEntryGates(const std::string& chapterId);
    static bool TryGetUrlNodeOverride(const std::string& chapterId, std::optional<std::string>& nodeId);
    static void ApplyEditorPreviewSessionResetFromUrl(const std::string& url);
};

/// Answers chapter entry's preview questions through `WebPreviewEntryBootstrap`; the app places it and connects it.
class WebPreviewEntryService : public Component, public PreviewEntry {
public:
    void RefreshFromUrl(const std::string& callerContext) override;
    bool HasChapterOverride() override;
    std::string PreviewChapterId() override;
    std::string PreviewNodeId() override;
    bool ShouldBypassChapterEntryGates(const std::string& chapterId) override;
    std::optional<std::string> TryGetUrlNodeOverride(const std::string& chapterId) override;
    bool UsesImplicitHostedPreviewEntryGates() override;
    void ApplyEditorPreviewSessionResetFromUrl(const std::string& url) override;
};

}  // namespace Reelplot
