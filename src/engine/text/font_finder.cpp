/*
 * Chooses the regular and bold font files through Fontconfig. `FindFonts` runs `Search` once and
 * keeps its answer for the run. `Search` tries ever looser queries for the regular face, then
 * looks for a bold one in the family it settled on. `Find` builds each query and `BestMatch` runs
 * it, and since a match may be only the nearest font, `Search` compares the result with what it
 * asked for.
 */
#include "engine/text/font_finder.h"

#include "engine/base/log.h"
#include "engine/base/run_state.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <stdexcept>

namespace Reelplot::Engine {
namespace {

using PatternPointer = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

constexpr const char* preferredFamily = "Noto Sans CJK SC";

struct Match {
    FontFile file;
    std::string family;
    int weight = FC_WEIGHT_REGULAR;
};

/// Fontconfig's best font for the pattern. It always answers with something, so callers check what they got.
std::optional<Match> BestMatch(FcConfig* config, FcPattern* pattern) {
    // Both substitutions have to be applied before `FcFontMatch`: the configuration's rules first,
    // then defaults for whatever is still unset.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    const PatternPointer found(FcFontMatch(config, pattern, &result), FcPatternDestroy);
    if (!found)
        return std::nullopt;
    // These strings belong to `found`; the returned `Match` copies them before the pattern is
    // destroyed.
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR;
    // Only the file is essential. A missing index, weight or family leaves the default set above.
    if (FcPatternGetString(found.get(), FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    FcPatternGetInteger(found.get(), FC_INDEX, 0, &index);
    FcPatternGetInteger(found.get(), FC_WEIGHT, 0, &weight);
    FcPatternGetString(found.get(), FC_FAMILY, 0, &family);
    return Match{
        {reinterpret_cast<const char*>(file), index}, family ? reinterpret_cast<const char*>(family) : "", weight};
}

// A null family or language is left out of the query and so does not constrain it.
std::optional<Match> Find(FcConfig* config, const char* family, int weight, const char* language) {
    const PatternPointer pattern(FcPatternCreate(), FcPatternDestroy);
    if (family)
        FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    if (language)
        FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>(language));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, weight);
    // Asks for outline fonts, which can be drawn at any pixel size.
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    return BestMatch(config, pattern.get());
}

/// Whether the font has the glyphs that Chinese text needs (a sample of common characters).
bool CoversChinese(const FontFile& file) {
    // Reads the font file itself rather than relying on the language match. The character set
    // belongs to the pattern and is not freed separately.
    const PatternPointer pattern(
        FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(file.path.c_str()), file.index, nullptr, nullptr),
        FcPatternDestroy);
    FcCharSet* characters = nullptr;
    if (!pattern || FcPatternGetCharSet(pattern.get(), FC_CHARSET, 0, &characters) != FcResultMatch)
        return false;
    for (const FcChar32 character : {0x7684u, 0x4E00u, 0x6797u, 0x590Fu, 0x3002u, 0xFF0Cu})
        if (!FcCharSetHasChar(characters, character))
            return false;
    return true;
}

FontFiles Search() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        throw std::runtime_error("cannot read the font configuration");
    // Frees the configuration on every way out, including the throw below.
    const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> owned(config, FcConfigDestroy);

    FontFiles files;
    std::optional<Match> regular = Find(config, preferredFamily, FC_WEIGHT_REGULAR, nullptr);
    // Another family name means the preferred one is not installed and Fontconfig gave a
    // substitute.
    if (!regular || regular->family != preferredFamily) {
        regular = Find(config, nullptr, FC_WEIGHT_REGULAR, "zh-cn");
        // A language match may still be a font without the characters, hence the check before
        // accepting it.
        if (!regular || !CoversChinese(regular->file)) {
            LogWarning("no font covers Chinese; Chinese text will show as boxes");
            regular = Find(config, "sans-serif", FC_WEIGHT_REGULAR, nullptr);
        }
    }
    if (!regular)
        throw std::runtime_error("no font is installed");
    files.regular = regular->file;

    const std::optional<Match> bold = Find(config, regular->family.c_str(), FC_WEIGHT_BOLD, nullptr);
    // The nearest match may be another family or the regular face again. Unless it is the same
    // family and at least demibold, `bold` stays empty and `Font` thickens the regular face.
    if (bold && bold->family == regular->family && bold->weight >= FC_WEIGHT_DEMIBOLD)
        files.bold = bold->file;
    LogInfo("font {} ({}), bold {}", regular->family, files.regular.path, files.bold ? files.bold->path : "made up");
    return files;
}

}  // namespace

const FontFiles& FindFonts() {
    struct Found {
        std::optional<FontFiles> files;
    };
    Found& found = RunState<Found>();
    // If `Search` throws, `files` stays empty and the next call searches again.
    if (!found.files)
        found.files = Search();
    return *found.files;
}

}  // namespace Reelplot::Engine
