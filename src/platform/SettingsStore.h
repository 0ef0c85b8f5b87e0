// The store that stands in for the registry key of the editor: QSettings in its native
// format for organisation "Orrel" and application "Ardentale" (on Linux
// ~/.config/Orrel/Ardentale.conf). Values lie directly under the store, with no group.
// Strings are raw bytes and come back exactly as they were written; integers and booleans
// are numbers (booleans 0 and 1); binary values are raw bytes. A missing value yields the
// default. Every write is flushed, and a write the system refuses raises ESettingsError.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

class QSettings;

class ESettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TSettingsStore {
public:
    // The user's store of the editor.
    TSettingsStore();
    // A store in the given file (same format), for tools and tests.
    explicit TSettingsStore(const std::string& fileName);
    ~TSettingsStore();
    TSettingsStore(const TSettingsStore&) = delete;
    TSettingsStore& operator=(const TSettingsStore&) = delete;

    std::string FileName() const;

    bool ValueExists(const std::string& name) const;
    std::string ReadString(const std::string& name, const std::string& defaultValue) const;
    int32_t ReadInteger(const std::string& name, int32_t defaultValue) const;
    bool ReadBool(const std::string& name, bool defaultValue) const;
    // The bytes of a binary value, or nothing when it is missing.
    std::optional<std::string> ReadBinary(const std::string& name) const;

    void WriteString(const std::string& name, const std::string& value);
    void WriteInteger(const std::string& name, int32_t value);
    void WriteBool(const std::string& name, bool value);
    void WriteBinary(const std::string& name, const std::string& bytes);
    void DeleteValue(const std::string& name);

private:
    void Flush();
    std::unique_ptr<QSettings> settings_;
};
