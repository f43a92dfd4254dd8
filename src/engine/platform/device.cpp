#include "engine/platform/device.h"

#include "engine/base/launch_options.h"
#include "engine/base/log.h"
#include "engine/base/run_state.h"
#include "engine/net/network_reachability.h"
#include "engine/platform/files.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <random>

namespace Reelplot::Engine::Device {
namespace {

constexpr const char* deviceIdFile = "device_id";

struct DeviceState {
    std::optional<Vibration> lastVibration;
    int vibrationCount = 0;
    bool reachable = true;
    std::string clipboard;
    std::optional<std::string> lastLink;
    std::optional<std::string> deviceId;
    std::optional<DisplayMetrics> windowSize;
};

DeviceState& State() {
    return RunState<DeviceState>();
}

bool HasWindowSystem() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char lower, char c) { return (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) == lower; });
}

/// An http or https link with a host, and nothing in it that a browser or a launcher could read another way.
bool IsWebLink(std::string_view url) {
    if (std::any_of(url.begin(), url.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte <= 0x20 || byte == 0x7F;
        }))
        return false;
    std::string_view rest;
    if (StartsWithNoCase(url, "https://"))
        rest = url.substr(8);
    else if (StartsWithNoCase(url, "http://"))
        rest = url.substr(7);
    else
        return false;
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    const auto host = authority.substr(0, authority.starts_with('[') ? authority.find(']') + 1 : authority.find(':'));
    return !host.empty() && host != "[]";
}

/// What a kept id may look like; anything else is a damaged file and makes a new id.
bool IsDeviceId(std::string_view id) {
    return !id.empty() && id.size() <= 128 &&
           std::all_of(id.begin(), id.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

std::string NewDeviceId() {
    // From the system, not from the run's seeded generator: ids of different players must not meet, and making
    // one must not change what a seeded run draws.
    std::random_device device;
    std::string id;
    for (int word = 0; word < 4; ++word)
        id += fmt::format("{:08x}", device());
    return id;
}

std::string TrimmedLine(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos)
        return {};
    const auto end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}

}  // namespace

void Vibrate(int milliseconds, float intensity) {
    const Vibration vibration{std::max(milliseconds, 0),
                              std::isnan(intensity) ? 0.0f : std::clamp(intensity, 0.0f, 1.0f)};
    DeviceState& state = State();
    state.lastVibration = vibration;
    ++state.vibrationCount;
    LogInfo("vibrate for {} ms at {}", vibration.milliseconds, vibration.intensity);
}

std::optional<Vibration> LastVibration() {
    return State().lastVibration;
}

int VibrationCount() {
    return State().vibrationCount;
}

bool IsReachable() {
    return State().reachable;
}

void SetReachable(bool reachable) {
    State().reachable = reachable;
    SetOffline(!reachable);  // Requests fail at once while the device has no network.
}

std::string ClipboardText() {
    if (!HasWindowSystem())
        return State().clipboard;
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    SDL_free(text);
    return copy;
}

void SetClipboardText(std::string_view text) {
    if (!HasWindowSystem()) {
        State().clipboard = std::string(text);
        return;
    }
    if (SDL_SetClipboardText(std::string(text).c_str()) != 0)
        LogWarning("cannot set the clipboard: {}", SDL_GetError());
}

bool OpenLink(std::string_view url) {
    if (!IsWebLink(url)) {
        LogWarning("refused to open \"{}\": only http and https links with a host are opened", url);
        return false;
    }
    State().lastLink = std::string(url);
    if (Launch().stepped)
        return true;
    if (SDL_OpenURL(std::string(url).c_str()) != 0) {
        LogWarning("cannot open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

std::optional<std::string> LastOpenedLink() {
    return State().lastLink;
}

std::string DeviceId() {
    DeviceState& state = State();
    if (state.deviceId)
        return *state.deviceId;

    const std::string folder = Files::DataFolder();
    const std::string path = (std::filesystem::path(folder) / deviceIdFile).string();
    if (Files::Exists(path)) {
        if (const auto kept = Files::ReadText(path); kept && IsDeviceId(TrimmedLine(*kept)))
            return *(state.deviceId = TrimmedLine(*kept));
        LogWarning("{} holds no device id; a new one is made", path);
    }
    state.deviceId = NewDeviceId();
    if (!Files::CreateFolders(folder) || !Files::WriteText(path, *state.deviceId + "\n"))
        LogWarning("the device id is kept for this run only");
    return *state.deviceId;
}

std::string PlatformName() {
    return "Android";
}

std::string SystemVersion() {
    utsname system{};
    if (uname(&system) != 0)
        return "Linux";
    return fmt::format("{} {}", system.sysname, system.release);
}

DisplayMetrics Display() {
    DisplayMetrics metrics;
    if (const auto& size = State().windowSize) {
        metrics = *size;
    } else {
        metrics.width = Launch().screenWidth;
        metrics.height = Launch().screenHeight;
    }
    float dpi = 0;
    if (HasWindowSystem() && SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0 && dpi > 0)
        metrics.dpi = dpi;
    return metrics;
}

void SetDisplaySize(int width, int height) {
    State().windowSize = DisplayMetrics{width, height};
}

bool IsDevelopmentBuild() {
    return Launch().development;
}

}  // namespace Reelplot::Engine::Device
