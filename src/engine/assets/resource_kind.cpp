/*
 * Maps each resource kind to its extensions and turns an extension into a preference rank. The
 * lists' order is the preference, so moving an extension changes which file wins. Template
 * extensions come from the run's state and are read at every ranking, so a new set also applies to
 * files indexed earlier.
 */
#include "engine/assets/resource_kind.h"

#include "engine/base/run_state.h"
#include "engine/text/letter_case.h"

#include <algorithm>

namespace Reelplot::Engine {
namespace {

struct TemplateExtensions {
    std::vector<std::string> extensions;
};

// The order matters: for `Any`, the extensions of an earlier kind outrank those of a later one.
constexpr ResourceKind knownKinds[] = {ResourceKind::Text, ResourceKind::Image, ResourceKind::Audio,
                                       ResourceKind::Video, ResourceKind::Template};

}  // namespace

std::vector<std::string> ExtensionsOf(ResourceKind kind) {
    switch (kind) {
    case ResourceKind::Any: return {};
    case ResourceKind::Text: return {".json", ".txt", ".bytes"};
    case ResourceKind::Image: return {".png", ".jpg", ".jpeg", ".webp"};
    case ResourceKind::Audio: return {".mp3", ".ogg", ".wav"};
    case ResourceKind::Video: return {".mp4", ".mov", ".webm", ".m4v"};
    case ResourceKind::Template: {
        const TemplateExtensions* registered = ExistingRunState<TemplateExtensions>();
        // Until extensions are registered no file counts as a template.
        return registered ? registered->extensions : std::vector<std::string>();
    }
    }
    return {};
}

void SetTemplateExtensions(std::vector<std::string> extensions) {
    // Brought to the form that ranking compares exactly: "Prefab" becomes ".prefab".
    for (std::string& extension : extensions) {
        extension = ToLower(extension);
        if (!extension.starts_with('.'))
            extension.insert(0, ".");
    }
    // Replaces the earlier list rather than adding to it.
    RunState<TemplateExtensions>().extensions = std::move(extensions);
}

int ExtensionRank(ResourceKind kind, std::string_view extension) {
    if (kind != ResourceKind::Any) {
        const std::vector<std::string> wanted = ExtensionsOf(kind);
        const auto found = std::find(wanted.begin(), wanted.end(), extension);
        // The place in the list is the rank: for images ".png" is 0 and ".jpg" is 1.
        return found == wanted.end() ? unwantedRank : static_cast<int>(found - wanted.begin());
    }
    // Counts on through all the lists: text takes 0 to 2 and images start at 3, so ".ogg" gets 8.
    // An unknown extension ends up with the total, behind every known one.
    int rank = 0;
    for (const ResourceKind known : knownKinds)
        for (const std::string& candidate : ExtensionsOf(known)) {
            if (candidate == extension)
                return rank;
            ++rank;
        }
    return rank;
}

}  // namespace Reelplot::Engine
