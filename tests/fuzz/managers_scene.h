#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Reelplot::Fuzzing {

/// The sample's documents, copied into the content folder once: every manager reads its own real document unless
/// a fuzzer puts another in its place.
void UseSampleContent();
/// The sample's text of a document below resources/, empty when it has none.
const std::string& SampleDocument(const std::string& relative);

/// The game's managers brought up over a fresh store holding `storedValues`, each reading its documents and its
/// saved state as the game's start does; then the sample's first chapter is entered in the real story player and
/// played for two seconds of frames.
void PlayManagers(const std::vector<std::pair<std::string, std::string>>& storedValues = {});

}  // namespace Reelplot::Fuzzing
