#pragma once

#include "engine/base/names.h"

#include <optional>
#include <string>
#include <string_view>

/// What the game asks of the device it runs on. This desktop build has no motor and no radio of its own, so
/// vibration and reachability are kept as state that scripted runs and tests read and set. Main thread only.
namespace Reelplot::Engine::Device {

struct Vibration {
    int milliseconds = 0;
    float intensity = 0;  ///< 0 to 1
};

/// Vibrates, here by recording it: milliseconds below 0 count as 0 and the intensity is clamped to 0..1.
void Vibrate(int milliseconds, float intensity = 1);
/// The last vibration of the run, if any.
std::optional<Vibration> LastVibration();
int VibrationCount();

/// Whether the network can be reached. True until set otherwise.
bool IsReachable();
void SetReachable(bool reachable);

/// The system clipboard while a window system is up, else a clipboard of this run.
std::string ClipboardText();
void SetClipboardText(std::string_view text);

/// Opens an http or https link in the browser; anything else (another scheme, no host, blanks or control characters)
/// is refused and logged. A stepped run opens nothing. False when refused or when the system could not open it.
bool OpenLink(std::string_view url);
/// The last link that `OpenLink` accepted, opened or not.
std::optional<std::string> LastOpenedLink();

/// A random id made on the first run and kept in the data folder, the same for every run after.
std::string DeviceId();

/// This build reports its platform as "Android".
std::string PlatformName();

/// The system's name and version, such as "Linux 6.1.0-18-amd64".
std::string SystemVersion();

struct DisplayMetrics {
    int width = 0;   ///< in pixels
    int height = 0;  ///< in pixels
    float dpi = 96;
};

/// The size of the screen the game draws to: the launch options' size until the window reports its own.
DisplayMetrics Display();
/// Called by whoever owns the window when it is made or resized.
void SetDisplaySize(int width, int height);

/// Whether this is a development build, with the developer tools.
bool IsDevelopmentBuild();

}  // namespace Reelplot::Engine::Device
