#include "engine/platform/preferences.h"

#include "engine/base/log.h"
#include "engine/base/run_state.h"
#include "engine/platform/files.h"

#include <sqlite3.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <memory>

namespace Reelplot::Engine::Preferences {
namespace {

namespace fs = std::filesystem;

constexpr const char* fileName = "preferences.sqlite";

struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

/// One use of a prepared statement: binds, steps, and leaves it reset for the next use.
class Use {
public:
    explicit Use(const Statement& statement) : statement(statement.get()) {}
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    ~Use() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }

    Use& Text(int index, std::string_view text) {
        sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        return *this;
    }
    Use& Int(int index, int value) {
        sqlite3_bind_int(statement, index, value);
        return *this;
    }
    Use& Double(int index, double value) {
        sqlite3_bind_double(statement, index, value);
        return *this;
    }

    /// SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() { return sqlite3_step(statement); }
    sqlite3_stmt* Get() const { return statement; }

private:
    sqlite3_stmt* statement;
};

enum class OpenOutcome { Opened, Unreadable, ReadOnly, Unavailable };

struct OpenResult {
    OpenOutcome outcome = OpenOutcome::Opened;
    std::string reason;
    /// SQLite's code for an unavailable store, which tells a full disk.
    int code = SQLITE_OK;
};

class Store {
public:
    Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store();

    std::optional<Value> Read(std::string_view key);
    void Write(std::string_view key, const Value& value);
    void Delete(std::string_view key);
    void DeleteEverything();
    std::vector<std::string> AllKeys();
    void Sync();
    void BeginGroup();
    bool EndGroup();

    std::optional<OpenProblem> problem;

private:
    OpenResult Open(const std::string& path);
    /// Moves an unreadable store aside and opens a new one in its place.
    OpenResult StartAfresh(const std::string& path, OpenResult unreadable);
    /// Tries the run's first write, and notes a store that refuses it.
    OpenResult CheckWriting(const std::string& path);
    /// A store that opens only for reading is left untouched, and the run works on a copy of it.
    void KeepReadOnlyCopy(const std::string& path, const OpenResult& readOnly);
    /// No store could be opened: the run keeps its preferences in memory.
    void FallBackToMemory(const std::string& path, const OpenResult& failure);
    OpenResult Prepare();
    /// The outcome of a statement of the opening that failed.
    OpenResult Failed(std::string reason) const;
    void OpenInMemory();
    /// Replaces the open store by a copy of it in memory; an empty one when it cannot be copied.
    void CopyIntoMemory();
    /// Writes to the opened store once, as the run's first change would: a store that refuses every write shows
    /// at the start. Opened with a reason when the write was refused but may be taken later.
    OpenResult TryWriting();
    void Close();
    /// Runs a statement that gives no rows; false with the reason in `reason` when it fails.
    bool Execute(const char* sql, std::string& reason);
    void ReportFailure(std::string_view what, std::string_view key);

