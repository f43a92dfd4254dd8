/*
 * Runs a ConfigManager against a loopback server and a temporary folder to pin down where each
 * document comes from: the server, memory, the stored copy of an earlier answer, or the built-in
 * copy in the resources. A test writes resources and server answers first, adds the manager, then
 * runs frames so that requests can be sent and answered. StartRun begins a new run over the same
 * folder, which is how a restart of the game is played through. References to a manager from the
 * run before must not be used after it.
 */
#include "config_server.h"
#include "engine/platform/files.h"
#include "engine/platform/preferences.h"
#include "engine/scene/game_object.h"
#include "engine/scene/time.h"
#include "foundation/config_manager.h"
#include "foundation/log_manager.h"
#include "foundation/storage_manager.h"
#include "foundation_run.h"

#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>

namespace Reelplot::Testing {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class ConfigManagerTest : public FoundationRun {
protected:
    /// A manager as the scene places it: project "Demo", talking to the loopback server.
    ConfigManager& AddManager(const std::function<void(ConfigManager&)>& setUp = {}) {
        // The manager comes up when the scope closes, so setUp can still change the fields and add
        // handlers before settings are read. No frame has run on return, so a test can look at the
        // state before the first request.
        ConfigManager* manager = nullptr;
        {
            ConstructionScope scope;
            manager = &GameObject::Create("ConfigManager").AddComponent<ConfigManager>();
            manager->projectName = "Demo";
            manager->serverUrl = server.Url();
            if (setUp)
                setUp(*manager);
        }
        return *manager;
    }

    /// The manager, started and with its first requests answered.
    ConfigManager& StartManager(const std::function<void(ConfigManager&)>& setUp = {}) {
        ConfigManager& manager = AddManager(setUp);
        run->Frames(3);
        return manager;
    }

    // Lists the stored copies of server documents. They are named server_config, then the project,
    // then the document if it has a name, for example server_config_Demo_online.json.
    std::vector<std::string> DataFiles() const {
        std::vector<std::string> names;
        for (const Files::FolderEntry& entry : Files::ListFolder(folder / "data"))
            if (entry.name.starts_with("server_config"))
                names.push_back(entry.name);
        return names;
    }

    // Gives the text found for a document, or an empty text when there is none. The fallback is
    // the path of the built-in copy, for documents without a mapping.
    std::string Lookup(ConfigManager& manager, const std::string& name, const std::string& fallback = {}) {
        std::string text;
        manager.TryGetConfigFileText(name, text, fallback, false);
        return text;
    }

    ConfigServer server;
};

TEST_F(ConfigManagerTest, TheSettingsDocumentOverridesTheScene) {
    // Must be written before the manager is added, because the settings are read as it comes up.
    WriteResource("Config/ConfigManagerSettings.json", R"({
        "timeoutSeconds": 0, "forceUseLocalConfig": true, "excludeFromPlayerPrefs": ["secret"],
        "configFileMappingsWrapper": {"configFileMappings": [{"configFileName": "AdConfig",
                                                              "localConfigPath": "GameProduceFiles/Configs/AdConfig"}]}
    })");
    ConfigManager& manager = AddManager([](ConfigManager& m) { m.timeoutSeconds = 7; });
    EXPECT_EQ(manager.serverUrl, "");  // Not in the document: the record's default, no server.
    EXPECT_EQ(manager.ProjectName(), "Demo");
    // The document says 0, which does not count as a setting, so the 7 from the scene stays.
    EXPECT_EQ(manager.timeoutSeconds, 7);
    EXPECT_TRUE(manager.forceUseLocalConfig);
    EXPECT_THAT(manager.excludeFromPlayerPrefs, ElementsAre("secret"));
    // The mapping is found without regard to case or the .json ending; a document without a
    // mapping falls back to the Config folder.
    EXPECT_EQ(manager.GetLocalConfigPathForFile("adconfig.json"), "GameProduceFiles/Configs/AdConfig");
    EXPECT_EQ(manager.GetLocalConfigPath("Other"), "Config/Other");
}

TEST_F(ConfigManagerTest, WithoutASettingsDocumentTheSceneStaysAndTheProductNameStandsIn) {
    ConfigManager& manager = AddManager([](ConfigManager& m) {
        m.projectName.clear();
        m.serverUrl = "  config.example:8080/config ";
    });
    // The surrounding spaces go and the missing scheme is added.
    EXPECT_EQ(manager.serverUrl, "http://config.example:8080/config");
    EXPECT_EQ(manager.ProjectName(), "Reelplot");
}

