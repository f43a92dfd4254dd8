/*
 * Counts the writes to SQLite's files and, at a chosen one, kills the process or reports the disk
 * full. InstallStoreFaults parses the spec into the shared `faults` and registers a copy of
 * SQLite's default VFS as the new default. From then on Open wraps the files SQLite opens, Write
 * decides the fate of a write, and other file calls are passed on to the real file. Kills in a
 * group also need a statement trace on new connections, which tells Write where a group begins and
 * ends.
 */
#include "support/drive/store_faults.h"

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <charconv>
#include <string_view>

namespace Reelplot::Testing {
namespace {

enum class Fault { KillAtWrite, FullAfterWrites, KillInGroup };

struct Faults {
    Fault fault = Fault::KillAtWrite;
    // Serves the two faults that count writes over the whole run; a kill in a group uses `group`
    // and `groupWrite` instead.
    long limit = 0;
    long writes = 0;
    /// For a kill in a write group: the group's number from the start of the run, the write within it, and where the
    /// run stands.
    long group = 0;
    long groupWrite = 0;
    long groups = 0;
    long writesInGroup = 0;
    bool inGroup = false;
    // The VFS that was the default before ours took its place; real files are opened through it.
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    sqlite3_io_methods methods{};
};

Faults faults;

/// A store file of the disk with faults: the real file lives in the bytes right after it.
struct FaultFile {
    // Must stay the first member: SQLite knows a file by its sqlite3_file pointer, which Real and
    // Open cast to FaultFile.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<FaultFile*>(file)->real;
}

// Counts as well as answers, so it must run exactly once for a write. With group 2 and write 3,
// writes of group 1 return early and leave `writesInGroup` alone; in group 2 the counter goes 1,
// 2, 3 and the third call returns true.
bool KillsAtThisWrite() {
    if (faults.fault == Fault::KillAtWrite)
        return faults.writes == faults.limit;
    if (faults.fault != Fault::KillInGroup || !faults.inGroup || faults.groups != faults.group)
        return false;
    return ++faults.writesInGroup == faults.groupWrite;
}

// The write is counted before it is judged, so numbering starts at 1. With full-after-writes=2,
// writes 1 and 2 pass and write 3 gets SQLITE_FULL; with a limit of 0 the first one is already
// refused, while kill-at-write=0 never matches.
int Write(sqlite3_file* file, const void* data, int size, sqlite3_int64 offset) {
    sqlite3_file* real = Real(file);
    ++faults.writes;
    if (faults.fault == Fault::FullAfterWrites && faults.writes > faults.limit)
        return SQLITE_FULL;
    if (KillsAtThisWrite()) {
        // Torn, as a power cut or a kill inside the system call may leave it.
        real->pMethods->xWrite(real, data, size / 2, offset);
        // SIGKILL cannot be caught, so no destructor, rollback or flush tidies up after the torn
        // write.
        kill(getpid(), SIGKILL);
    }
    return real->pMethods->xWrite(real, data, size, offset);
}

int Close(sqlite3_file* file) {
    sqlite3_file* real = Real(file);
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}

// Fills the one method table that wrapped files share. The lambdas capture nothing, as SQLite
// takes plain function pointers; each finds its real file, and that file's own methods, from its
// argument.
void ForwardMethods(const sqlite3_io_methods& real) {
    sqlite3_io_methods& m = faults.methods;
    m.iVersion = real.iVersion < 3 ? real.iVersion : 3;
    m.xClose = Close;
    m.xWrite = Write;
    m.xRead = [](sqlite3_file* f, void* data, int size, sqlite3_int64 offset) {
        return Real(f)->pMethods->xRead(Real(f), data, size, offset);
    };
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); };
    m.xSync = [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); };
    m.xLock = [](sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); };
    m.xUnlock = [](sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    };
    m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    };
    m.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); };
    // SQLite writes to the mapped pages directly, so changes to shared memory do not pass through
    // Write and are not counted.
    m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
    };
    m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    };
    m.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
    m.xShmUnmap = [](sqlite3_file* f, int drop) { return Real(f)->pMethods->xShmUnmap(Real(f), drop); };
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* wrapped = reinterpret_cast<FaultFile*>(file);
    // The room behind the wrapper exists because `szOsFile` was enlarged at registration.
    wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
    // SQLite takes null methods to mean that there is nothing to close, so this stays null unless
    // the real open succeeds.
    wrapped->base.pMethods = nullptr;
    const int code = faults.real->xOpen(faults.real, name, wrapped->real, flags, outFlags);
    if (code != SQLITE_OK || !wrapped->real->pMethods)
        return code;
    // Version 0 marks the table as not yet filled, which makes the first successful open fill it.
    if (faults.methods.iVersion == 0)
        ForwardMethods(*wrapped->real->pMethods);
    wrapped->base.pMethods = &faults.methods;
    return code;
}

