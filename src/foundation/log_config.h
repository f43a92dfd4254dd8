#pragma once

#include "engine/base/color.h"
#include "foundation/log_tag.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Reelplot {

/// What the log lets through at run time: the master switch, the categories that pass and their colours. A scene
/// may hand one to the log manager; otherwise the built-in resource "LogConfig" is used, else a default one.
class LogConfig {
public:
    /// The categories that pass, without duplicates. Kept with the resource.
    std::vector<LogTag> enabledTags;
    /// Not kept with the resource: filled with the default colours once the configuration is enabled.
    std::map<LogTag, Color> tagColors;
    /// The switch that every logging call and the engine-log bridge consult.
    bool enableLogging = false;
    bool enableStackTrace = false;
    /// Kept with the resource; every line carries the time whatever its value.
    bool enableTimestamp = true;

    /// The built-in resource of that name (JSON of the fields kept with it), enabled; null when there is none or it
    /// cannot be read.
    static std::shared_ptr<LogConfig> LoadResource(std::string_view name);
    /// A configuration made at run time, enabled.
    static std::shared_ptr<LogConfig> Create();

    /// Runs as the configuration comes into use: a configuration without colours gets the default ones.
    void OnEnable();

    void InitializeDefaultColors();
    /// General, Security and Test, with the default colours.
    void InitializeDefaultTags();
    void ResetToDefault() { InitializeDefaultTags(); }
    void EnableAllTags();
    void DisableAllTags() { enabledTags.clear(); }
    void EnableTag(LogTag tag);
    void DisableTag(LogTag tag);
    void SetTagColor(LogTag tag, Color color) { tagColors[tag] = color; }
    /// White when the tag has no colour.
    Color GetTagColor(LogTag tag) const;
    bool IsTagEnabled(LogTag tag) const;

    template <class Fields>
    void Describe(Fields& f) {
        f("enabledTags", enabledTags);
        f("enableLogging", enableLogging);
        f("enableStackTrace", enableStackTrace);
        f("enableTimestamp", enableTimestamp);
    }
};

/// The colour as the six upper-case hexadecimal digits of a rich-text tag, red first: each channel times 255, to the
/// nearest integer (a half to the even neighbour), clamped to 0..255.
std::string ColorToHexDigits(Color color);

}  // namespace Reelplot
