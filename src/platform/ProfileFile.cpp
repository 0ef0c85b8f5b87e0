/*
 * Handles an ini file as a list of lines, each kept with its own terminator, so lines that are not
 * edited join back into the same bytes. Every call loads and parses the file afresh; the object
 * holds only the file name. A read goes through LookUp, which finds the section's span and then
 * the key inside it. A write follows the same path, edits the list and hands it to Store, which
 * replaces the whole file. Reads treat a failed load as an empty file, while writes let the
 * exception through, so a file that could not be read is not replaced by a nearly empty one.
 */
#include "ProfileFile.h"

#include "CodePage.h"
#include "Streams.h"

#include <cerrno>
#include <climits>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace {

// One line of the file: its text without the terminator, and the terminator as found.
struct TLine {
    // A carriage return stays in the text unless it stands directly before the line feed.
    std::string text;
    std::string end;
};

// "a\r\nb" gives {"a", CR LF} and {"b", ""}. A final line feed adds no empty line after it, and an
// empty file gives no lines at all, which WriteString relies on to know that there is no last line
// to terminate.
std::vector<TLine> SplitLines(const std::string& bytes)
{
    std::vector<TLine> lines;
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t lf = bytes.find('\n', pos);
        if (lf == std::string::npos) {
            lines.push_back({bytes.substr(pos), std::string()});
            break;
        }
        size_t textEnd = lf;
        // The bound matters for an empty line: there the byte before the line feed belongs to the
        // line above, or does not exist at the start of the file.
        if (textEnd > pos && bytes[textEnd - 1] == '\r')
            --textEnd;
        lines.push_back({bytes.substr(pos, textEnd - pos), bytes.substr(textEnd, lf + 1 - textEnd)});
        pos = lf + 1;
    }
    return lines;
}

std::string JoinLines(const std::vector<TLine>& lines)
{
    std::string bytes;
    for (const auto& l : lines)
        bytes += l.text + l.end;
    return bytes;
}

// Carriage return is included because SplitLines takes off just one, so "\r\r\n" leaves one in the
// text.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The section name of a "[name]" line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line)
{
    line = Trim(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    line.remove_prefix(1);
    // A missing "]" still makes a header, so "[Main" names "Main"; text after the first "]" is
    // ignored.
    const size_t close = line.find(']');
    return Trim(close == std::string_view::npos ? line : line.substr(0, close));
}

// Both views point into the text of the line they were parsed from, so they are valid only until
// that text changes or its line moves.
struct TKeyLine {
    std::string_view key;
    std::string_view value;
};

// The first "=" divides the line: "a = b=c" gives key "a" and value "b=c". A header such as
// "[a=b]" is not a key line, and a line without "=" is none either.
std::optional<TKeyLine> KeyLine(std::string_view line)
{
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos || SectionName(line))
        return std::nullopt;
    return TKeyLine{Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))};
}

// Where a section's lines are: the header's index and the index after its last line.
struct TSectionSpan {
    size_t header;
    size_t end;
};

// The first section of that name wins, and its span runs to the next header of whatever name, or
// to the end of the file. A second section with the same name is therefore neither read nor
// written.
std::optional<TSectionSpan> FindSection(const std::vector<TLine>& lines, std::string_view section)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto name = SectionName(lines[i].text);
        if (!name || !SameTextIgnoreCase(*name, section))
            continue;
        size_t end = i + 1;
        while (end < lines.size() && !SectionName(lines[end].text))
            ++end;
        return TSectionSpan{i, end};
    }
    return std::nullopt;
}

// Returns an index into all the lines, not one relative to the header. With duplicate keys the
// first one counts.
std::optional<size_t> FindKey(const std::vector<TLine>& lines, const TSectionSpan& span, std::string_view key)
{
    for (size_t i = span.header + 1; i < span.end; ++i) {
        const auto kl = KeyLine(lines[i].text);
        if (kl && SameTextIgnoreCase(kl->key, key))
            return i;
    }
    return std::nullopt;
}

// The file's bytes; a missing file counts as empty.
std::string LoadBytes(const std::string& fileName)
{
    try {
        return ReadWholeFile(fileName);
    } catch (const EStreamError& e) {
        // The read error alone does not tell a missing file from an unreadable one, so the path is
        // examined again. ENOTDIR means that a parent in the path is not a folder, so the file
        // cannot exist either.
        struct stat st {};
        if (::stat(fileName.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR))
            return std::string();
        throw EIniFileException("Unable to read " + fileName + ": " + e.what());
    }
}

// For reads, which give their defaults: a file that cannot be read counts as empty too.
std::string LoadBytesForReading(const std::string& fileName)
{
    try {
        return LoadBytes(fileName);
    } catch (const EIniFileException&) {
        return std::string();
    }
}

std::optional<std::string> LookUp(const std::string& fileName, std::string_view section, std::string_view key)
{
    const auto lines = SplitLines(LoadBytesForReading(fileName));
    const auto span = FindSection(lines, section);
    if (!span)
        return std::nullopt;
    const auto index = FindKey(lines, *span, key);
    if (!index)
        return std::nullopt;
    // FindKey picked this line because it parses as a key line, so the result can be used
    // unchecked. The view points into `lines` and is copied into a string before they go.
    std::string_view value = KeyLine(lines[*index].text)->value;
    // A value in matching quotes is read without them.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

// A line break inside a name or value would be split at the next load and could turn into a key or
// a header of its own.
void RefuseLineBreaks(std::string_view what, std::string_view text)
{
    if (text.find_first_of("\r\n") != std::string_view::npos)
        throw EIniFileException("A profile " + std::string(what) + " must not hold a line break");
}

// Turns the stream error into EIniFileException, so callers of the write methods have one type to
// catch.
void Store(const std::string& fileName, const std::vector<TLine>& lines)
{
    try {
        WriteFileAtomically(fileName, JoinLines(lines));
    } catch (const EStreamError& e) {
        throw EIniFileException("Unable to write to " + fileName + ": " + e.what());
    }
}

// The line before an inserted one must end, or the two would run together.
void Terminate(TLine& line)
{
    if (line.end.empty())
        line.end = "\r\n";
}

} // namespace

