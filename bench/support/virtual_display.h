#pragma once

#include <sys/types.h>

#include <string>

namespace Reelplot::Bench {

/// An X server of its own (Xvfb, no network), on a display number it picks itself, ready once constructed and ended
/// with it. Throws `std::runtime_error` when it cannot start, as when Xvfb is not installed.
class VirtualDisplay {
public:
    VirtualDisplay(int width, int height);
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay();

    /// As DISPLAY takes it: ":1".
    const std::string& Name() const { return name; }

private:
    pid_t pid = 0;
    std::string name;
};

}  // namespace Reelplot::Bench
