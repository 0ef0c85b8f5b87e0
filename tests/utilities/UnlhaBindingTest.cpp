/*
 * While loaded, the entry pointer equals Unlha; freeing clears it along with the library handle.
 * Loading twice in a row is harmless, and the test ends with the library loaded.
 */
#include "UnlhaBinding.h"

#include "Archiver.h"

#include <gtest/gtest.h>

namespace {

TEST(UnlhaBinding, LoadedAtModuleStartAndBoundToTheArchiver)
{
    ASSERT_NE(UnlhaLibrary, nullptr) << "the module's initialisation loads the library";
    EXPECT_EQ(UnlhaEntry, &Unlha);
    EXPECT_NE(UnlhaEntry(nullptr, "", nullptr, 0), 0) << "an empty command fails";

    FreeArchiverLibrary();
    EXPECT_EQ(UnlhaLibrary, nullptr);
    EXPECT_EQ(UnlhaEntry, nullptr);
    LoadArchiverLibrary();
    LoadArchiverLibrary();
    EXPECT_NE(UnlhaLibrary, nullptr);
    EXPECT_EQ(UnlhaEntry, &Unlha);
}

} // namespace