TEST(ConfigManagerUrls, AddsASchemeOnlyWhereMissing) {
    // An address that has a scheme, in whatever case, comes back untouched, spaces included, and
    // so does a blank one. Trimming happens only on the way to adding a scheme.
    EXPECT_EQ(ConfigManager::EnsureUrlHasScheme(" HTTPS://a.example/x "), " HTTPS://a.example/x ");
    EXPECT_EQ(ConfigManager::EnsureUrlHasScheme("127.0.0.1:9000/config"), "http://127.0.0.1:9000/config");
    EXPECT_EQ(ConfigManager::EnsureUrlHasScheme("  "), "  ");
    // Document names are compared in this form: trimmed, lower case and without the ending, while
    // a folder part is kept.
    EXPECT_EQ(ConfigManager::NormalizeConfigFileName("  Configs/GameFuncConfig.JSON "), "configs/gamefuncconfig");
}

/// Initialises the configuration as it is created, before the manager placed after it on the same object.
class EarlyConfigUser : public Component {
public:
    void Awake() override {
        if (ConfigManager* manager = ConfigManager::Instance())
            manager->InitializeConfig();
    }
};

TEST_F(ConfigManagerTest, AnInitialisationBeforeTheManagerCameUpStillFollowsTheSettingsDocument) {
    WriteResource("Config/ConfigManagerSettings.json", R"({"forceUseLocalConfig": true, "configFileName": "online"})");
    WriteResource("Config/online.json", R"({"from": "online"})");
    WriteResource("Config/local_config.json", R"({"from": "local_config"})");
    ConfigManager* manager = nullptr;
    {
        ConstructionScope scope;
        GameObject& object = GameObject::Create("Managers");
        // Components come up in the order they were added, so InitializeConfig is called before
        // the manager's own start. It must read the settings itself, or it would load local_config
        // instead of online.
        object.AddComponent<EarlyConfigUser>();
        manager = &object.AddComponent<ConfigManager>();
    }
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(manager->GetConfig().GetString("from"), "online");
    run->Frames(3);
    // The settings force local copies and leave the server address empty, so nothing may be
    // requested even later.
    EXPECT_EQ(server.server.RequestCount(), 0);
}

TEST_F(ConfigManagerTest, FindsTheMainDocumentsBuiltInCopy) {
    // An unnamed main document is looked for in the folder of the project as well, here
    // Config/Demo.
    WriteResource("Config/Demo/local_config.json", R"({"from": "project"})");
    ConfigManager& byProject = StartManager([](ConfigManager& m) { m.useServerConfigIfAvailable = false; });
    EXPECT_EQ(byProject.GetConfig().GetString("from"), "project");

    StartRun();
    EnableLogging();
    // The project's local_config still exists in the resources, but it does not stand in for a
    // main document that has a name of its own.
    ConfigManager& byName = StartManager([](ConfigManager& m) {
        m.useServerConfigIfAvailable = false;
        m.configFileName = "online";
    });
    EXPECT_TRUE(byName.IsInitialized());
    EXPECT_TRUE(byName.GetConfig().GetAllKeys().empty());  // Config/online is missing: an empty configuration.
    EXPECT_TRUE(Logged("【在线配置】找不到本地配置文件: Config/local_config"));
}

