#pragma once

#include <filesystem>
#include <string>

namespace Reelplot::Bench {

/// How the sample game is changed for a benchmark.
struct GameContentChanges {
    std::string startScene = "GameScene";
    /// Off: the title menu shows no looping clip behind it, so that nothing on it moves.
    bool menuBackdrop = true;
    /// On: the game enters the default chapter by itself, as a player who plays on would.
    bool directEntry = true;
    bool bootSplash = false;
    /// Off: no notice covers the first clip, as for a player who has read it.
    bool announcement = false;
    /// When set, the first chapter's first clip is this file.
    std::string firstClip;
    /// When set, the first chapter's story document is this text.
    std::string firstChapterText;
};

/// The sample game's content in a folder of its own, its files linked rather than copied, with the changes made,
/// beside an empty data folder in which the privacy policy was accepted at an earlier start. Removed with it.
class GameContent {
public:
    GameContent(const std::string& sampleFolder, const GameContentChanges& changes);
    GameContent(const GameContent&) = delete;
    GameContent& operator=(const GameContent&) = delete;
    ~GameContent();

    std::string Content() const { return (root / "content").string(); }
    std::string Data() const { return (root / "data").string(); }
    /// A file of the content, from its resources folder, that a benchmark may link in.
    void LinkResource(const std::string& relativePath, const std::string& target) const;

private:
    std::filesystem::path root;
};

}  // namespace Reelplot::Bench
