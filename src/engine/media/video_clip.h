#pragma once

#include "engine/base/names.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Reelplot::Engine {

/// A video file as an asset: where it is and what it is, never its bytes. Copies refer to the same clip. The facts are
/// read once per file and run: its size and rate from the headers when the clip is made, its length and frame count
/// (which need the whole file read through, without decoding) when first asked for. They are those a player reports
/// once it has prepared the clip.
class VideoClip {
public:
    VideoClip() = default;

    /// The clip of the video file at `path`; empty, with the reason logged, when that holds no playable picture.
    static VideoClip FromFile(const std::string& path);

    explicit operator bool() const { return facts != nullptr; }
    /// The same file.
    bool operator==(const VideoClip& other) const;

    /// Empty for an empty clip.
    const std::string& Path() const;
    /// The picture's size as shown, after the clip's rotation.
    int Width() const;
    int Height() const;
    float FrameRate() const;
    /// Until the later of the picture's and the sound's end.
    float Length() const;
    std::int64_t FrameCount() const;

    struct Facts;

private:
    explicit VideoClip(std::shared_ptr<Facts> facts) : facts(std::move(facts)) {}

    std::shared_ptr<Facts> facts;
};

}  // namespace Reelplot::Engine