    sqlite3* database = nullptr;
    bool inMemory = false;
    int groupDepth = 0;
    bool groupRefused = false;
    bool syncAfterGroup = false;
    Statement select, upsert, remove, removeAll, listKeys;
};

bool IsUnreadableCode(int code) {
    const int primary = code & 0xFF;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

/// The integrity check's first finding, on one line: the report is printed as one.
std::string FirstFinding(std::string_view report) {
    while (!report.empty()) {
        const auto end = report.find('\n');
        const std::string_view line = report.substr(0, end);
        if (!line.empty() && !line.starts_with("***"))
            return std::string(line.substr(0, 200));
        if (end == std::string_view::npos)
            break;
        report.remove_prefix(end + 1);
    }
    return "the integrity check failed";
}

/// A name beside `path` that neither the store nor its log takes yet.
std::string AsideName(const std::string& path) {
    for (int attempt = 1;; ++attempt) {
        std::string candidate = path + ".unreadable" + (attempt == 1 ? "" : "-" + std::to_string(attempt));
        std::error_code error;
        if (!fs::exists(fs::symlink_status(candidate, error)) &&
            !fs::exists(fs::symlink_status(candidate + "-wal", error)))
            return candidate;
    }
}

/// Moves the store and its write-ahead log aside; the shared-memory index is rebuilt from them, so it goes.
bool MoveAside(const std::string& path, const std::string& aside) {
    std::error_code error;
    fs::rename(path, aside, error);
    if (error) {
        LogError("cannot move {} aside: {}", path, error.message());
        return false;
    }
    if (fs::exists(path + "-wal", error))
        fs::rename(path + "-wal", aside + "-wal", error);
    fs::remove(path + "-shm", error);
    return true;
}

bool IsFullCode(int code) {
    return (code & 0xFF) == SQLITE_FULL;
}

Store::Store() {
    const std::string folder = Files::DataFolder();
    const std::string path = (fs::path(folder) / fileName).string();
    if (!Files::CreateFolders(folder)) {
        problem =
            OpenProblem{OpenProblem::Kind::Unopenable,
                        fmt::format("cannot create the data folder {}; preferences are kept for this run only", folder),
                        {},
                        true};
        LogError("{}", problem->message);
        OpenInMemory();
        return;
    }

    OpenResult result = Open(path);
    if (result.outcome == OpenOutcome::Unreadable)
        result = StartAfresh(path, result);
    if (result.outcome == OpenOutcome::Opened && !problem)
        result = CheckWriting(path);
    if (result.outcome == OpenOutcome::ReadOnly)
        KeepReadOnlyCopy(path, result);
    else if (result.outcome != OpenOutcome::Opened)
        FallBackToMemory(path, result);
    if (problem)
        LogError("{}", problem->message);
}

OpenResult Store::StartAfresh(const std::string& path, OpenResult unreadable) {
    Close();
    const std::string aside = AsideName(path);
    if (!MoveAside(path, aside)) {
        unreadable.outcome = OpenOutcome::Unavailable;
        return unreadable;
    }
    problem = OpenProblem{OpenProblem::Kind::Unreadable,
                          fmt::format("the preferences store {} could not be read ({}); it was moved to {} and new "
                                      "preferences were started",
                                      path, unreadable.reason, aside),
                          aside};
    OpenResult result = Open(path);
    if (result.outcome == OpenOutcome::Opened)
        Write(UnreadableStoreKeptAsKey, fs::path(aside).filename().string());
    return result;
}

OpenResult Store::CheckWriting(const std::string& path) {
    OpenResult result = TryWriting();
    if (result.outcome == OpenOutcome::Opened && !result.reason.empty())
        problem = OpenProblem{IsFullCode(result.code) ? OpenProblem::Kind::DiskFull : OpenProblem::Kind::ReadOnly,
                              fmt::format("the preferences store {} refuses writes ({}); what it holds is kept, and "
                                          "what this run changes may be lost",
                                          path, result.reason),
                              {}};
    return result;
}

void Store::KeepReadOnlyCopy(const std::string& path, const OpenResult& readOnly) {
    problem = OpenProblem{OpenProblem::Kind::ReadOnly,
                          fmt::format("the preferences store {} cannot be written ({}); it was left as it is and this "
                                      "run keeps a copy of it in memory",
                                      path, readOnly.reason),
                          {},
                          true};
    CopyIntoMemory();
}

void Store::FallBackToMemory(const std::string& path, const OpenResult& failure) {
    Close();
    if (problem)
        problem->inMemory = true;  // The store was moved aside, and a new one could not be started either.
    else
        problem = OpenProblem{IsFullCode(failure.code) ? OpenProblem::Kind::DiskFull : OpenProblem::Kind::Unopenable,
                              fmt::format("cannot open the preferences store {} ({}); preferences are kept for this "
                                          "run only",
                                          path, failure.reason),
                              {},
                              true};
    OpenInMemory();
}

Store::~Store() {
    Sync();
    Close();
}

OpenResult Store::Open(const std::string& path) {
    const int code = sqlite3_open_v2(path.c_str(), &database,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK)
        return {OpenOutcome::Unavailable, database ? sqlite3_errmsg(database) : sqlite3_errstr(code), code};
    sqlite3_extended_result_codes(database, 1);
    sqlite3_busy_timeout(database, 2000);

    // SQLite reads the file at the first statement, so that is where a file that is no database shows.
    std::string reason;
    if (!Execute("PRAGMA journal_mode=WAL", reason) || !Execute("PRAGMA synchronous=NORMAL", reason))
        return Failed(reason);

    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(database, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK)
        return Failed(sqlite3_errmsg(database));
    const Statement owned(check);
    const int step = sqlite3_step(check);
    if (step != SQLITE_ROW)
        return Failed(sqlite3_errmsg(database));
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    if (!verdict || std::string_view(verdict) != "ok")
        return {OpenOutcome::Unreadable, "it is corrupt: " + FirstFinding(verdict ? verdict : "")};
    OpenResult prepared = Prepare();
    // SQLite opens a file that this process may not write read-only, without a word.
    if (prepared.outcome == OpenOutcome::Opened && sqlite3_db_readonly(database, "main") == 1)
        return {OpenOutcome::ReadOnly, "it is read-only"};
    return prepared;
}

OpenResult Store::Failed(std::string reason) const {
    const int code = sqlite3_extended_errcode(database);
    const OpenOutcome outcome = IsUnreadableCode(code)             ? OpenOutcome::Unreadable
                                : (code & 0xFF) == SQLITE_READONLY ? OpenOutcome::ReadOnly
                                                                   : OpenOutcome::Unavailable;
    return {outcome, std::move(reason), code};
}

OpenResult Store::Prepare() {
    std::string reason;
    if (!Execute("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID", reason))
        return Failed(reason);
    const std::pair<Statement*, const char*> statements[] = {
        {&select, "SELECT value FROM preferences WHERE key = ?1"},
        {&upsert, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)"},
        {&remove, "DELETE FROM preferences WHERE key = ?1"},
        {&removeAll, "DELETE FROM preferences"},
        {&listKeys, "SELECT key FROM preferences ORDER BY key"},
    };
    for (const auto& [statement, sql] : statements) {
        sqlite3_stmt* prepared = nullptr;
        // A table of this name with other columns means the file is some other program's: it is not ours to change.
        if (sqlite3_prepare_v2(database, sql, -1, &prepared, nullptr) != SQLITE_OK)
            return {OpenOutcome::Unreadable, sqlite3_errmsg(database)};
        statement->reset(prepared);
    }
    return {};
}

void Store::OpenInMemory() {
    inMemory = true;
    if (sqlite3_open(":memory:", &database) != SQLITE_OK || Prepare().outcome != OpenOutcome::Opened) {
        // Without even an in-memory database nothing can be kept; every read gives its fallback.
        LogError("cannot keep preferences even in memory");
        Close();
    }
}

void Store::CopyIntoMemory() {
    sqlite3* memory = nullptr;
    bool copied = sqlite3_open(":memory:", &memory) == SQLITE_OK;
    if (copied) {
        sqlite3_backup* backup = sqlite3_backup_init(memory, "main", database, "main");
        copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        copied = sqlite3_backup_finish(backup) == SQLITE_OK && copied;
    }
    Close();
    if (!copied) {
        LogError("cannot copy the preferences into memory; this run starts with none");
        sqlite3_close_v2(memory);
        OpenInMemory();
        return;
    }
    inMemory = true;
    database = memory;
    if (Prepare().outcome != OpenOutcome::Opened) {
        LogError("cannot keep preferences even in memory");
        Close();
    }
}

OpenResult Store::TryWriting() {
    // Setting the header's version again writes its page, and changes nothing that is read.
    int version = 0;
    {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(database, "PRAGMA user_version", -1, &query, nullptr) == SQLITE_OK) {
            const Statement owned(query);
            if (sqlite3_step(query) == SQLITE_ROW)
                version = sqlite3_column_int(query, 0);
        }
    }
    std::string reason;
    if (Execute(fmt::format("PRAGMA user_version = {}", version).c_str(), reason))
        return {};
    const int code = sqlite3_extended_errcode(database);
    // A store that this process may not write (a read-only folder takes no write-ahead log) never will be. A full
    // disk may find room later in the run, and a busy or failing one may recover: such a store stays in use.
    const int primary = code & 0xFF;
    if (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM)
        return {OpenOutcome::ReadOnly, reason, code};
    return {OpenOutcome::Opened, reason, code};
}

void Store::Close() {
    for (Statement* statement : {&select, &upsert, &remove, &removeAll, &listKeys})
        statement->reset();
    sqlite3_close_v2(database);
    database = nullptr;
}

bool Store::Execute(const char* sql, std::string& reason) {
    char* message = nullptr;
    if (sqlite3_exec(database, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return true;
    reason = message ? message : sqlite3_errmsg(database);
    sqlite3_free(message);
    return false;
}

void Store::ReportFailure(std::string_view what, std::string_view key) {
    LogError("cannot {} the preference \"{}\": {}", what, key, sqlite3_errmsg(database));
    // A refused change undoes the group it belongs to; a refused read changes nothing.
    if (groupDepth > 0 && what != "read")
        groupRefused = true;
}

std::optional<Value> Store::Read(std::string_view key) {
    if (!database)
        return std::nullopt;
    Use use(select);
    use.Text(1, key);
    const int step = use.Step();
    if (step != SQLITE_ROW) {
        if (step != SQLITE_DONE)
            ReportFailure("read", key);
        return std::nullopt;
    }
    sqlite3_stmt* row = use.Get();
    switch (sqlite3_column_type(row, 0)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 number = sqlite3_column_int64(row, 0);
        if (number < INT_MIN || number > INT_MAX)
            return std::nullopt;  // Not written by this store: no 32-bit int stands for it.
        return Value(static_cast<int>(number));
    }
    case SQLITE_FLOAT: {
        const double number = sqlite3_column_double(row, 0);
        if (std::isfinite(number) && std::fabs(number) > FLT_MAX)
            return std::nullopt;  // The same for a float.
        return Value(static_cast<float>(number));
    }
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        return Value(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, 0))));
    }
    default: return std::nullopt;
    }
}