/// Follows the store's write groups by their statements: a group runs from its BEGIN to the end of its COMMIT or
/// ROLLBACK, and its writes reach the disk at the COMMIT.
int FollowGroups(unsigned event, void*, void* statement, void*) {
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
    const std::string_view text = sql ? sql : "";
    // The match is on the exact start of the text: "BEGIN IMMEDIATE" opens a group, "begin" does
    // not. This event comes as the statement starts to run.
    if (event == SQLITE_TRACE_STMT && text.starts_with("BEGIN")) {
        faults.inGroup = true;
        ++faults.groups;
        faults.writesInGroup = 0;
    } else if (event == SQLITE_TRACE_PROFILE && faults.inGroup &&
               (text.starts_with("COMMIT") || text.starts_with("ROLLBACK"))) {
        // The profile event comes when the statement has finished, so writes made by the COMMIT
        // itself were still counted inside the group.
        faults.inGroup = false;
        // A group with fewer writes than the one aimed at is killed once it has landed, before the game goes on.
        if (faults.groups == faults.group)
            kill(getpid(), SIGKILL);
    }
    return 0;
}

// SQLite calls this for each connection it opens. Connections share `faults`, so their groups are
// numbered in one sequence.
int WatchGroups(sqlite3* database, const char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(database, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, FollowGroups, nullptr);
    return SQLITE_OK;
}

// Takes the whole text or nothing: "12x" leaves characters over, "" is no number and "-1" is out
// of range. Zero passes, and a caller that cannot use it must refuse it.
bool ParseCount(std::string_view number, long& count) {
    const auto parsed = std::from_chars(number.data(), number.data() + number.size(), count);
    return parsed.ec == std::errc() && parsed.ptr == number.data() + number.size() && count >= 0;
}

}  // namespace

bool InstallStoreFaults(const std::string& spec, std::string& error) {
    if (spec.empty())
        return true;
    const std::string_view text(spec);
    const auto equals = text.find('=');
    const std::string_view kind = text.substr(0, equals);
    // A spec without "=" yields an empty number, which the parsing below refuses.
    const std::string_view number = equals == std::string_view::npos ? "" : text.substr(equals + 1);
    if (kind == "kill-at-write")
        faults.fault = Fault::KillAtWrite;
    else if (kind == "full-after-writes")
        faults.fault = Fault::FullAfterWrites;
    else if (kind == "kill-in-group")
        faults.fault = Fault::KillInGroup;
    else {
        error = "unknown store fault: " + spec;
        return false;
    }
    if (faults.fault == Fault::KillInGroup) {
        // "kill-in-group=2,3" gives group 2 and write 3. Zeros are refused because both counters
        // start at 1 and would never match.
        const auto comma = number.find(',');
        if (comma == std::string_view::npos || !ParseCount(number.substr(0, comma), faults.group) ||
            !ParseCount(number.substr(comma + 1), faults.groupWrite) || faults.group == 0 || faults.groupWrite == 0) {
            error = "not a group and a write in it: " + spec;
            return false;
        }
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(WatchGroups));
    } else if (!ParseCount(number, faults.limit)) {
        error = "not a count of writes: " + spec;
        return false;
    }
    // Must come before the registration below, after which the default would be our own VFS and
    // Open would call itself.
    faults.real = sqlite3_vfs_find(nullptr);
    if (!faults.real) {
        error = "no disk to put faults under";
        return false;
    }
    // Copying keeps the real functions for whatever is not replaced here, such as deleting a file.
    // `pNext` is cleared because the link belongs to SQLite's own list.
    faults.vfs = *faults.real;
    faults.vfs.zName = "store-faults";
    faults.vfs.pNext = nullptr;
    // SQLite allocates this many bytes for a file, enough for the wrapper with the real file
    // behind it.
    faults.vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + faults.real->szOsFile;
    faults.vfs.xOpen = Open;
    // The 1 makes this the default, so a store opened without naming a VFS goes through it.
    if (sqlite3_vfs_register(&faults.vfs, 1) != SQLITE_OK) {
        error = "cannot put faults under the store";
        return false;
    }
    return true;
}

}  // namespace Reelplot::Testing