TEST_F(ConfigManagerTest, AMainDocumentFromTheServerIsInForceAfterAnOfflineRestart) {
    WriteResource("Config/local_config.json", R"({"showAnnouncement": false})");
    server.Set("online.json", R"({"showAnnouncement": true, "announcementTitle": "新"})");
    int applied = 0;
    ConfigManager& manager = AddManager([](ConfigManager& m) { m.configFileName = "online"; });
    // Added before the first frame, so it counts both applications: the local copy first, then the
    // server's answer.
    manager.OnConfigLoaded.Add(nullptr, [&applied](const DynamicConfig&) { ++applied; });
    run->Frames(1);
    EXPECT_FALSE(manager.GetConfig().GetBool("showAnnouncement"));  // The local copy, in the first frame.
    run->Frames(2);
    EXPECT_TRUE(manager.GetConfig().GetBool("showAnnouncement"));
    EXPECT_EQ(applied, 2);
    EXPECT_THAT(DataFiles(), ElementsAre("server_config_Demo_online.json"));
    // Values of the main document are also copied into storage, under their name with the prefix
    // Config_.
    EXPECT_EQ(StorageManager::GetString("Config_announcementTitle"), "新");

    StartRun();
    ConfigManager& offline = AddManager([](ConfigManager& m) {
        m.configFileName = "online";
        m.serverUrl = "http://127.0.0.1:1/config";
    });
    // One frame is enough: the stored copy is used at once and wins over the built-in one, which
    // still says false, without waiting for the unreachable server.
    run->Frames(1);
    EXPECT_TRUE(offline.GetConfig().GetBool("showAnnouncement"));
    EXPECT_EQ(offline.GetConfig().GetString("announcementTitle"), "新");
}

TEST_F(ConfigManagerTest, GarbageOrEmptyAnswersNeverReplaceTheMainDocument) {
    WriteResource("Config/local_config.json", R"({"v": 1})");
    for (const char* answer : {"not json {", "", "  \n"}) {
        StartRun();
        EnableLogging();
        // The stored copy says 2 and the built-in one 1, so reading 2 shows which was used and
        // that the bad answer did not push it aside.
        folder.Write("data/server_config_Demo.json", R"({"v": 2})");
        server.Set("", answer);  // A main document without a name is asked for without a file.
        ConfigManager& manager = AddManager();
        run->Frames(1);
        EXPECT_EQ(manager.GetConfig().GetInt("v"), 2) << answer;
        // Long enough for the three attempts and the waits between them, so the checks below see
        // the state after the last failure.
        run->Seconds(7);
        EXPECT_EQ(manager.GetConfig().GetInt("v"), 2) << answer;
        EXPECT_EQ(*Files::ReadText(DataPath("server_config_Demo.json")), R"({"v": 2})");
        EXPECT_TRUE(Logged("【在线配置】服务器返回的JSON解析失败")) << answer;
        EXPECT_TRUE(Logged("已达到最大重试次数（3次）")) << answer;
    }
}

TEST_F(ConfigManagerTest, NamedDocumentsComeFromMemoryThenTheStoredCopyThenTheBuiltInCopy) {
    WriteResource("GameProduceFiles/Configs/ChapterList.json", "built-in");
    WriteResource("Config/Variables.json", "variables built-in");
    // The stored text starts with a UTF-8 byte order mark, which must not show up in what a lookup
    // returns.
    folder.Write("data/server_config_Demo_ChapterList.json", "\xEF\xBB\xBFstored");
    folder.Write("data/server_config_Demo_Variables.json", "");  // An interrupted write.
    ConfigManager& manager = StartManager([](ConfigManager& m) { m.preloadConfigFiles = false; });

    EXPECT_EQ(Lookup(manager, "ChapterList", "GameProduceFiles/Configs/ChapterList"), "stored");
    // With the file gone and no fallback path given, the next lookup can succeed from memory
    // alone. It also uses another spelling, which has to lead to the same entry.
    fs::remove(DataPath("server_config_Demo_ChapterList.json"));
    EXPECT_EQ(Lookup(manager, " chapterlist.JSON"), "stored");  // Now from memory.
    // An empty stored copy counts as missing, so the lookup goes on to the built-in one.
    EXPECT_EQ(Lookup(manager, "Variables"), "variables built-in");
    EXPECT_EQ(Lookup(manager, "Missing"), "");
    // Filled beforehand to show that a failed lookup clears the text and does not leave the old
    // one in place.
    std::string text = "left over";
    EXPECT_FALSE(manager.TryGetConfigFileText("", text));
    EXPECT_EQ(text, "");

    // Drops the entry in memory, again whatever the case. The stored file was removed above, so
    // the built-in copy is next in line.
    manager.ClearConfigCache("CHAPTERLIST");
    EXPECT_EQ(Lookup(manager, "ChapterList", "GameProduceFiles/Configs/ChapterList"), "built-in");
}