void Store::Write(std::string_view key, const Value& value) {
    if (!database)
        return;
    Use use(upsert);
    use.Text(1, key);
    if (const auto* text = std::get_if<std::string>(&value))
        use.Text(2, *text);
    else if (const auto* number = std::get_if<int>(&value))
        use.Int(2, *number);
    else
        use.Double(2, std::get<float>(value));
    if (use.Step() != SQLITE_DONE)
        ReportFailure("write", key);
}

void Store::Delete(std::string_view key) {
    if (!database)
        return;
    Use use(remove);
    use.Text(1, key);
    if (use.Step() != SQLITE_DONE)
        ReportFailure("delete", key);
}

void Store::DeleteEverything() {
    if (!database)
        return;
    Use use(removeAll);
    if (use.Step() != SQLITE_DONE)
        LogError("cannot delete the preferences: {}", sqlite3_errmsg(database));
}

std::vector<std::string> Store::AllKeys() {
    std::vector<std::string> keys;
    if (!database)
        return keys;
    Use use(listKeys);
    int step;
    while ((step = use.Step()) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.Get(), 0));
        keys.emplace_back(text, static_cast<std::size_t>(sqlite3_column_bytes(use.Get(), 0)));
    }
    if (step != SQLITE_DONE)
        LogError("cannot list the preferences: {}", sqlite3_errmsg(database));
    return keys;
}

