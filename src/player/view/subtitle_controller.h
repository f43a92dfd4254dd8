#pragma once

#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/routine.h"
#include "story/subtitle_group.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Reelplot {

namespace Engine {
class AudioSource;
class Text;
class VideoPlayer;
}  // namespace Engine

/// Shows a clip's subtitle group in one text, line by line in step with the clip's time, plays each line's voice and
/// reports when the last line has gone. One serves the whole chapter: the story player holds it and hands it to the
/// screen and the handlers.
///
/// The lines follow the clip while it plays or stands paused. Once the clip has ended (it stopped playing while the
/// story was not paused), the lines still due go on in game time from where the clip stopped, so that a node waiting
/// for them is not left hanging; after the clip was sent ahead to its end, they go at once.
class SubtitleController : public Component {
public:
    Handle<RectTransform> subtitleContainer;
    Handle<Engine::Text> subtitleText;
    RoutineHandle currentSubtitleCoroutine;
    /// True while no group is in progress.
    bool isComplete = true;
    Handle<Engine::VideoPlayer> videoPlayer;
    bool isInitialized = false;
    /// The clip on the player when the group started, for the log only.
    std::optional<std::string> currentPlayingNodeId;
    Handle<Engine::AudioSource> audioSource;
    /// After the last line of a group has been cleared.
    Event<> onSubtitlesComplete;

    bool IsInitialized() const { return isInitialized; }
    bool IsComplete() const { return isComplete; }

    void Initialize(Handle<RectTransform> container, Handle<Engine::VideoPlayer> player);
    void StartSubtitles(const SubtitleGroup& group);
    void StopSubtitles();
    /// Empties the text and marks the group done; a running group goes on.
    void Clear();
    /// The story's pause: the voice holds, and a clip standing still has not ended.
    void Pause();
    void Resume();

private:
    /// Where the lines stand: the clip's time, or past its end the game time since.
    struct LineClock {
        std::int64_t frame = -1;
        double clipTime = 0;
        bool clipEnded = false;
        bool sentAhead = false;
        double sinceEnd = 0;
    };

    Routine PlaySubtitleGroup(SubtitleGroup group);
    Routine WaitForClock(double mark);
    /// Read once a frame; later reads in the same frame give the same time.
    double ReadClock();
    void ShowLine(const SubtitleData& line);
    void PlayVoice(const std::string& audioPath);
    void ClearLine();
    void AttachText(RectTransform& container);

    LineClock clock;
    bool storyPaused = false;
};

}  // namespace Reelplot
