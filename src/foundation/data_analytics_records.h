#pragma once

#include <string>
#include <vector>

namespace Reelplot {

/// "DataAnalyticsSettings": where the analytics server is, and the project name it files records under.
struct DataAnalyticsSettingsDto {
    std::string serverUrl;
    std::string analyticsProjectName;

    template <class Fields>
    void Describe(Fields& f) {
        f("serverUrl", serverUrl);
        f("analyticsProjectName", analyticsProjectName);
    }
};

/// The one field of "BuildConfig" that analytics reads.
struct BuildConfigProductNameStub {
    std::string productName;

    template <class Fields>
    void Describe(Fields& f) {
        f("productName", productName);
    }
};

/// The body of an event upload; every member is a string, `value` an empty one for an event without a value.
struct SerializableDictionary {
    std::string project_name;
    std::string user_id;
    std::string event_name;
    std::string value;

    template <class Fields>
    void Describe(Fields& f) {
        f("project_name", project_name);
        f("user_id", user_id);
        f("event_name", event_name);
        f("value", value);
    }
};

/// The body of a key-point upload.
struct SerializableKeyPointDictionary {
    std::string project_name;
    std::string user_id;
    std::string key_point_name;

    template <class Fields>
    void Describe(Fields& f) {
        f("project_name", project_name);
        f("user_id", user_id);
        f("key_point_name", key_point_name);
    }
};

/// One of a player's recorded events; the query only counts them.
struct UserEventRecord {
    template <class Fields>
    void Describe(Fields&) {}
};

struct UserEventsWrapper {
    std::vector<UserEventRecord> events;

    template <class Fields>
    void Describe(Fields& f) {
        f("events", events);
    }
};

struct KeyPointStats {
    std::string project_name;
    std::string key_point_name;
    int total_users = 0;
    int total_calls = 0;
    float avg_calls_per_user = 0;
    float retention_rate = 0;
    int total_ad_count = 0;
    float avg_ad_per_user = 0;
    float avg_reward_per_user = 0;
    float avg_splash_per_user = 0;
    float avg_fullscreen_per_user = 0;

    template <class Fields>
    void Describe(Fields& f) {
        f("project_name", project_name);
        f("key_point_name", key_point_name);
        f("total_users", total_users);
        f("total_calls", total_calls);
        f("avg_calls_per_user", avg_calls_per_user);
        f("retention_rate", retention_rate);
        f("total_ad_count", total_ad_count);
        f("avg_ad_per_user", avg_ad_per_user);
        f("avg_reward_per_user", avg_reward_per_user);
        f("avg_splash_per_user", avg_splash_per_user);
        f("avg_fullscreen_per_user", avg_fullscreen_per_user);
    }
};

struct ProjectStat {
    std::string event_name;
    int count = 0;

    template <class Fields>
    void Describe(Fields& f) {
        f("event_name", event_name);
        f("count", count);
    }
};

struct ProjectStatsWrapper {
    std::vector<ProjectStat> stats;

    template <class Fields>
    void Describe(Fields& f) {
        f("stats", stats);
    }
};

struct ProjectInfo {
    std::string project_name;
    std::string created_at;
    std::string last_activity;

    template <class Fields>
    void Describe(Fields& f) {
        f("project_name", project_name);
        f("created_at", created_at);
        f("last_activity", last_activity);
    }
};

struct ProjectsListWrapper {
    std::vector<ProjectInfo> projects;

    template <class Fields>
    void Describe(Fields& f) {
        f("projects", projects);
    }
};

}  // namespace Reelplot
