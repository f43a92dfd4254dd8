#pragma once

#include "progress/progress_run.h"

#include <string>
#include <string_view>

namespace Reelplot::Testing {

/// The game's managers over a store in a fresh data folder, with one open chapter and the given variables.
class EconomyRun : public ProgressRun {
protected:
    void StartWithVariables(std::string_view variablesJson) {
        WriteChapterList("[" + Chapter("c1", false) + "]", "c1");
        WriteStory("c1", R"({"startNodeId": "s", "videoNodes": [{"nodeId": "s"}]})");
        WriteResource("GameProduceFiles/Configs/Variables/Variables.json", variablesJson);
        Start();
        run->Seconds(0.5f);  // The variable definitions are loaded.
    }

    /// An accumulative whole number from 0 to 99.
    static std::string Counter(std::string_view name) {
        return std::string(R"({"name": ")") + std::string(name) +
               R"(", "type": 1, "persistenceType": 1, "defaultValue": "0", "minValue": "0", "maxValue": "99"})";
    }
};

}  // namespace Reelplot::Testing