TEST_F(ConfigManagerTest, OfflineEveryLookupReadsTheBuiltInCopy) {
    WriteResource("Config/Doc.json", "built-in");
    folder.Write("data/server_config_Demo_Doc.json", "stored");
    ConfigManager& manager = StartManager([](ConfigManager& m) { m.useServerConfigIfAvailable = false; });
    // With the server switched off, stored copies of its answers are passed over as well.
    EXPECT_EQ(Lookup(manager, "Doc"), "built-in");
    fs::remove(folder / "content/resources/Config/Doc.json");
    EXPECT_EQ(Lookup(manager, "Doc"), "");  // Nothing was kept in memory.
}

TEST_F(ConfigManagerTest, AStoredCopyIsFoundAndReplacedWhateverTheSpellingOfItsName) {
    server.Set("ChapterList.json", "first");
    StartManager([](ConfigManager& m) {
        m.configFileMappings = {{"ChapterList", "GameProduceFiles/Configs/ChapterList"}};
    });
    EXPECT_THAT(DataFiles(), ElementsAre("server_config_Demo_ChapterList.json"));

    StartRun();
    ConfigManager& offline = StartManager([](ConfigManager& m) { m.serverUrl = "http://127.0.0.1:1/config"; });
    // Found under a name in lower case although the file is spelled ChapterList, so the match
    // cannot rest on the file system ignoring case.
    EXPECT_EQ(Lookup(offline, "chapterlist"), "first");

    StartRun();
    server.Set("chapterlist.json", "second");
    // The new spelling must overwrite the existing file. A second file differing only in case
    // would leave two copies of one document.
    StartManager([](ConfigManager& m) { m.configFileMappings = {{"chapterlist", ""}}; });
    EXPECT_THAT(DataFiles(), ElementsAre("server_config_Demo_ChapterList.json"));
    EXPECT_EQ(*Files::ReadText(DataPath("server_config_Demo_ChapterList.json")), "second");
}

TEST_F(ConfigManagerTest, ADocumentNameNeverLeadsOutOfTheDataFolder) {
    // The names hold a parent folder, a plain separator and a backslash, which separates folders
    // on Windows.
    for (const char* name : {"../escape", "a/b", "..\\up"}) {
        server.Set(std::string(name) + ".json", "answer");
        // The first pass starts the manager and the later ones go on with the same instance.
        ConfigManager* manager = ConfigManager::Instance();
        if (!manager)
            manager = &StartManager();
        std::string delivered;
        manager->LoadConfigFile(name, [&delivered](const std::string& text) { delivered = text; });
        run->Frames(3);
        EXPECT_EQ(delivered, "answer") << name;
        // The answer is still usable during the run; it is only the stored copy that such a name
        // does not get.
        EXPECT_EQ(Lookup(*manager, name), "answer") << name;  // Kept in memory.
    }
    EXPECT_THAT(DataFiles(), IsEmpty());
    EXPECT_FALSE(fs::exists(folder / "escape.json"));
    EXPECT_FALSE(fs::exists(folder / "data/server_config_Demo_a"));
    // The data folder is the sole entry, so nothing was written beside it either.
    EXPECT_THAT(Files::ListFolder(folder.Path()), ElementsAre(Files::FolderEntry{"data", true}));
}

TEST_F(ConfigManagerTest, AQueuedLoadDeliversALocalCopyWithinTheCallWithoutARequest) {
    WriteResource("GameProduceFiles/Configs/GameFuncConfig.json", "built-in");
    ConfigManager& manager = StartManager([](ConfigManager& m) { m.preloadConfigFiles = false; });
    std::vector<std::pair<std::string, bool>> delivered;
    manager.LoadConfigFile(
        "GameFuncConfig",
        [&delivered](const std::string& text, bool fromServer) { delivered.emplace_back(text, fromServer); },
        "GameProduceFiles/Configs/GameFuncConfig");
    // Checked before another frame runs: with a built-in copy at hand the callback is called
    // inside LoadConfigFile and told that the text is not from the server.
    EXPECT_THAT(delivered, ElementsAre(std::pair<std::string, bool>{"built-in", false}));
    run->Frames(3);
    EXPECT_THAT(server.RequestedFiles(), IsEmpty());
    // A local copy handed out this way does not count as loaded.
    EXPECT_FALSE(manager.IsConfigFileLoaded("GameFuncConfig"));
}

