/*
 * Checks how the process-wide code page is chosen and how text is converted through it. The choice
 * is kept once made, so tests that change the environment or the stored setting call ResetCodePage
 * before they ask again. A supported setting wins over the locale. The conversion tests pick a
 * page with SetCodePage, since both conversions and comparisons depend on the current one, and a
 * guard resets it when each test ends.
 */
#include "CodePage.h"

#include <QSettings>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace {

// Restores the process code page after a test changes it.
struct CodePageGuard {
    ~CodePageGuard() { ResetCodePage(); }
};

TEST(CodePage, DefaultFromLocale)
{
    // Chinese needs its territory to tell 936 from 950, while "ja" is enough alone. "jam_JM" also
    // starts with "ja" but must give 1252, so the language has to match as a whole.
    const struct {
        const char* locale;
        int codePage;
    } cases[] = {{"zh_CN.UTF-8", 936}, {"zh_TW.UTF-8", 950},  {"zh_HK", 950},        {"ja_JP.UTF-8", 932},
                 {"ja", 932},          {"ko_KR.EUC-KR", 949}, {"ru_RU.UTF-8", 1251}, {"en_US.UTF-8", 1252},
                 {"C", 1252},          {"de_DE@euro", 1252},  {"jam_JM", 1252}};
    for (const auto& c : cases)
        EXPECT_EQ(CodePageForLocale(c.locale), c.codePage) << c.locale;

    CodePageGuard guard;
    // An unset and an empty LANG are both saved as empty, and both end up unset at the end of the
    // test.
    const std::string saved = std::getenv("LANG") ? std::getenv("LANG") : "";
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    setenv("LANG", "ja_JP.UTF-8", 1);
    ResetCodePage();
    EXPECT_EQ(GetCodePage(), 932);
    setenv("LC_CTYPE", "ru_RU.UTF-8", 1);
    // No reset comes before this call: LocaleCodePage has to see the changed environment by
    // itself.
    EXPECT_EQ(LocaleCodePage(), 1251) << "LC_CTYPE comes before LANG";
    unsetenv("LC_CTYPE");
    saved.empty() ? unsetenv("LANG") : setenv("LANG", saved.c_str(), 1);
}

TEST(CodePage, SettingChoosesTheCodePage)
{
    CodePageGuard guard;
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "Orrel", "Ardentale");
    settings.setValue("CodePage", 949);
    settings.sync();
    ResetCodePage();
    EXPECT_EQ(GetCodePage(), 949);
    settings.setValue("CodePage", 65001);
    // The value is written out before the reset, so that the next choice is made with it in place.
    settings.sync();
    ResetCodePage();
    EXPECT_EQ(GetCodePage(), LocaleCodePage()) << "an unsupported setting falls back to the locale";
    settings.remove("CodePage");
}

TEST(CodePage, ConversionRoundTrips)
{
    CodePageGuard guard;
    EXPECT_THROW(SetCodePage(65001), std::invalid_argument);

    SetCodePage(1252);
    bool ok = false;
    EXPECT_EQ(CodePageToUnicode("H\xE9ros \x80", &ok), QString::fromUtf8("Héros €"));
    EXPECT_TRUE(ok);
    // The five bytes 1252 leaves undefined survive the round trip.
    EXPECT_EQ(UnicodeToCodePage(CodePageToUnicode("\x81\x8D\x8F\x90\x9D", &ok)), "\x81\x8D\x8F\x90\x9D");
    EXPECT_TRUE(ok);
    // Neither character exists in 1252, so each becomes one question mark and ok reports the loss.
    EXPECT_EQ(UnicodeToCodePage(QString::fromUtf8("日本"), &ok), "??");
    EXPECT_FALSE(ok);
    EXPECT_EQ(CodePageToFileName("Caf\xE9"), "Caf\xC3\xA9");
    EXPECT_EQ(FileNameToCodePage("Caf\xC3\xA9", &ok), "Caf\xE9");
    EXPECT_TRUE(ok);

    SetCodePage(932);
    const std::string sjis = "\x83\x5C\x83\x74\x83\x67"; // katakana "so fu to"; 0x5C is a trail byte
    EXPECT_EQ(CodePageToUnicode(sjis, &ok), QString::fromUtf8("ソフト"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(UnicodeToCodePage(QString::fromUtf8("ソフト")), sjis);
    // 0x83 is a lead byte with nothing after it; it turns into U+FFFD, spelt here as its three
    // UTF-8 bytes.
    EXPECT_EQ(CodePageToUnicode("a\x83", &ok), QString::fromUtf8("a\xEF\xBF\xBD")) << "a cut character";
    EXPECT_FALSE(ok);
    EXPECT_TRUE(IsLeadByte(0x83));
    EXPECT_FALSE(IsLeadByte('A'));

    SetCodePage(936);
    EXPECT_EQ(CodePageToUnicode("\xC4\xE3\xBA\xC3"), QString::fromUtf8("你好"));
}

TEST(CodePage, SameTextIgnoreCaseFoldsOnlyAsciiLetters)
{
    CodePageGuard guard;
    SetCodePage(1252);
    EXPECT_TRUE(SameTextIgnoreCase("HOLMIR", "holmir"));
    EXPECT_FALSE(SameTextIgnoreCase("HOLMIR", "holmi"));
    // These are the capital and small e with acute in 1252, a pair that differs only by case but
    // lies outside ASCII.
    EXPECT_FALSE(SameTextIgnoreCase("\xC9", "\xE9"));
    SetCodePage(932);
    // 0x82 0x41 and 0x82 0x61 are different characters although their second bytes are 'A' and 'a'.
    EXPECT_FALSE(SameTextIgnoreCase("\x82\x41", "\x82\x61"));
    // X and Y still fold on either side of a double-byte character, whose second byte 0x41 is
    // compared exactly.
    EXPECT_TRUE(SameTextIgnoreCase("X\x82\x41y", "x\x82\x41Y"));
}

} // namespace
