/*
 * Exercises the character-picture cache. The fixture owns one cache, and Acquire is its way in: it
 * returns the index of a name, adds the entry when it is new and marks it as used. ClearUseMarks
 * drops those marks and TrimCache releases unmarked entries, so the tests mark, trim and then
 * compare the names that remain. Further tests check how a picture is fitted to the sheet and what
 * a name without a picture gives.
 */
#include "GR_CharSet.h"

#include "PictureFiles.h"
#include "VesperBoard.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MaterialFixture.h"
#include "PictureTestUtil.h"

namespace {

class CharSetCache : public MaterialFixture {
protected:
    CharSetCache() : MaterialFixture("CharSet") {}
    std::vector<std::string> Names() const
    {
        std::vector<std::string> out;
        for (int i = 0; i < cache.Count(); ++i)
            out.push_back(cache.Name(i));
        return out;
    }

    TTavCharSetGraphic cache;
};

std::string NameOf(int i)
{
    return "Chara" + std::to_string(i);
}

// Trimming works from the front and stops once 19 entries are left. With 22 entries and 0 and 2 in
// use it drops 1, 3 and 4, so 5 stays although it is unused.
TEST_F(CharSetCache, TrimmingReleasesUnusedEntriesOnlyFromTwentyOn)
{
    const struct {
        int count;
        std::set<int> used; // after ClearUseMarks
        std::vector<int> kept;
    } cases[] = {
        {19, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
        {25, {24}, {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}},
        {20, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {22, {0, 2}, {0, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}},
        // Only the last entry unused: it is never examined.
        {20,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {1, {}, {0}},
        {0, {}, {}},
    };
    for (const auto& c : cases) {
        // The cases share one cache, and the indices expected from Acquire start at 0 only when it
        // is empty.
        cache.Clear();
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(cache.Acquire(NameOf(i)), i);
        cache.ClearUseMarks();
        // Acquiring a cached name again adds nothing; it only sets the use mark that ClearUseMarks
        // removed.
        for (const int i : c.used)
            cache.Acquire(NameOf(i));
        cache.TrimCache();
        std::vector<std::string> expected;
        for (const int i : c.kept)
            expected.push_back(NameOf(i));
        EXPECT_EQ(Names(), expected) << c.count << " entries";
        // Entries move down when earlier ones go, so the original number is read back from the
        // name, after the five letters of "Chara".
        for (int i = 0; i < cache.Count(); ++i)
            EXPECT_EQ(cache.IsUsed(i), c.used.count(std::stoi(cache.Name(i).substr(5))) > 0);
    }
}

TEST_F(CharSetCache, AcquireLoadsOnceAndFindsNamesWithoutRegardToCase)
{
    // 300 x 200: cut to 288 columns, padded with index 0 below row 200.
    const TBitmap picture = pictest::MakePalettePicture(300, 200);
    SavePictureFile(picture, MaterialPath("Hero.png"));

    EXPECT_EQ(cache.Acquire("Hero"), 0);
    TVesperSheet& sheet = cache.GetSheet(0);
    EXPECT_EQ(sheet.Width(), 288);
    EXPECT_EQ(sheet.Height(), 256);
    // Column 287 of row 199 is the last pixel that survives both the cut and the padding.
    EXPECT_EQ(sheet.ScanLine(199)[287], picture.PixelIndex(287, 199));
    EXPECT_EQ(sheet.ScanLine(0)[5], picture.PixelIndex(5, 0));
    EXPECT_TRUE(sheet.IsRegionEmpty(Bounds(0, 200, 288, 56)));
    EXPECT_EQ(sheet.Palette[9], picture.PaletteEntry(9));

    EXPECT_EQ(cache.IndexOf("HERO"), 0);
    EXPECT_EQ(cache.IndexOf("Heroine"), -1);
    EXPECT_EQ(cache.Acquire("hero"), 0);
    EXPECT_EQ(cache.Count(), 1);

    // A cached picture is not reloaded while its entry lives.
    SavePictureFile(pictest::MakePalettePicture(10, 10), MaterialPath("Hero.png"));
    // Without the mark from the first Acquire, IsUsed can only be true because the cache hit set
    // it again.
    cache.ClearUseMarks();
    EXPECT_EQ(cache.Acquire("Hero"), 0);
    EXPECT_TRUE(cache.IsUsed(0));
    EXPECT_EQ(cache.GetSheet(0).ScanLine(199)[287], picture.PixelIndex(287, 199));

    cache.Clear();
    EXPECT_EQ(cache.Count(), 0);
    EXPECT_EQ(cache.IndexOf("Hero"), -1);
}

TEST_F(CharSetCache, AMissingPictureIsCachedAsAnEmptySheet)
{
    EXPECT_EQ(cache.Acquire("Hero"), 0);
    EXPECT_EQ(cache.Acquire("Nobody"), 1);
    TVesperSheet& sheet = cache.GetSheet(1);
    EXPECT_EQ(sheet.Width(), 288);
    EXPECT_TRUE(sheet.IsRegionEmpty(sheet.GetRect()));
    // A transparent sheet skips index 0, so an empty one must leave the board pixel as it was.
    sheet.Transparent = true;
    TVesperBoard board;
    board.SetSize(24, 32);
    board.ScanLine(5)[5] = 0x1234;
    board.DrawSheet(0, 0, Bounds(0, 0, 24, 32), sheet);
    EXPECT_EQ(board.Pixel(5, 5), 0x1234) << "nothing drawn";
}

} // namespace
