#pragma once

#include <string>
#include <vector>

namespace Reelplot {

/// A memory, built at run time from the memory nodes of a chapter.
struct MemoryData {
    std::string memoryId;
    std::string chapterId;
    std::string memoryName;
    std::string description;
    std::string thumbnailPath;
    /// The nodes that replay the memory.
    std::vector<std::string> nodeIds;
    bool isUnlocked = false;
};

/// A memory as the memory screen shows it.
struct MemoryDisplayData {
    std::string memoryId;
    std::string chapterId;
    std::string chapterName;
    std::string memoryName;
    std::string description;
    std::string thumbnailPath;
    bool isUnlocked = false;
};

}  // namespace Reelplot
