#pragma once

// Changes to the player's store made beside the game, in the store's own format: damage, refusals and values set
// before a start.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace Reelplot::Testing {

/// Runs `sql` on the store of the data folder `data`, as the game's own table, which it makes if it is not there yet.
inline void RunOnStore(const std::filesystem::path& data, const std::string& sql) {
    const std::string path = data / "preferences.sqlite";
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &database), SQLITE_OK);
    char* error = nullptr;
    const int code = sqlite3_exec(
        database,
        ("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;" + sql).c_str(),
        nullptr, nullptr, &error);
    EXPECT_EQ(code, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(database);
}

}  // namespace Reelplot::Testing
