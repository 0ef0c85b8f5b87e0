/*
 * Converts text between the editor's code page, Unicode and file names, and decides which code
 * page is in use. GetCodePage settles the value on first use and caches it in currentCodePage; the
 * lead-byte test, the comparison and the conversions all read it from there. The conversions share
 * one Converter, whose iconv descriptors follow the code page, and run the Convert loop with their
 * own handler for sequences that cannot be converted. The cache and the descriptors are
 * process-wide and have no locking.
 */
#include "CodePage.h"

#include <QFile>
#include <QSettings>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iconv.h>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// Empty until the first GetCodePage or SetCodePage, and again after ResetCodePage.
std::optional<int> currentCodePage;

// The one list of supported code pages: IsSupportedCodePage tests for null here, so a page added
// here becomes selectable at once. A double-byte page also needs its entries in
// IsDoubleByteCodePage and IsLeadByte.
const char* IconvName(int codePage)
{
    switch (codePage) {
    case 932:
        return "CP932";
    case 936:
        return "CP936";
    case 949:
        return "CP949";
    case 950:
        return "CP950";
    case 1251:
        return "CP1251";
    case 1252:
        return "CP1252";
    default:
        return nullptr;
    }
}

// substr clamps to the length of s, so a text shorter than the prefix simply compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix)
{
    return s.substr(0, prefix.size()) == prefix;
}

// Language (and region) part of a locale name: "zh_TW.Big5@x" -> "zh_TW".
std::string_view LocaleBase(std::string_view name)
{
    const auto end = name.find_first_of(".@");
    return end == std::string_view::npos ? name : name.substr(0, end);
}

// Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in code page 1252; Windows maps
// them onto the control characters of the same number, so they survive a round trip.
bool IsUndefined1252(unsigned c)
{
    return c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
}

// One iconv descriptor per direction, opened for the code page in use and kept.
class Converter {
public:
    ~Converter() { Close(); }
    // Returns a descriptor that the converter keeps and the caller must not close. The code page
    // must be a supported one, since IconvName gives null for others.
    iconv_t Get(int codePage, bool toUnicode)
    {
        // codePage_ starts at 0, which is no supported page, so the first call opens the
        // descriptors. Both are replaced together and always belong to the same page.
        if (codePage != codePage_) {
            Close();
            codePage_ = codePage;
            toUtf8_ = iconv_open("UTF-8", IconvName(codePage));
            fromUtf8_ = iconv_open(IconvName(codePage), "UTF-8");
        }
        iconv_t cd = toUnicode ? toUtf8_ : fromUtf8_;
        if (cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv cannot convert code page " + std::to_string(codePage));
        // Puts the descriptor back into its initial state, so nothing from an earlier conversion
        // carries over.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        return cd;
    }

private:
    void Close()
    {
        if (toUtf8_ != reinterpret_cast<iconv_t>(-1))
            iconv_close(toUtf8_);
        if (fromUtf8_ != reinterpret_cast<iconv_t>(-1))
            iconv_close(fromUtf8_);
        toUtf8_ = fromUtf8_ = reinterpret_cast<iconv_t>(-1);
        codePage_ = 0;
    }
    int codePage_ = 0;
    iconv_t toUtf8_ = reinterpret_cast<iconv_t>(-1);
    iconv_t fromUtf8_ = reinterpret_cast<iconv_t>(-1);
};

Converter& TheConverter()
{
    static Converter converter;
    return converter;
}

// Converts with iconv; on a sequence the target lacks, calls onInvalid with the rest of the
// input, which appends a replacement and returns how many input bytes it consumed.
template <typename OnInvalid> std::string Convert(iconv_t cd, std::string_view input, OnInvalid onInvalid)
{
    std::string out;
    // The constant part leaves room for at least one whole character even when the input is a
    // single byte, so each round makes progress.
    std::vector<char> buf(input.size() * 4 + 16);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    while (inLeft > 0) {
        char* outPtr = buf.data();
        size_t outLeft = buf.size();
        const size_t r = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        // iconv may have converted a good part before it stopped, so its output is kept before the
        // result is examined.
        out.append(buf.data(), outPtr - buf.data());
        if (r != static_cast<size_t>(-1))
            break;
        // The buffer was full; in and inLeft already stand behind the converted part, and the next
        // round starts with an empty buffer.
        if (errno == E2BIG)
            continue;
        // EILSEQ or EINVAL (a truncated sequence at the end): replace and go on.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // The handler must consume at least one byte and no more than rest holds, or the loop
        // would not end or inLeft would wrap around.
        const size_t used = onInvalid(std::string_view(in, inLeft), out);
        in += used;
        inLeft -= used;
    }
    return out;
}

size_t Utf8SequenceLength(unsigned char c)
{
    if (c < 0x80)
        return 1;
    if ((c & 0xE0) == 0xC0)
        return 2;
    if ((c & 0xF0) == 0xE0)
        return 3;
    if ((c & 0xF8) == 0xF0)
        return 4;
    // A continuation or invalid byte counts as one, so a caller skipping by this length still
    // moves on.
    return 1;
}

} // namespace

bool IsSupportedCodePage(int codePage)
{
    return IconvName(codePage) != nullptr;
}

