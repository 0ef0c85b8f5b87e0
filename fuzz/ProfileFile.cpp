// Private profile (ini) files: the input is the file. The first section and its first key
// are read, a key is written into that section and deleted again; the value written must
// read back, and the key read first must keep its value through both rewrites.
#include "FuzzSupport.h"

#include "CodePage.h"
#include "ProfileFile.h"

#include <fstream>

namespace {

std::string_view Trim(std::string_view s)
{
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// The first "[name]" line's name and the first "key=" of the lines after it.
void FirstSectionAndKey(const std::string& bytes, std::string& section, std::string& key)
{
    size_t pos = 0;
    bool inSection = false;
    while (pos < bytes.size()) {
        size_t lf = bytes.find('\n', pos);
        if (lf == std::string::npos)
            lf = bytes.size();
        const std::string_view line = Trim(std::string_view(bytes).substr(pos, lf - pos));
        pos = lf + 1;
        if (!line.empty() && line.front() == '[') {
            if (inSection)
                return;
            const std::string_view rest = line.substr(1);
            section = Trim(rest.substr(0, rest.find(']')));
            inSection = true;
        } else if (inSection && line.find('=') != std::string_view::npos) {
            key = Trim(line.substr(0, line.find('=')));
            return;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TFuzzFolder folder;
    const std::string bytes = FuzzBytes(data, size);
    const std::string fileName = folder.Path + "fuzz.ini";
    std::ofstream(fileName, std::ios::binary | std::ios::trunc) << bytes;

    std::string section = "Fuzz", key;
    FirstSectionAndKey(bytes, section, key);
    TProfileFile ini(fileName);
    const bool hadKey = ini.ValueExists(section, key);
    const std::string before = ini.ReadString(section, key, "(none)");
    ini.ReadInteger(section, key, -1);
    const bool other = !SameTextIgnoreCase(key, "FuzzKey");

    try {
        ini.WriteString(section, "FuzzKey", "fuzz value");
    } catch (const EIniFileException&) {
        FUZZ_CHECK(section.find_first_of("\r\n") != std::string::npos);
        return 0;
    }
    FUZZ_CHECK(ini.SectionExists(section));
    FUZZ_CHECK(ini.ReadString(section, "FuzzKey", "") == "fuzz value");
    if (other) {
        FUZZ_CHECK(ini.ValueExists(section, key) == hadKey);
        FUZZ_CHECK(ini.ReadString(section, key, "(none)") == before);
    }
    ini.DeleteKey(section, "FuzzKey");
    FUZZ_CHECK(!ini.ValueExists(section, "FuzzKey"));
    if (other)
        FUZZ_CHECK(ini.ReadString(section, key, "(none)") == before);
    return 0;
}
