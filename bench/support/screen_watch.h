#pragma once

#include <cstddef>
#include <string>

namespace Reelplot::Bench {

/// Reads the screen of an X server that keeps it as a file (an X window dump, as Xvfb writes with -fbdir) while it
/// runs, so that two programs on that screen are watched alike, from outside either.
class ScreenWatch {
public:
    explicit ScreenWatch(std::string path) : path(std::move(path)) {}

    /// The middle of the screen shows the test clip's plain green: three points across its centre line, clear of the
    /// in-play screen's side panels.
    bool ShowsGreen() const;
    /// A hash of the whole screen, to tell whether anything on it changed between two looks; 0 when unreadable.
    std::size_t Fingerprint() const;

private:
    std::string path;
};

}  // namespace Reelplot::Bench
