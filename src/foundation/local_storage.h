#pragma once

#include <string>
#include <string_view>

namespace Reelplot {

/// A persistent store of typed values under text keys.
class ILocalStorage {
public:
    virtual ~ILocalStorage() = default;

    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual int GetInt(std::string_view key, int defaultValue = 0) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0) = 0;
    virtual void SetBool(std::string_view key, bool value) = 0;
    virtual bool GetBool(std::string_view key, bool defaultValue = false) = 0;
    virtual bool HasKey(std::string_view key) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    /// Makes everything written so far durable.
    virtual void Save() = 0;
    /// Writes between these two land together or not at all; `EndGroup` is false when they were undone. A store
    /// that commits nothing in part needs neither.
    virtual void BeginGroup() {}
    virtual bool EndGroup() { return true; }
};

/// The store over the platform's preferences. Every write is committed at once, so a value outlives a crash right
/// after it was set; `Save` also syncs the store to the disk.
class PrefsStorage final : public ILocalStorage {
public:
    void SetString(std::string_view key, std::string_view value) override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") override;
    void SetInt(std::string_view key, int value) override;
    int GetInt(std::string_view key, int defaultValue = 0) override;
    void SetFloat(std::string_view key, float value) override;
    float GetFloat(std::string_view key, float defaultValue = 0) override;
    void SetBool(std::string_view key, bool value) override;
    bool GetBool(std::string_view key, bool defaultValue = false) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override;
    void BeginGroup() override;
    bool EndGroup() override;
};

}  // namespace Reelplot
