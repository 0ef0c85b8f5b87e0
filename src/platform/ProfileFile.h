// Private profile (ini) files with the semantics of the Windows profile functions: section
// and key names match without regard to case, a missing file, section or key reads as the
// default, and a write changes only the one line it concerns, so every other line of the
// file (comments, blank lines, unknown keys, other sections) is kept byte for byte. Values
// are raw bytes; new lines end in CR LF. Every write goes to disk at once, through a
// temporary file renamed over the old one.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

class EIniFileException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Integer text as the profile readers accept it: optional sign, decimal digits, or hex after
// "$" or "0x"; anything else (or a value outside 32 bits) gives the default.
int32_t StrToIntDef(std::string_view text, int32_t defaultValue);

class TProfileFile {
public:
    explicit TProfileFile(std::string fileName) : fileName_(std::move(fileName)) {}

    const std::string& FileName() const { return fileName_; }

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    int32_t ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const;
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    bool SectionExists(std::string_view section) const;

    // Raise EIniFileException when a name or the value holds CR or LF, or when the file
    // cannot be read or written (the old file then stays as it was); only a missing file
    // counts as empty. Reads give their defaults for a file that cannot be read.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);
    // Removes the key from the section; a file without it is left untouched (not created).
    void DeleteKey(std::string_view section, std::string_view key);

private:
    std::string fileName_;
};
