#pragma once

#include "engine/base/names.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

/// The player's persistent key-value store: `preferences.sqlite` in the data folder, opened on first use.
///
/// Every write is committed at once, so a value written just before the process is killed is there at the next start.
/// `Save()` also syncs it to the disk, so that it outlives a power cut; the app calls it when the game is paused, and
/// the end of the run does it too.
///
/// Each key holds one value of one type: a string, a 32-bit int or a 32-bit float. A bool is kept as the int 0 or 1:
/// `GetInt` of a bool gives 0 or 1, and `GetBool` of any int gives whether it is non-zero. Reading a key as another
/// type than it holds:
///
/// | held   | GetString  | GetInt     | GetFloat           | GetBool        |
/// |--------|------------|------------|--------------------|----------------|
/// | string | the string | `fallback` | `fallback`         | `fallback`     |
/// | int    | `fallback` | the int    | the int, as float  | int != 0       |
/// | float  | `fallback` | `fallback` | the float          | `fallback`     |
///
/// A float is not read as an int because that would silently drop its fraction; numbers are not read as text
/// because their spelling is no contract. A missing key gives `fallback` too. Main thread only.
namespace Reelplot::Engine::Preferences {

using Value = std::variant<std::string, int, float>;

std::string GetString(std::string_view key, std::string_view fallback = {});
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
bool GetBool(std::string_view key, bool fallback = false);

/// The value with its type, or null when the key is missing. For developer tools and scripted runs.
std::optional<Value> Find(std::string_view key);

/// Writes replace the key's value whatever type it held. A write that the disk refuses is logged; the store then
/// keeps its old value.
void SetString(std::string_view key, std::string_view value);
void SetInt(std::string_view key, int value);
/// A NaN is refused and logged, as the store cannot hold it; the key keeps its old value.
void SetFloat(std::string_view key, float value);
void SetBool(std::string_view key, bool value);

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

/// Every key, sorted by its UTF-8 bytes.
std::vector<std::string> Keys();

/// Syncs every written value to the disk. Inside a group, once the group ends.
void Save();

/// Writes that belong together, such as a price and what it bought: between `BeginGroup` and `EndGroup` they reach
/// the store all at once or not at all, so that neither a kill nor a full disk leaves half of them. Groups nest; the
/// outermost one commits. `EndGroup` of the outermost group is false when its writes were undone because one of them
/// or the commit was refused: the store then holds what it held before the group. An inner `EndGroup` gives true.
void BeginGroup();
bool EndGroup();

/// What went wrong when the store was opened, or when it was first written, which the opening tries. The app prints
/// `message` as its one line about it, and the game tells the player by `kind`.
struct OpenProblem {
    enum class Kind {
        /// The file was no store or was corrupt: it was moved aside and a new store started.
        Unreadable,
        /// No store could be opened there (no data folder, no permission, a folder in the file's place).
        Unopenable,
        /// The store can be read but not written; the run goes on with a copy of it.
        ReadOnly,
        /// The disk is full: the store could not be started, or it refused the write that the opening tries.
        DiskFull,
    };
    Kind kind = Kind::Unreadable;
    std::string message;
    /// Where an unreadable store was moved to, keeping it for a look; empty when nothing was moved.
    std::string movedTo;
    /// The run keeps its preferences in memory only, and leaves whatever is on the disk as it was.
    bool inMemory = false;
};

/// Written to the new store that replaces an unreadable one: the file name the unreadable one was moved to. It stays
/// until the game deletes it, having told the player, so that a run that ends first still leaves the news for the
/// next one.
inline constexpr std::string_view UnreadableStoreKeptAsKey = "Preferences.unreadableStoreKeptAs";

/// Opens the store if it is not open yet, and tells whether that went wrong: a file that is no database or is corrupt
/// is moved aside (never overwritten) and a new store is started; a store that can be read but not written is copied
/// into memory; a store that cannot be opened at all (no permission, no data folder, a full disk) leaves the run with
/// preferences in memory only. A store that refuses its first write as a full disk does stays in use, as later
/// writes may find room.
std::optional<OpenProblem> OpeningProblem();

}  // namespace Reelplot::Engine::Preferences
