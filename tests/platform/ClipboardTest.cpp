/*
 * Stores a binary block under one numeric format, checks that no other format finds it, and that
 * storing a second format displaces the first.
 */
#include "Clipboard.h"

#include <gtest/gtest.h>

namespace {

TEST(Clipboard, PrivateBlocksRoundTripByFormat)
{
    // The explicit length of 7 keeps the leading zero byte, which would otherwise end the string
    // at once.
    const std::string bytes("\x00\x01\xff raw", 7);
    ClipboardSetBlock(562, bytes);
    EXPECT_TRUE(ClipboardHasBlock(562));
    EXPECT_FALSE(ClipboardHasBlock(563));
    std::string out = "stale";
    EXPECT_FALSE(ClipboardGetBlock(563, out));
    EXPECT_TRUE(out.empty());
    ASSERT_TRUE(ClipboardGetBlock(562, out));
    EXPECT_EQ(out, bytes);
    EXPECT_EQ(ClipboardMimeType(570), "application/x-ardentale-570");
    ClipboardSetBlock(563, "x");
    EXPECT_FALSE(ClipboardHasBlock(562)) << "a new block replaces the clipboard";
}

} // namespace
