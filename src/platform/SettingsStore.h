// The store that stands in for the registry key of the editor: a file in QSettings' native
// format for organisation "Orrel" and application "Ardentale" (on Linux
// ~/.config/Orrel/Ardentale.conf). Values lie directly under the store, with no group.
// Strings are raw bytes and come back exactly as they were written; integers and booleans
// are numbers (booleans 0 and 1); binary values are raw bytes. A missing value yields the
// default. Every write goes to disk at once through a temporary file that is checked to read
// back whole before it replaces the file, so a write that fails (a full disk, a folder that
// cannot be written) raises ESettingsError and leaves the file and the store as they were.
// Reads follow the file: a change made by another store shows at the next read.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

class QVariant;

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
    struct TState;
    // The file's values, read anew when the file changed since they were last read.
    const TState& Current() const;
    // Writes the values with the change applied; raises ESettingsError.
    void Change(const std::string& name, const QVariant* value);

    std::string fileName_;
    std::unique_ptr<TState> state_;
};