void Store::Sync() {
    if (!database || inMemory)
        return;
    if (groupDepth > 0) {
        // A checkpoint cannot run inside the group's transaction, and must not make half of it durable.
        syncAfterGroup = true;
        return;
    }
    // With synchronous=NORMAL a commit reaches the operating system but not the disk; a checkpoint syncs the log,
    // copies it into the store, syncs that, and empties the log.
    const int code = sqlite3_wal_checkpoint_v2(database, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (code != SQLITE_OK)
        LogWarning("cannot sync the preferences to the disk: {}", sqlite3_errmsg(database));
}

void Store::BeginGroup() {
    if (groupDepth++ > 0 || !database)
        return;
    groupRefused = false;
    syncAfterGroup = false;
    std::string reason;
    if (!Execute("BEGIN IMMEDIATE", reason)) {
        LogError("cannot begin a group of preference writes: {}", reason);
        groupRefused = true;
    }
}

bool Store::EndGroup() {
    if (groupDepth == 0 || --groupDepth > 0 || !database)
        return true;
    std::string reason;
    bool kept = !groupRefused;
    if (kept && !Execute("COMMIT", reason)) {
        LogError("cannot commit a group of preference writes: {}", reason);
        kept = false;
    }
    if (!kept && sqlite3_get_autocommit(database) == 0 && !Execute("ROLLBACK", reason))
        LogError("cannot undo a group of preference writes: {}", reason);
    if (!kept)
        LogError("a group of preference writes was undone; the store keeps its values from before it");
    if (syncAfterGroup) {
        syncAfterGroup = false;
        Sync();
    }
    return kept;
}

Store& TheStore() {
    return RunState<Store>();
}

}  // namespace

