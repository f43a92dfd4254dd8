// Story (chapter) documents: read as the player reads them, every node looked up by the ids that lead to it, and
// every file the story names resolved as the loaders resolve it, which must stay inside the content folder.

#include "engine/assets/resource_index.h"
#include "fuzz_run.h"
#include "loading/preview_streaming_strategy.h"
#include "player/handlers/effect_runtime_manager.h"
#include "player/story_document_text.h"

#include <optional>
#include <string>
#include <vector>

namespace Reelplot::Fuzzing {
namespace {

// Passes one path from the document through four resolvers and requires what they give to stay
// below the content folder. The first two may find nothing, which leaves nothing to check; the
// preview path is checked even when no such file exists.
void RequireResolvedInside(const std::string& path) {
    const std::string& content = Folders().content;
    if (std::optional<std::string> found = Engine::FindResource(path))
        RequireInside(content, *found, "a built-in resource");
    if (std::optional<std::string> found = Engine::FindStreamingAsset(path))
        RequireInside(content, *found, "a streaming asset");
    RequireInside(content, PreviewStreamingStrategy::BuildAbsolutePath(path), "a preview's file");
    std::string url = EffectRuntimeManager::BuildStreamingAssetUrl(path);
    if (url.starts_with("file://"))
        RequireInside(content, url.substr(7), "an effect frame's address");
}

void RequireResolvedInside(const std::optional<std::string>& path) {
    // A path the document leaves out is skipped, which is different from one that is present but
    // blank.
    if (path)
        RequireResolvedInside(*path);
}

template <class Node>
void FollowLinks(StoryData& story, const std::vector<Node>& nodes) {
    for (const Node& node : nodes)
        for (const std::string& next : node.nextNodeIds) {
            // An id does not tell which kind of node it names, so it is looked up as all three.
            // The results are dropped: a link that leads nowhere is valid input, and the lookup
            // itself is under test.
            story.FindNode<VideoNode>(next);
            story.FindNode<ChoiceNode>(next);
            story.FindNode<JumpNode>(next);
        }
}

void CheckStory(StoryData& story) {
    story.FindNode<VideoNode>(story.startNodeId);
    FollowLinks(story, story.videoNodes);
    FollowLinks(story, story.choiceNodes);
    FollowLinks(story, story.jumpNodes);
    for (const VideoNode& node : story.videoNodes)
        for (const std::string& path : {node.videoClipPath, node.imagePath, node.thumbnailPath, node.dialogAudioPath})
            RequireResolvedInside(path);
    for (const ChoiceNode& node : story.choiceNodes)
        RequireResolvedInside(node.overlayImagePath);
    for (const CardNode& node : story.cardNodes)
        RequireResolvedInside(node.cardImagePath);
    for (const BGMNode& node : story.bgmNodes)
        RequireResolvedInside(node.audioClipPath);
    for (const EffectNode& node : story.effectNodes) {
        RequireResolvedInside(node.soundEffectPath);
        for (const std::string& frame : node.frameImagePaths)
            RequireResolvedInside(frame);
    }
    for (const HackNode& node : story.hackNodes)
        for (const std::optional<std::string>& path :
             {node.clickFailAudioClipPath, node.clickSuccessAudioClipPath, node.clickCriticalAudioClipPath,
              node.hackFailAudioClipPath, node.hackSuccessAudioClipPath})
            RequireResolvedInside(path);
}

}  // namespace
}  // namespace Reelplot::Fuzzing

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The paths resolve against the launch options' folders; no frame is needed.
    static Reelplot::Fuzzing::SteppedRun run;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Reelplot;
    // Input that yields no story ends here, so CheckStory can rely on a parsed one.
    if (std::shared_ptr<StoryData> story = ParseStoryDocument(Fuzzing::AsText(data, size)))
        Fuzzing::CheckStory(*story);
    return 0;
}
