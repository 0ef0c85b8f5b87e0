// The ANSI code page of the editor: model strings are raw bytes in this code page and are
// converted only for display (Unicode) and for file names (the file system's encoding).
// The code page is one process-wide setting: the settings value "CodePage" when it names a
// supported code page, else the default that the locale implies.
#pragma once

#include <QString>

#include <string>
#include <string_view>

// Code pages the editor can convert: 932, 936, 949, 950 (double-byte), 1251, 1252.
bool IsSupportedCodePage(int codePage);
bool IsDoubleByteCodePage(int codePage);
// The default for a locale name such as "ja_JP.UTF-8": zh_CN 936, zh_TW 950, ja 932, ko 949,
// ru 1251, otherwise 1252.
int CodePageForLocale(std::string_view localeName);
// The default from the environment's locale (LC_ALL, then LC_CTYPE, then LANG).
int LocaleCodePage();

int GetCodePage();
// Raises std::invalid_argument for an unsupported code page.
void SetCodePage(int codePage);
// Forgets a code page set before, so that the next GetCodePage reads the settings and locale.
void ResetCodePage();

// True when c begins a two-byte character in the current code page.
bool IsLeadByte(unsigned char c);
// Compares two byte strings with ASCII letters folded; the second byte of a double-byte
// character is compared as it is.
bool SameTextIgnoreCase(std::string_view a, std::string_view b);

// Bytes in the current code page to Unicode. A byte sequence the code page does not define
// becomes U+FFFD and clears *ok.
QString CodePageToUnicode(std::string_view bytes, bool* ok = nullptr);
// Unicode to the current code page. A character the code page lacks becomes '?' and clears *ok.
std::string UnicodeToCodePage(const QString& text, bool* ok = nullptr);
// Code-page bytes to a file name in the file system's encoding, and back.
std::string CodePageToFileName(std::string_view bytes, bool* ok = nullptr);
std::string FileNameToCodePage(std::string_view fileName, bool* ok = nullptr);