std::string GetString(std::string_view key, std::string_view fallback) {
    const auto value = TheStore().Read(key);
    if (const auto* text = value ? std::get_if<std::string>(&*value) : nullptr)
        return *text;
    return std::string(fallback);
}

int GetInt(std::string_view key, int fallback) {
    const auto value = TheStore().Read(key);
    if (const auto* number = value ? std::get_if<int>(&*value) : nullptr)
        return *number;
    return fallback;
}

float GetFloat(std::string_view key, float fallback) {
    const auto value = TheStore().Read(key);
    if (const auto* number = value ? std::get_if<float>(&*value) : nullptr)
        return *number;
    if (const auto* number = value ? std::get_if<int>(&*value) : nullptr)
        return static_cast<float>(*number);
    return fallback;
}

bool GetBool(std::string_view key, bool fallback) {
    const auto value = TheStore().Read(key);
    if (const auto* number = value ? std::get_if<int>(&*value) : nullptr)
        return *number != 0;
    return fallback;
}

std::optional<Value> Find(std::string_view key) {
    return TheStore().Read(key);
}

void SetString(std::string_view key, std::string_view value) {
    TheStore().Write(key, Value(std::string(value)));
}

void SetInt(std::string_view key, int value) {
    TheStore().Write(key, Value(value));
}

void SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        LogError("cannot store NaN as the preference \"{}\"", key);
        return;
    }
    TheStore().Write(key, Value(value));
}

void SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

bool HasKey(std::string_view key) {
    return TheStore().Read(key).has_value();
}

void DeleteKey(std::string_view key) {
    TheStore().Delete(key);
}

void DeleteAll() {
    TheStore().DeleteEverything();
}

std::vector<std::string> Keys() {
    return TheStore().AllKeys();
}

void Save() {
    TheStore().Sync();
}

void BeginGroup() {
    TheStore().BeginGroup();
}

bool EndGroup() {
    return TheStore().EndGroup();
}

std::optional<OpenProblem> OpeningProblem() {
    return TheStore().problem;
}

}  // namespace Reelplot::Engine::Preferences