TEST_F(ConfigManagerTest, LoadsOfOneDocumentShareOneRequestAndTheFirstSpelling) {
    server.Set("GameFuncConfig.json", "from server");
    ConfigManager& manager = StartManager([](ConfigManager& m) { m.preloadConfigFiles = false; });
    std::vector<std::string> loadedEvents;
    manager.OnConfigFileLoaded.Add(nullptr, [&loadedEvents](const std::string& name) { loadedEvents.push_back(name); });
    std::vector<std::string> delivered;
    // There is no local copy, so this load has to wait for the server. The next one names the same
    // document in another spelling and joins it while it is pending.
    manager.LoadConfigFile("GameFuncConfig",
                           [&delivered](const std::string& text) { delivered.push_back("1:" + text); });
    manager.LoadConfigFile(
        "gamefuncconfig.json",
        [&delivered](const std::string& text, bool fromServer) {
            delivered.push_back("2:" + text + (fromServer ? " (server)" : ""));
        },
        "");
    EXPECT_THAT(delivered, IsEmpty());
    run->Frames(3);
    // Both callbacks are served from one answer in the order of the calls. The request, the event
    // and the stored file take the spelling of the first call.
    EXPECT_THAT(delivered, ElementsAre("1:from server", "2:from server (server)"));
    EXPECT_THAT(server.RequestedFiles(), ElementsAre("GameFuncConfig.json"));
    EXPECT_THAT(loadedEvents, ElementsAre("GameFuncConfig"));
    EXPECT_THAT(DataFiles(), ElementsAre("server_config_Demo_GameFuncConfig.json"));
    EXPECT_TRUE(manager.IsConfigFileLoaded("GAMEFUNCCONFIG.json"));
    // This check ignores case and the ending but does not trim, unlike a lookup, which accepts a
    // leading space.
    EXPECT_FALSE(manager.IsConfigFileLoaded(" GameFuncConfig"));
}

TEST_F(ConfigManagerTest, ADocumentNowhereToBeFoundIsAskedForThreeTimesThenGivesNothing) {
    ConfigManager& manager = StartManager([](ConfigManager& m) { m.preloadConfigFiles = false; });
    // Optional, so that a callback with an empty text can be told from no callback at all.
    std::optional<std::string> delivered;
    const float started = Time().time;
    float deliveredAt = 0;
    manager.LoadConfigFile("AdConfig", [&](const std::string& text) {
        delivered = text;
        deliveredAt = Time().time;
    });
    run->Seconds(2);
    ASSERT_TRUE(delivered);
    EXPECT_EQ(*delivered, "");
    EXPECT_THAT(server.RequestedFiles(), ElementsAre("AdConfig.json", "AdConfig.json", "AdConfig.json"));
    // The time passes in the two waits between the three attempts, together about half a second.
    EXPECT_GE(deliveredAt - started, 0.45f);
    EXPECT_LT(deliveredAt - started, 0.6f);
    EXPECT_FALSE(manager.IsConfigFileLoaded("AdConfig"));
}

TEST_F(ConfigManagerTest, AQueuedLoadWaitsForTheInitialisationAtMostTwoSeconds) {
    WriteResource("Config/Doc.json", "built-in");
    // A disabled manager does not start, so its initialisation never finishes and the load can
    // only go on when its own wait runs out.
    ConfigManager& manager = AddManager([](ConfigManager& m) { m.SetEnabled(false); });
    manager.OnConfigLoaded.RemoveAll();
    std::optional<std::string> delivered;
    manager.LoadConfigFile("Doc", [&delivered](const std::string& text) { delivered = text; });
    // Just short of the limit of two seconds nothing is delivered; at 2.1 seconds the load goes
    // ahead without the initialisation and finds the built-in copy.
    run->Seconds(1.9f);
    EXPECT_FALSE(delivered);
    run->Seconds(0.2f);
    EXPECT_EQ(delivered, "built-in");
}