bool IsDoubleByteCodePage(int codePage)
{
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

int CodePageForLocale(std::string_view localeName)
{
    const std::string_view base = LocaleBase(localeName);
    // These regions must be tested before the general "zh_" case, which would give them 936.
    if (base == "zh_TW" || base == "zh_HK" || base == "zh_MO")
        return 950;
    if (base == "zh" || StartsWith(base, "zh_"))
        return 936;
    if (base == "ja" || StartsWith(base, "ja_"))
        return 932;
    if (base == "ko" || StartsWith(base, "ko_"))
        return 949;
    if (base == "ru" || StartsWith(base, "ru_"))
        return 1251;
    return 1252;
}

int LocaleCodePage()
{
    for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(var);
        // A variable that is set but empty counts as unset, and the next one is tried.
        if (value && *value)
            return CodePageForLocale(value);
    }
    return 1252;
}

int GetCodePage()
{
    if (!currentCodePage) {
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Orrel", "Ardentale");
        bool ok = false;
        const int stored = settings.value("CodePage").toInt(&ok);
        // A missing, non-numeric or unsupported value, such as 1250, falls back to the locale. The
        // result is cached, so later changes to the settings or environment are not seen until
        // ResetCodePage.
        currentCodePage = ok && IsSupportedCodePage(stored) ? stored : LocaleCodePage();
    }
    return *currentCodePage;
}

void SetCodePage(int codePage)
{
    if (!IsSupportedCodePage(codePage))
        throw std::invalid_argument("unsupported code page " + std::to_string(codePage));
    // Changes this process alone; the stored setting is not written.
    currentCodePage = codePage;
}

void ResetCodePage()
{
    currentCodePage.reset();
}

bool IsLeadByte(unsigned char c)
{
    switch (GetCodePage()) {
    case 932:
        return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
    case 936:
    case 949:
    case 950:
        return c >= 0x81 && c <= 0xFE;
    default:
        return false;
    }
}

bool SameTextIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    const bool dbcs = IsDoubleByteCodePage(GetCodePage());
    for (size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = a[i], y = b[i];
        if (dbcs && IsLeadByte(x)) {
            // Trail bytes can have the values of ASCII letters: in 932, 0x83 0x41 and 0x83 0x61
            // are different characters, and folding would make them equal.
            if (x != y || i + 1 >= a.size() || a[i + 1] != b[i + 1])
                return false;
            ++i;
            continue;
        }
        auto fold = [](unsigned char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
        };
        if (fold(x) != fold(y))
            return false;
    }
    return true;
}

QString CodePageToUnicode(std::string_view bytes, bool* ok)
{
    if (ok)
        *ok = true;
    const int codePage = GetCodePage();
    const std::string utf8 = Convert(TheConverter().Get(codePage, true), bytes,
                                     [&](std::string_view rest, std::string& out) -> size_t {
                                         const auto c = static_cast<unsigned char>(rest[0]);
                                         if (codePage == 1252 && IsUndefined1252(c)) {
                                             // 0xC2 followed by the byte is the UTF-8 form of the
                                             // control character with the same number: 0x81
                                             // becomes C2 81, which is U+0081.
                                             out += static_cast<char>(0xC2);
                                             out += static_cast<char>(c);
                                         } else {
                                             out += "\xEF\xBF\xBD";
                                             if (ok)
                                                 *ok = false;
                                         }
                                         // One byte is skipped, so the byte after a bad lead byte
                                         // is decoded on its own.
                                         return 1;
                                     });
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

std::string UnicodeToCodePage(const QString& text, bool* ok)
{
    if (ok)
        *ok = true;
    const int codePage = GetCodePage();
    const QByteArray utf8 = text.toUtf8();
    return Convert(TheConverter().Get(codePage, false), std::string_view(utf8.constData(), utf8.size()),
                   [&](std::string_view rest, std::string& out) -> size_t {
                       const auto c0 = static_cast<unsigned char>(rest[0]);
                       // The reverse of the mapping in CodePageToUnicode: C2 81 turns back into
                       // the single byte 0x81.
                       if (codePage == 1252 && c0 == 0xC2 && rest.size() > 1 &&
                           IsUndefined1252(static_cast<unsigned char>(rest[1]))) {
                           out += rest[1];
                           return 2;
                       }
                       out += '?';
                       if (ok)
                           *ok = false;
                       // Skips the whole UTF-8 character, so one that takes three bytes yields a
                       // single '?'. The limit covers a sequence cut off at the end.
                       return std::min(rest.size(), Utf8SequenceLength(c0));
                   });
}

std::string CodePageToFileName(std::string_view bytes, bool* ok)
{
    const QByteArray name = QFile::encodeName(CodePageToUnicode(bytes, ok));
    return std::string(name.constData(), name.size());
}

std::string FileNameToCodePage(std::string_view fileName, bool* ok)
{
    bool decoded = true;
    const QString text =
        QFile::decodeName(QByteArray(fileName.data(), static_cast<qsizetype>(fileName.size())));
    // A replacement character means either undecodable bytes or a name that really contains
    // U+FFFD. Encoding back tells them apart, since just the latter gives the same bytes again.
    if (text.contains(QChar::ReplacementCharacter) && !fileName.empty())
        decoded =
            QFile::encodeName(text) == QByteArray(fileName.data(), static_cast<qsizetype>(fileName.size()));
    std::string result = UnicodeToCodePage(text, ok);
    // Applied last, because UnicodeToCodePage sets *ok afresh.
    if (ok && !decoded)
        *ok = false;
    return result;
}
