#pragma once

#include <optional>
#include <string>

namespace Reelplot {

/// What a preview build, driven by a hosting web page, asks of chapter entry: the chapter and node that the page
/// names and whether a chapter may skip its entry gates. The developer tools implement it and the app connects it
/// through `Port<PreviewEntry>`; while it is not connected there is no preview, which is the case in a player's
/// build: no chapter is named, no gate is skipped.
class PreviewEntry {
public:
    virtual ~PreviewEntry() = default;

    /// Reads the page's chapter and node again; `callerContext` says who asks, for the log.
    virtual void RefreshFromUrl(const std::string& callerContext) = 0;
    /// The page names a chapter to enter.
    virtual bool HasChapterOverride() = 0;
    /// Empty when none is named.
    virtual std::string PreviewChapterId() = 0;
    virtual std::string PreviewNodeId() = 0;
    /// The page may enter this chapter without its ad and lock gates.
    virtual bool ShouldBypassChapterEntryGates(const std::string& chapterId) = 0;
    /// The node the page names for this chapter, if any.
    virtual std::optional<std::string> TryGetUrlNodeOverride(const std::string& chapterId) = 0;
    /// The game runs as a hosted preview that may enter every chapter.
    virtual bool UsesImplicitHostedPreviewEntryGates() = 0;
    /// Called with the page's address before the saved game state is read, so that a new preview session can start
    /// from nothing.
    virtual void ApplyEditorPreviewSessionResetFromUrl(const std::string& url) = 0;
};

}  // namespace Reelplot