TEST_F(ConfigManagerTest, ThePreloadRefreshesEveryMappedDocumentInTurn) {
    WriteResource("GameProduceFiles/Configs/ShopData.json", "shop built-in");
    server.Set("GameFuncConfig.json", "func from server");
    const std::vector<ConfigFileMapping> mappings = {{"GameFuncConfig", "GameProduceFiles/Configs/GameFuncConfig"},
                                                     {"", "ignored"},
                                                     {"ShopData", "GameProduceFiles/Configs/ShopData"},
                                                     {"VIPConfig", "GameProduceFiles/Configs/VIPConfig"}};
    std::vector<std::string> loadedEvents;
    std::vector<std::vector<std::string>> preloads;
    ConfigManager& manager = AddManager([&](ConfigManager& m) {
        // This switch turns off the server for the main document, but the preload still asks it
        // for the mapped ones.
        m.useServerConfigIfAvailable = false;
        m.configFileMappings = mappings;
        m.OnConfigFileLoaded.Add(nullptr, [&loadedEvents](const std::string& name) { loadedEvents.push_back(name); });
        m.OnConfigFilesPreloaded.Add(nullptr,
                                     [&preloads](const std::vector<std::string>& names) { preloads.push_back(names); });
    });
    run->Seconds(1);
    // One request per mapping, in their order and without repeats; the mapping with an empty name
    // is skipped.
    EXPECT_THAT(server.RequestedFiles(), ElementsAre("GameFuncConfig.json", "ShopData.json", "VIPConfig.json"));
    // ShopData is not on the server and comes from its built-in copy, which counts as loaded too.
    // VIPConfig has neither, so it raises no event and is left out of the preloaded names.
    EXPECT_THAT(loadedEvents, ElementsAre("GameFuncConfig", "ShopData"));
    EXPECT_THAT(preloads, ElementsAre(ElementsAre("GameFuncConfig", "ShopData")));
    // Only the server's answer is stored; a built-in copy is not written out again.
    EXPECT_THAT(DataFiles(), ElementsAre("server_config_Demo_GameFuncConfig.json"));
    EXPECT_TRUE(manager.IsConfigFileLoaded("ShopData"));
    EXPECT_FALSE(manager.IsConfigFileLoaded("VIPConfig"));

    StartRun();
    loadedEvents.clear();
    preloads.clear();
    AddManager([&](ConfigManager& m) {
        m.forceUseLocalConfig = true;
        m.configFileMappings = mappings;
        m.OnConfigFileLoaded.Add(nullptr, [&loadedEvents](const std::string& name) { loadedEvents.push_back(name); });
        m.OnConfigFilesPreloaded.Add(nullptr,
                                     [&preloads](const std::vector<std::string>& names) { preloads.push_back(names); });
    });
    // The server lives on across runs, so its count still holds the requests of the first one and
    // is compared instead of expected to be 0.
    const int requestsBefore = server.server.RequestCount();
    run->Seconds(1);
    EXPECT_EQ(server.server.RequestCount(), requestsBefore);
    EXPECT_THAT(loadedEvents, IsEmpty());
    // With local copies forced, a built-in copy is what counts. GameFuncConfig has just the stored
    // one from the first run and is missing from the list.
    EXPECT_THAT(preloads, ElementsAre(ElementsAre("ShopData")));
}

TEST_F(ConfigManagerTest, AMappedDocumentChangedOnTheServerIsInForceAfterAnOfflineRestart) {
    WriteResource("GameProduceFiles/Configs/GameFuncConfig.json", "old");
    server.Set("GameFuncConfig.json", "new");
    const auto mapped = [](ConfigManager& m) {
        m.configFileMappings = {{"GameFuncConfig", "GameProduceFiles/Configs/GameFuncConfig"}};
    };
    ConfigManager& online = StartManager(mapped);
    EXPECT_EQ(Lookup(online, "GameFuncConfig"), "new");

    StartRun();
    ConfigManager& offline = StartManager([&mapped](ConfigManager& m) {
        mapped(m);
        m.serverUrl = "http://127.0.0.1:1/config";
    });
    // Gives the refresh time to fail, to show that the failure does not bring back the old
    // built-in text.
    run->Seconds(1);
    EXPECT_EQ(Lookup(offline, "GameFuncConfig", "GameProduceFiles/Configs/GameFuncConfig"), "new");
}

