/*
 * Packs files into a zip archive, with every check on the caller's list made before the output is
 * touched. The list is checked first, then the archive is opened, each file is added with a
 * compression method chosen by its extension, and closing the archive does the actual writing.
 * Each failure leaves through one helper that fills in the optional message and gives false. Once
 * the archive is open, a failure must also discard it.
 */
#include "engine/assets/bundle_writer.h"

#include "engine/assets/logical_path.h"
#include "engine/text/letter_case.h"

#include <fmt/format.h>
#include <zip.h>

#include <filesystem>
#include <set>

namespace Reelplot::Engine {
namespace {

/// Compressing these again gains nothing, and a clip is extracted faster when stored.
bool IsCompressedAlready(std::string_view entryName) {
    static constexpr std::string_view extensions[] = {".mp4", ".mov", ".webm", ".m4v",  ".mp3", ".ogg",
                                                      ".png", ".jpg", ".jpeg", ".webp", ".zip"};
    // Lowercased so that "Intro.MP4" is matched by ".mp4" as well.
    const std::string name = ToLower(entryName);
    for (const std::string_view extension : extensions)
        if (name.ends_with(extension))
            return true;
    return false;
}

// Returns the first problem found as text, or an empty string when every source can be packed.
std::string CheckSources(const std::vector<BundleSource>& sources) {
    std::set<std::string> seen;
    for (const BundleSource& source : sources) {
        const std::optional<std::string> normalized = NormalizeRelativePath(source.entryName);
        // The name must already be in its normalized form: "a//b" normalizes to "a/b", differs
        // from what was given and is refused, as is an empty name.
        if (!normalized || normalized->empty() || *normalized != source.entryName)
            return fmt::format("entry name {} must be a plain relative path", source.entryName);
        if (!seen.insert(source.entryName).second)
            return fmt::format("entry {} is listed twice", source.entryName);
        // With an error code the test does not throw; a path that cannot be examined counts as no
        // file.
        std::error_code error;
        if (!std::filesystem::is_regular_file(source.sourceFile, error))
            return fmt::format("no file {} for entry {}", source.sourceFile, source.entryName);
    }
    return {};
}

// Returns false so that a caller can report and leave in one statement. The text is dropped when
// the caller passed no `error`.
bool Fail(std::string* error, std::string text) {
    if (error)
        *error = std::move(text);
    return false;
}

}  // namespace

bool WriteBundle(const std::string& outPath, const std::vector<BundleSource>& sources, std::string* error) {
    // The zip library writes no file at all for an empty archive, which would pass for success.
    if (sources.empty())
        return Fail(error, fmt::format("nothing to pack into {}", outPath));
    if (std::string problem = CheckSources(sources); !problem.empty())
        return Fail(error, std::move(problem));

    // The archive is written to a temporary file beside `outPath` and renamed over it when closed.
    int code = 0;
    zip_t* archive = zip_open(outPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        // There is no archive to ask for the reason here, so the message is built from the bare
        // code. The text is copied out before zip_error_fini releases what the error holds.
        zip_error_t zipError;
        zip_error_init_with_code(&zipError, code);
        std::string text = fmt::format("cannot create bundle {}: {}", outPath, zip_error_strerror(&zipError));
        zip_error_fini(&zipError);
        return Fail(error, std::move(text));
    }
    for (const BundleSource& source : sources) {
        // Start 0 and length 0 take the whole file. The contents are read when the archive is
        // closed, so the source files must stay in place until then.
        zip_source_t* file = zip_source_file(archive, source.sourceFile.c_str(), 0, 0);
        const zip_int64_t index = file ? zip_file_add(archive, source.entryName.c_str(), file, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // The archive owns the source only once zip_file_add succeeds; after a failed add it
            // still has to be freed here.
            if (file)
                zip_source_free(file);
            // zip_strerror's text belongs to the archive, so it is copied into the message before
            // the discard.
            std::string text = fmt::format("cannot add {}: {}", source.sourceFile, zip_strerror(archive));
            zip_discard(archive);
            return Fail(error, std::move(text));
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                 IsCompressedAlready(source.entryName) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    // A failed zip_close leaves the archive open, so it is discarded to free it.
    if (zip_close(archive) != 0) {
        std::string text = fmt::format("cannot write bundle {}: {}", outPath, zip_strerror(archive));
        zip_discard(archive);
        return Fail(error, std::move(text));
    }
    return true;
}

}  // namespace Reelplot::Engine
