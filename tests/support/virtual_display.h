#pragma once

#include <sys/types.h>

#include <string>

namespace Reelplot::Testing {

/// An X server of its own (Xvfb, no network) on a display number it picks itself, ready once constructed when it
/// could start, and ended with it. Given a folder, it keeps its screen there as a file that others can read while it
/// runs (`Xvfb_screen0`, in the X window dump layout).
class VirtualDisplay {
public:
    VirtualDisplay(int width, int height, std::string screenFolder = {});
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;
    ~VirtualDisplay();

    /// False when Xvfb could not start.
    bool IsReady() const { return !name.empty(); }
    /// Why Xvfb could not start ("Xvfb is not installed"...); empty when it is ready.
    const std::string& Failure() const { return failure; }
    /// As DISPLAY takes it: ":1".
    const std::string& Name() const { return name; }

private:
    void Start(int width, int height);
    void Stop();

    std::string screenFolder;
    pid_t pid = 0;
    std::string name;
    std::string failure;
};

}  // namespace Reelplot::Testing