TEST_F(ConfigManagerTest, BuildsTheRequestFromTheAddressTheProjectAndTheDocument) {
    server.Set("My Doc&.json", "x");
    ConfigManager& manager = StartManager([](ConfigManager& m) {
        m.preloadConfigFiles = false;
        // The address already has a query, so the manager's own parameters must be appended to it
        // and not start a second one.
        m.serverUrl += "?env=test";
        m.projectName = "我的 游戏";
    });
    // Without escaping, the ampersand in the name would end the file parameter early and the
    // server would see just "My Doc".
    manager.LoadConfigFile("My Doc&");
    run->Frames(2);
    const std::vector<LoopbackRequest> requests = server.server.Requests();
    ASSERT_EQ(requests.size(), 2u);  // The main document, then the named one.
    EXPECT_EQ(ConfigServer::Parameter(requests[0].query, "env"), "test");
    EXPECT_EQ(ConfigServer::Parameter(requests[0].query, "project"), "我的 游戏");
    EXPECT_EQ(ConfigServer::Parameter(requests[0].query, "file"), "");
    EXPECT_EQ(ConfigServer::Parameter(requests[1].query, "file"), "My Doc&.json");

    StartRun();
    StartManager([](ConfigManager& m) {
        m.preloadConfigFiles = false;
        m.projectName.clear();
        // With this off, the product name does not stand in for the empty project name, and the
        // project parameter is left out altogether.
        m.autoSyncProjectName = false;
        m.configFileName = "online";
    });
    EXPECT_EQ(server.server.Requests().back().query, "file=online.json");
}

TEST_F(ConfigManagerTest, AFreshAnswerIsCachedEvenWhenItsCopyCannotBeWritten) {
    server.Set("Doc.json", "fresh");
    // A folder with the name of the stored copy makes writing the file fail.
    fs::create_directories(DataPath("server_config_Demo_Doc.json"));
    EnableLogging();
    ConfigManager& manager = StartManager([](ConfigManager& m) { m.configFileMappings = {{"Doc", ""}}; });
    EXPECT_TRUE(manager.IsConfigFileLoaded("Doc"));
    // The text is kept in memory regardless of the failed write, so the rest of the run sees the
    // new document.
    EXPECT_EQ(Lookup(manager, "Doc"), "fresh");
    EXPECT_TRUE(Logged("【在线配置-engine】保存配置文件到本地失败"));
}

TEST_F(ConfigManagerTest, SetConfigValueKeepsJsonAsATreeAndCopiesValuesIntoStorage) {
    int applied = 0;
    ConfigManager& manager = StartManager([&applied](ConfigManager& m) {
        m.excludeFromPlayerPrefs = {"secret"};
        m.OnConfigLoaded.Add(nullptr, [&applied](const DynamicConfig&) { ++applied; });
    });
    // Starting has already raised the event; from here on the count covers the calls below alone.
    applied = 0;
    // A string that parses as JSON is kept as a tree, so it reads back without the space after the
    // colon. The broken one stays the plain string it was.
    manager.SetConfigValue("danmakuFilterRules", std::string(R"([{"pattern": "x"}])"));
    manager.SetConfigValue("broken", std::string("[not json"));
    manager.SetConfigValue("danmakuFiltering.enabled", true);
    manager.SetConfigValue("count", std::int32_t{3});
    manager.SetConfigValue("ratio", 0.5f);
    manager.SetConfigValue("secret", std::string("s"));
    // The last argument turns off the copy into storage, but the value is still applied and raises
    // the event, hence 7 for the seven calls.
    manager.SetConfigValue("quiet", std::string("q"), false);
    EXPECT_EQ(applied, 7);
    EXPECT_EQ(manager.GetConfig().GetString("danmakuFilterRules"), R"([{"pattern":"x"}])");
    EXPECT_EQ(manager.GetConfig().GetString("broken"), "[not json");
    EXPECT_EQ(StorageManager::GetString("Config_danmakuFilterRules"), R"([{"pattern":"x"}])");
    // Storage keys end in the type, except for strings: _bool, held as the integer 1, _int and
    // _float. The dot in the name is kept as it is.
    EXPECT_EQ(StorageManager::GetInt("Config_danmakuFiltering.enabled_bool"), 1);
    EXPECT_EQ(StorageManager::GetInt("Config_count_int"), 3);
    EXPECT_EQ(StorageManager::GetFloat("Config_ratio_float"), 0.5f);
    EXPECT_FALSE(StorageManager::HasKey("Config_secret"));
    EXPECT_FALSE(StorageManager::HasKey("Config_quiet"));
}

