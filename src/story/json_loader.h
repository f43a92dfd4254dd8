#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "story/story_data.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Reelplot {

/// Turns a chapter's story document into a `StoryData`. The text comes from the configuration manager (memory, the
/// copy the server gave earlier, or the built-in copy); every parsed document is kept by the path it was asked for,
/// for the life of the game. An empty `StoryData` stands in for a document whose text cannot be had, so that the
/// game goes on without a story.
///
/// One persistent loader; it is found or made on first use.
class JsonLoader : public Component {
public:
    using ProgressCallback = std::function<void(float)>;
    using CompleteCallback = std::function<void(std::shared_ptr<StoryData>)>;
    using ErrorCallback = std::function<void(std::string)>;

    /// Parsed documents by the exact path text they were loaded with.
    std::unordered_map<std::string, std::shared_ptr<StoryData>> storyDataCache;
    /// The asynchronous load's progress from 0 to 1, its result and its failure. A load reports to the callbacks
    /// that were set when it started, so a caller sets its own, starts its load, and may put the earlier ones back.
    ProgressCallback OnLoadProgress;
    CompleteCallback OnLoadComplete;
    ErrorCallback OnLoadError;

    /// The registered loader, else one found in the scene, else a new persistent "JsonLoader".
    static JsonLoader* Instance();

    /// The document now: parsed, cached, an empty stand-in when its text is not to be had yet (a queued load is
    /// then started for next time), or null when the path is empty or the text does not parse.
    std::shared_ptr<StoryData> LoadStoryDataSync(std::string storyPath, bool useCache = true);
    /// The document over a few frames, waiting up to 2 s for the configuration server; the result goes to the
    /// callbacks. Run it on the caller's component.
    Routine LoadStoryDataAsync(std::string storyPath, bool useCache = true);
    /// A document's text. A path that is itself JSON text is its own text.
    Routine LoadJsonContentAsync(std::string storyPath, std::function<void(std::string)> onSuccess,
                                 std::function<void(std::string)> onError);
    Routine ParseJsonAsync(std::string jsonContent, CompleteCallback onComplete);
    /// Parses over three frames, reporting 0.3 and 0.9; null when the text does not parse or is null.
    Routine ParseJsonInBackground(std::string jsonContent, CompleteCallback onComplete);

    /// The text the configuration manager has now, or nothing (a queued load is then started for next time).
    std::optional<std::string> LoadJsonContentViaConfigManagerSync(const std::string& storyPath);
    /// The document name of a path: its last segment, without ".json".
    static std::optional<std::string> ExtractConfigFileNameFromPath(std::string_view path);
    static std::shared_ptr<StoryData> CreateEmptyStoryData();

    void ClearCache();
    void RemoveFromCache(const std::string& storyPath);
    /// "缓存文件数: 3".
    std::string GetCacheInfo() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// The callbacks of one asynchronous load, as they were when it started.
    struct LoadCallbacks {
        ProgressCallback progress;
        CompleteCallback complete;
        ErrorCallback error;

        void Progress(float value) const;
        void Complete(std::shared_ptr<StoryData> story) const;
        void Error(std::string message) const;
    };

    struct ParseOutcome {
        std::shared_ptr<StoryData> story;
        /// Empty when the text parsed (or was null).
        std::string error;
    };

    static ParseOutcome Parse(std::string_view jsonContent);
    static bool IsJsonText(std::string_view storyPath);
    static std::string FallbackPath(std::string_view storyPath);

    Routine ParseWithProgress(std::string jsonContent, ProgressCallback progress, CompleteCallback onComplete);
    void Cache(const std::string& storyPath, const std::shared_ptr<StoryData>& story);
};

}  // namespace Reelplot
