/*
 * Turns resource paths into case-folded keys and keeps a table from each key to the files that
 * share it. Every path, stored or asked for, goes through the same normalization first, so both
 * sides agree on separators and climbing paths are refused in one place. Adding strips the
 * extension from the key but keeps it with the candidate, and a look-up then ranks the candidates
 * by the kind asked for.
 */
#include "engine/assets/logical_path.h"

#include "engine/text/letter_case.h"
#include "engine/text/utf8.h"

#include <tuple>

namespace Reelplot::Engine {
namespace {

/// The extension of the last part, with its dot; a name that starts with its only dot has none.
std::size_t ExtensionStart(std::string_view path) {
    const std::size_t lastPart = path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1;
    const std::size_t dot = path.rfind('.');
    // "v1.2/intro" has its last dot before the last part, so it has no extension and the result is
    // the full length; "a.tar.gz" gives 5, the start of ".gz".
    return dot == std::string_view::npos || dot <= lastPart ? path.size() : dot;
}

}  // namespace

std::optional<std::string> NormalizeRelativePath(std::string_view path) {
    // A zero byte is refused because file functions that take C strings would stop reading the
    // path there.
    if (path.starts_with('/') || path.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::string normalized;
    for (const std::string& part : Split(path, "/", {.removeEmpty = true})) {
        if (part == "..")
            return std::nullopt;
        if (part == ".")
            continue;
        if (!normalized.empty())
            normalized += '/';
        normalized += part;
    }
    // Empty for "", "." or "./", which is a valid result meaning the root itself; callers that
    // need a file test for it.
    return normalized;
}

std::optional<std::string> LogicalKey(std::string_view path, bool dropExtension) {
    std::optional<std::string> normalized = NormalizeRelativePath(path);
    if (!normalized)
        return std::nullopt;
    // Cut before folding, while the offset still fits the text: "Configs/ChapterList.json" is cut
    // at 19.
    if (dropExtension)
        normalized->resize(ExtensionStart(*normalized));
    return FoldCase(*normalized);
}

bool LogicalPathTable::Add(std::string_view name, std::string location, int layer) {
    const std::optional<std::string> normalized = NormalizeRelativePath(name);
    if (!normalized || normalized->empty())
        return false;
    const std::size_t extensionStart = ExtensionStart(*normalized);
    Candidate candidate{{normalized->substr(0, extensionStart), std::move(location)},
                        ToLower(std::string_view(*normalized).substr(extensionStart)),
                        layer};
    // The key is computed from the candidate before push_back moves it, as std::move alone changes
    // nothing.
    byKey[FoldCase(candidate.entry.logicalPath)].push_back(std::move(candidate));
    ++count;
    return true;
}

const LogicalPathTable::Candidate* LogicalPathTable::Choose(const std::vector<Candidate>& candidates,
                                                            ResourceKind kind) {
    const Candidate* best = nullptr;
    auto bestOrder = std::make_tuple(0, 0, std::string_view());
    for (const Candidate& candidate : candidates) {
        const int rank = ExtensionRank(kind, candidate.extension);
        // Skipped before layers are compared, so an earlier layer's image does not hide a later
        // layer's text file of the same name.
        if (rank == unwantedRank)
            continue;
        // The location breaks ties, so that names differing only in case give the same answer on every run.
        const auto order = std::make_tuple(candidate.layer, rank, std::string_view(candidate.entry.location));
        // Tuples compare from the left: a ".txt" in layer 0, (0, 1), beats a ".json" in layer 1,
        // (1, 0), when text is asked for.
        if (!best || order < bestOrder) {
            best = &candidate;
            bestOrder = order;
        }
    }
    return best;
}

const ResourceEntry* LogicalPathTable::Find(std::string_view logicalPath, ResourceKind kind) const {
    // The extension is not dropped from what is asked, so a dot counts as part of the name: "v1.2"
    // finds "v1.2.json".
    const std::optional<std::string> key = LogicalKey(logicalPath, false);
    if (!key)
        return nullptr;
    const auto found = byKey.find(*key);
    if (found == byKey.end())
        return nullptr;
    const Candidate* chosen = Choose(found->second, kind);
    // The pointer leads into the table, so a later Add under the same key may invalidate it.
    return chosen ? &chosen->entry : nullptr;
}

std::vector<ResourceEntry> LogicalPathTable::List(std::string_view logicalFolder, ResourceKind kind) const {
    std::vector<ResourceEntry> entries;
    std::optional<std::string> prefix = LogicalKey(logicalFolder, false);
    if (!prefix)
        return entries;
    // The slash keeps "configs" from also matching "configs2/a". An empty prefix stays empty and
    // matches every key.
    if (!prefix->empty())
        *prefix += '/';
    // The map is sorted, so keys with a common prefix lie side by side and the walk can stop at
    // the first that differs.
    for (auto at = byKey.lower_bound(*prefix); at != byKey.end() && at->first.starts_with(*prefix); ++at)
        if (const Candidate* chosen = Choose(at->second, kind))
            entries.push_back(chosen->entry);
    return entries;
}

}  // namespace Reelplot::Engine