TEST_F(ConfigManagerTest, ClearPlayerPrefsConfigRemovesTwentyKeysAndNothingElse) {
    ConfigManager& manager = StartManager();
    // Five names with four endings each, the empty one included, make the twenty keys to be
    // removed.
    for (const char* key : {"gameVersion", "actionPointMaxValue", "dialogueSpeed", "enableTutorial", "aiFaDian"})
        for (const char* suffix : {"", "_bool", "_int", "_float"})
            StorageManager::SetInt(std::string("Config_") + key + suffix, 1);
    StorageManager::SetInt("Config_other", 1);
    manager.ClearPlayerPrefsConfig();
    EXPECT_THAT(Preferences::Keys(), ElementsAre("Config_other", "__StorageSmokeTest"));
}

TEST_F(ConfigManagerTest, StartsFromLocalCopiesWithoutAFrozenFrameWhateverTheServerDoes) {
    WriteResource("Config/local_config.json", R"({"v": 1})");
    WriteResource("GameProduceFiles/Configs/GameFuncConfig.json", "func built-in");
    for (const LoopbackBehaviour behaviour :
         {LoopbackBehaviour::Http, LoopbackBehaviour::Garbage, LoopbackBehaviour::CloseWithoutAnswer}) {
        ConfigServer broken({.behaviour = behaviour});
        // With the 30 second delay, the Http server stands for one that accepts the request and
        // gives no answer during the test; the other two fail at once.
        broken.server.SetDelay(std::chrono::seconds(behaviour == LoopbackBehaviour::Http ? 30 : 0));
        StartRun({}, false);
        ConfigManager& manager = AddManager([&broken](ConfigManager& m) {
            m.serverUrl = broken.Url();
            m.configFileMappings = {{"GameFuncConfig", "GameProduceFiles/Configs/GameFuncConfig"}};
        });
        double slowest = 0;
        for (int frame = 0; frame < 120; ++frame) {
            // Measures real time around each frame, since a request that blocks would not show in
            // the engine's own time.
            const auto started = std::chrono::steady_clock::now();
            run->Frames(1);
            slowest =
                std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
            // After the first frame the configuration must be there already, and a load must find
            // its local copy within the call.
            if (frame == 0) {
                EXPECT_TRUE(manager.IsInitialized());
                EXPECT_EQ(manager.GetConfig().GetInt("v"), 1);
                std::string delivered;
                manager.LoadConfigFile("GameFuncConfig", [&delivered](const std::string& text) { delivered = text; });
                EXPECT_EQ(delivered, "func built-in");
            }
        }
        EXPECT_LT(slowest, 0.25);
        EXPECT_EQ(manager.GetConfig().GetInt("v"), 1);
        EXPECT_EQ(Lookup(manager, "GameFuncConfig"), "func built-in");
        // Garbage and broken connections must leave no stored copy behind, or the next start would
        // read it.
        EXPECT_THAT(DataFiles(), IsEmpty());
        // Ends the run while the server it talks to still exists, since broken is destroyed at the
        // end of each pass.
        run.reset();
    }
}

TEST_F(ConfigManagerTest, WithoutAServerAddressItRunsFromBuiltInCopiesAndWaitsForNothing) {
    WriteResource("Config/local_config.json", R"({"v": 1})");
    WriteResource("GameProduceFiles/Configs/GameFuncConfig.json", "func built-in");
    ConfigManager& manager = AddManager([](ConfigManager& m) {
        // The address is empty from the start, so attempts to reach the server fail without
        // waiting for a timeout.
        m.serverUrl.clear();
        m.configFileMappings = {{"GameFuncConfig", "GameProduceFiles/Configs/GameFuncConfig"}};
    });
    std::vector<std::string> preloaded;
    manager.OnConfigFilesPreloaded.Add(&manager,
                                       [&preloaded](const std::vector<std::string>& names) { preloaded = names; });
    // Starts with a text that no document has, so an empty result proves that the callback was
    // called.
    std::string missing = "unset";
    manager.LoadConfigFile("Nowhere", [&missing](const std::string& text) { missing = text; });
    // The preload and all attempts for the missing document have to be over within this time,
    // although no frame has run before.
    run->Seconds(0.6f);
    EXPECT_EQ(manager.GetConfig().GetInt("v"), 1);
    EXPECT_THAT(preloaded, ElementsAre("GameFuncConfig"));
    EXPECT_EQ(missing, "") << "three attempts that fail at once, and the short waits between them";
    EXPECT_THAT(DataFiles(), IsEmpty());
}

}  // namespace
}  // namespace Reelplot::Testing
