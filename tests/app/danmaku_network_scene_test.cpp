#include "engine/scene/scene.h"
#include "game_options.h"
#include "online/danmaku_filter_manager.h"
#include "online/danmaku_network_manager.h"
#include "support/drive/driver.h"
#include "support/stand_in_danmaku_service.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace Reelplot {
namespace {

using Engine::Json;

TEST(DanmakuNetworkSceneTest, TheGamePollsTheServiceItsSettingsNameAndFiltersByItsConfiguration) {
    // Declared before the driver, so that the service still answers while the game shuts down.
    Testing::StandInDanmakuService service;
    Testing::TempFolder folder;
    folder.Write("content/settings.json",
                 Engine::WriteJson({{"DanmakuNetworkManager", {{"serverUrl", service.BaseUrl()}}}}));
    folder.Write("content/resources/Config/local_config.json",
                 R"({"danmakuFilterRules": [{"name": "防剧透", "pattern": "剧透", "action": 1}]})");
    Testing::Driver driver(Testing::GameOptions(folder));
    ASSERT_EQ(driver.Handle({{"do", "wait"}, {"seconds", 3}})["ok"], true);
    const DanmakuNetworkManager* client = DanmakuNetworkManager::Instance();
    ASSERT_TRUE(client);
    EXPECT_EQ(client->serverUrl, service.BaseUrl());
    // A lower bound, since the number of polls within three seconds depends on timing.
    EXPECT_GE(service.Requests("GET", Testing::StandInDanmakuService::GetPath).size(), 2u)
        << "the connection test and the first polls";

    const std::vector<DanmakuFilterRule> rules = DanmakuFilterManager::Instance()->GetAllRules();
    // Stops the test here on an empty list, before rules[0] is read.
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0].name, "防剧透");
    driver.Handle({{"do", "quit"}});
}

}  // namespace
}  // namespace Reelplot
