#pragma once

#include "engine/scene/component.h"

namespace Reelplot::Test {

/// Writes sample lines at each level under several tags, from its on-screen panel, by hand or on a timer.
class LogTestExample : public Component {
public:
    bool autoTest = false;
    /// Seconds of game time.
    float testInterval = 2;
    float lastTestTime = 0;

    void Awake() override;
    void Update() override;

    void RunTest();
    void TestNetworkLogs();
    void TestUILogs();
    void TestGameplayLogs();
    void TestErrorLogs();
    void RegisterCommands();
};

}  // namespace Reelplot::Test