int32_t StrToIntDef(std::string_view text, int32_t defaultValue)
{
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (!s.empty() && s.front() == '$') {
        base = 16;
        s.remove_prefix(1);
    } else if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    // Catches blank text, a lone sign and a lone "$". A lone "0x" is too short to count as a
    // prefix, so its "x" fails as a decimal digit below.
    if (s.empty())
        return defaultValue;
    uint64_t value = 0;
    for (const char c : s) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return defaultValue;
        // The total is at most 0xFFFFFFFF before this step, so the product fits 64 bits and the
        // check after each digit stops long input before it can overflow.
        value = value * base + digit;
        if (value > 0xFFFFFFFFull)
            return defaultValue;
    }
    if (base == 10) {
        // The negative range reaches one further: "-2147483648" is accepted, "2147483648" gives
        // the default.
        if (value > (negative ? 0x80000000ull : 0x7FFFFFFFull))
            return defaultValue;
        return negative ? static_cast<int32_t>(-static_cast<int64_t>(value)) : static_cast<int32_t>(value);
    }
    // Hex covers the full 32 bits and wraps into the negative range.
    const auto bits = static_cast<int32_t>(static_cast<uint32_t>(value));
    // Negating as unsigned avoids signed overflow: "$FFFFFFFF" is -1, "-$FFFFFFFF" is 1, and
    // "-$80000000" stays the lowest value.
    return negative ? static_cast<int32_t>(0u - static_cast<uint32_t>(bits)) : bits;
}

std::string TProfileFile::ReadString(std::string_view section, std::string_view key,
                                     std::string_view defaultValue) const
{
    auto value = LookUp(fileName_, section, key);
    // A key that is present with nothing after "=" reads as an empty string, not as the default.
    return value ? *value : std::string(defaultValue);
}

int32_t TProfileFile::ReadInteger(std::string_view section, std::string_view key, int32_t defaultValue) const
{
    const auto value = LookUp(fileName_, section, key);
    return value ? StrToIntDef(*value, defaultValue) : defaultValue;
}

bool TProfileFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const
{
    // Any number but 0 is true. Words such as "true" are not numbers and give the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool TProfileFile::ValueExists(std::string_view section, std::string_view key) const
{
    return LookUp(fileName_, section, key).has_value();
}

bool TProfileFile::SectionExists(std::string_view section) const
{
    return FindSection(SplitLines(LoadBytesForReading(fileName_)), section).has_value();
}

void TProfileFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    // The checks come before the load, so a refused call has not touched the file.
    RefuseLineBreaks("section name", section);
    RefuseLineBreaks("key name", key);
    RefuseLineBreaks("value", value);
    auto lines = SplitLines(LoadBytes(fileName_));
    const auto span = FindSection(lines, section);
    if (!span) {
        if (!lines.empty())
            Terminate(lines.back());
        lines.push_back({"[" + std::string(section) + "]", "\r\n"});
        lines.push_back({std::string(key) + "=" + std::string(value), "\r\n"});
    } else if (const auto index = FindKey(lines, *span, key)) {
        // The comparison is with the raw value, quotes included: writing x over a quoted "x"
        // rewrites the line without quotes. An equal value skips the disk write.
        const auto old = KeyLine(lines[*index].text);
        if (old->value == value)
            return;
        // Keep the key's spelling as the file has it.
        lines[*index].text = std::string(old->key) + "=" + std::string(value);
    } else {
        // After the section's last non-blank line, so trailing blank lines stay between sections.
        size_t at = span->end;
        // Stops just below the header, so the new line cannot land above it. With the header at 0,
        // a key at 1, a blank line at 2 and the end at 3, the key goes in at 2.
        while (at > span->header + 1 && Trim(lines[at - 1].text).empty())
            --at;
        Terminate(lines[at - 1]);
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
                     TLine{std::string(key) + "=" + std::string(value), "\r\n"});
    }
    Store(fileName_, lines);
}

void TProfileFile::WriteInteger(std::string_view section, std::string_view key, int32_t value)
{
    WriteString(section, key, std::to_string(value));
}

void TProfileFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void TProfileFile::DeleteKey(std::string_view section, std::string_view key)
{
    auto lines = SplitLines(LoadBytes(fileName_));
    const auto span = FindSection(lines, section);
    if (!span)
        return;
    bool changed = false;
    // Going backwards keeps the indexes still to be visited valid after an erase. All duplicates
    // go, since removing only the first would let the next one take effect. The test uses i before
    // the decrement, so the body runs from end - 1 down to header + 1.
    for (size_t i = span->end; i-- > span->header + 1;) {
        const auto kl = KeyLine(lines[i].text);
        if (kl && SameTextIgnoreCase(kl->key, key)) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            changed = true;
        }
    }
    if (changed)
        Store(fileName_, lines);
}
