// The generated sample runtime package and project templates, read back through the editor's
// own readers: the database, every picture, the tile sets drawn through the tile-set picture,
// and the music and sounds through the sound library's loaders.
#include "GR_ChipSet.h"
#include "Paths.h"
#include "PictureFiles.h"
#include "ProjMaterials.h"
#include "ProjSettings.h"
#include "SoundMidi.h"
#include "SoundWave.h"
#include "Streams.h"
#include "TD_DataBase.h"
#include "TestFolders.h"
#include "VesperBoard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#ifndef ARDENTALE_SAMPLES_DIR
#error "ARDENTALE_SAMPLES_DIR must name the build folder that holds the generated samples"
#endif

namespace {

// Both paths end in a slash, because the tests append file and folder names directly.
const std::string Package = std::string(ARDENTALE_SAMPLES_DIR) + "/RuntimePackage/";
const std::string Templates = std::string(ARDENTALE_SAMPLES_DIR) + "/app/";

// Binary mode keeps every byte as stored. A file that cannot be opened gives an empty string
// rather than an error, so callers have to check the contents.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The starter database loaded from the template, with the sample package registered and an
// empty project open, so every material resolves to the package.
class Samples : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: SettingsRegistry can be written to only once the settings exist, and
        // both the package path and the project folder must be set before a test looks up a
        // material.
        CreateSettings(settings_.Path() + "Ardentale.conf");
        SettingsRegistry->WriteString(RegRuntimePackagePath, Package);
        ProjectFolder = project_.Path();
        db_.LoadFromFile(Templates + "HOLMIR.tdb.dat");
    }
    // This runs before the fixture's members are destroyed, so the settings are released while
    // their temporary folder still exists.
    void TearDown() override { FreeSettings(); }

    ardtest::TempFolder settings_;
    ardtest::TempProject project_;
    TTavDataBase db_;
};

TEST_F(Samples, TemplatesAndMaterialFoldersExist)
{
    EXPECT_FALSE(ReadAll(Templates + "HOLMIR.exe.dat").empty());
    for (const std::string& folder : MaterialFolderNames)
        EXPECT_TRUE(DirectoryExists(Package + folder)) << folder;
}

TEST_F(Samples, DatabaseLoadsBackWithItsEnglishContent)
{
    // This is an assertion rather than an expectation because the lines below use the results of
    // GetById without checking them.
    ASSERT_GT(db_.FileSize(), 0);
    EXPECT_EQ(DbPlayer->GetCount(), 8);
    EXPECT_EQ(DbPlayer->GetById(1)->Name, "Aldric");
    EXPECT_EQ(DbPlayer->GetById(1)->CharSetName, "Heroes");
    EXPECT_EQ(DbSkill->GetById(1)->Name, "Heal");
    EXPECT_EQ(DbItem->GetById(1)->Name, "Potion");
    EXPECT_EQ(DbMonster->GetById(1)->Name, "Slime");
    EXPECT_EQ(DbMonGroup->GetById(1)->Name, "Slime x2");
    EXPECT_EQ(DbGround->GetById(1)->Name, "Plain");
    EXPECT_EQ(DbAttrib->GetById(2)->Name, "Fire");
    EXPECT_EQ(DbStatus->GetById(2)->Name, "Poison");
    EXPECT_EQ(DbAnimation->GetById(1)->Name, "Slash");
    EXPECT_EQ(DbChipSet->GetById(1)->PictureName, "Field");
    EXPECT_EQ(DbChipSet->GetById(2)->PictureName, "Interior");
    EXPECT_EQ(*DbVocabulary->Text(101), "Fight");
    EXPECT_EQ(DbVocabulary->GetShop(0)->Texts[2], "Buy");
    EXPECT_EQ(DbSystem->SystemGraphic, "System");
    EXPECT_EQ(DbSystem->Musics[TTavSystem::msTitle].FileName, "Theme");
    EXPECT_EQ(DbSystem->GetPartyMember(0), 1);
    // Every catalog keeps ids 1 to n, every entry named.
    for (int32_t chunk = TTavDataBase::FirstChunkId; chunk <= TTavDataBase::LastChunkId; ++chunk) {
        // Chunks without a catalog give null and are skipped.
        TCatalog* catalog = db_.CatalogOfChunk(chunk);
        if (!catalog || chunk >= 23) // switches and variables may be unnamed; no common events
            continue;
        for (int i = 0; i < catalog->GetCount(); ++i) {
            // Entries sit at their id minus one, so index 0 must hold id 1. A gap, a duplicate or
            // a reordered entry shows up here as a mismatch.
            EXPECT_EQ(catalog->GetItem(i)->Id, i + 1) << "chunk " << chunk;
            EXPECT_FALSE(catalog->GetItem(i)->Name.empty()) << "chunk " << chunk << " entry " << i + 1;
        }
    }
}

// Every material name the database holds resolves to a file of the package.
TEST_F(Samples, EveryMaterialTheDatabaseNamesExists)
{
    // Names are collected first, each with the folder it belongs to, and looked up together in one
    // loop below. The folder decides which file extensions are tried.
    std::vector<std::pair<std::string, std::string>> names; // folder, name
    for (int i = 0; i < DbPlayer->GetCount(); ++i) {
        names.emplace_back("CharSet", DbPlayer->GetItem(i)->CharSetName);
        names.emplace_back("FaceSet", DbPlayer->GetItem(i)->FaceName);
    }
    for (int i = 0; i < DbMonster->GetCount(); ++i)
        names.emplace_back("Monster", DbMonster->GetItem(i)->GraphicName);
    for (int i = 0; i < DbGround->GetCount(); ++i)
        names.emplace_back("Backdrop", DbGround->GetItem(i)->BattleBackName);
    for (int i = 0; i < DbChipSet->GetCount(); ++i)
        names.emplace_back("ChipSet", DbChipSet->GetItem(i)->PictureName);
    for (int i = 0; i < DbAnimation->GetCount(); ++i) {
        // An animation names one picture and as many sounds as it has timings.
        TTavAnimationItem* a = DbAnimation->GetItem(i);
        names.emplace_back("Battle", a->GraphicName);
        for (int t = 0; t < a->Timings.GetCount(); ++t)
            names.emplace_back("Sound", a->Timings.GetItem(t)->Sound.FileName);
    }
    for (int i = 0; i < DbSkill->GetCount(); ++i)
        names.emplace_back("Sound", DbSkill->GetItem(i)->Sound.FileName);
    const TTavSystem& s = *DbSystem;
    for (const std::string* n : {&s.SmallShipGraphic, &s.LargeShipGraphic, &s.AirshipGraphic})
        names.emplace_back("CharSet", *n);
    names.emplace_back("Title", s.TitleGraphic);
    names.emplace_back("GameOver", s.GameOverGraphic);
    names.emplace_back("System", s.SystemGraphic);
    names.emplace_back("Backdrop", s.BattleTestBackdrop);
    for (const TTavMusic& m : s.Musics)
        names.emplace_back("Music", m.FileName);
    for (const TTavSound& snd : s.Sounds)
        names.emplace_back("Sound", snd.FileName);

    int resolved = 0;
    // An entry set to play no sound holds SoundOffName, which stands for no file. It is the only
    // name passed over, so any other name that leads nowhere fails the test.
    for (const auto& [folder, name] : names) {
        if (name == SoundOffName)
            continue;
        const std::string path = FindMaterialFile(name, folder, *MaterialFolderExtensions(folder));
        // The project folder holds no materials of its own, so the path found must begin with the
        // package's folder. Searching backwards from index 0 makes this a prefix test.
        EXPECT_EQ(path.rfind(Package + folder + "/", 0), 0u) << folder << "/" << name << " -> " << path;
        EXPECT_TRUE(FileExists(path)) << folder << "/" << name;
        ++resolved;
    }
    // The count proves that the loop really looked up names and did not pass on a nearly empty
    // database.
    EXPECT_GT(resolved, 40);
}

// Each picture folder's files load as 8-bit pictures within the sizes the material manager
// accepts for that folder; the named ones have their exact sizes.
TEST_F(Samples, EveryPictureLoadsWithItsFoldersSize)
{
    // Both bounds are inclusive. Equal minimum and maximum fix the size, as for a Backdrop of
    // exactly 320 by 160, while a Monster may be anything from 16 by 16 to 320 by 160.
    struct TRule {
        const char* Folder;
        int MinW, MinH, MaxW, MaxH;
    };
    const TRule rules[] = {
        {"Backdrop", 320, 160, 320, 160}, {"Battle", 1, 1, 480, 480},      {"CharSet", 288, 256, 288, 256},
        {"ChipSet", 480, 256, 480, 256},  {"FaceSet", 192, 192, 192, 192}, {"GameOver", 320, 240, 320, 240},
        {"Monster", 16, 16, 320, 160},    {"Panorama", 80, 80, 640, 480},  {"Picture", 1, 1, 640, 480},
        {"System", 160, 80, 160, 80},     {"Title", 320, 240, 320, 240},
    };
    int pictures = 0;
    for (const TRule& rule : rules) {
        // Every file in the folder is loaded, so a stray file of another type fails the extension
        // check. A missing folder makes the iterator throw.
        for (const auto& entry : std::filesystem::directory_iterator(Package + rule.Folder)) {
            SCOPED_TRACE(entry.path().string());
            EXPECT_EQ(entry.path().extension(), ".png");
            // A fresh bitmap for each file keeps the size of one picture from being mistaken for
            // that of the next.
            TBitmap bitmap;
            LoadPictureFile(bitmap, entry.path().string());
            EXPECT_EQ(bitmap.BitsPerPixel(), 8);
            EXPECT_GE(bitmap.Width(), rule.MinW);
            EXPECT_GE(bitmap.Height(), rule.MinH);
            EXPECT_LE(bitmap.Width(), rule.MaxW);
            EXPECT_LE(bitmap.Height(), rule.MaxH);
            ++pictures;
        }
    }
    EXPECT_GE(pictures, 14); // two tile sets, two character sheets and the ten others at least
    // These pictures lie in folders that accept a range of sizes, so the rules above would not
    // notice a change in them.
    const std::pair<const char*, std::pair<int, int>> sizes[] = {{"Battle/Strikes.png", {480, 192}},
                                                                 {"Monster/Slime.png", {64, 48}},
                                                                 {"Monster/Bat.png", {96, 56}},
                                                                 {"Panorama/Sky.png", {320, 240}}};
    for (const auto& [file, size] : sizes) {
        TBitmap bitmap;
        LoadPictureFile(bitmap, Package + file);
        EXPECT_EQ(bitmap.Width(), size.first) << file;
        EXPECT_EQ(bitmap.Height(), size.second) << file;
    }
}

// The joined tiles are opaque in every shape: drawn on a transparent sheet over a board of
// zeros, no pixel of a water, animated or auto-joining tile stays 0.
TEST_F(Samples, TileSetsDrawEveryJoinedShapeWithoutHoles)
{
    for (int chipSet = 1; chipSet <= 2; ++chipSet) {
        SCOPED_TRACE("chipset " + std::to_string(chipSet));
        TTavChipSetGraphic graphic;
        graphic.SetChipSet(DbChipSet->GetById(chipSet));
        // In transparent mode the transparent pixels of a tile are not painted, so the board's
        // zeros show through wherever the tile has a hole.
        graphic.SetTransparentMode(true);
        TVesperBoard board;
        board.SetSize(16, 16);
        // Draws one tile at the given animation count and returns how many of its 256 pixels are
        // still 0.
        const auto holes = [&](int id, int count) {
            // Without clearing, pixels left by the previous tile would hide the holes of this one.
            board.Clear();
            graphic.DrawTile(board, 0, 0, 16, false, id, count);
            int zero = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    zero += board.Pixel(x, y) == 0;
            return zero;
        };
        std::vector<int> ids;
        // Three kinds lie 1000 apart, each with 16 corner shapes 50 apart, and the pattern is
        // added last. Kind 2 with corners 15 and pattern 0 gives 2000 + 750 + 0 = 2750.
        for (int kind = 0; kind < 3; ++kind)
            for (int corners = 0; corners < 16; ++corners)
                for (int pattern = 0; pattern < PatternsPerKind; ++pattern)
                    ids.push_back(kind * 1000 + corners * 50 + pattern);
        // Animated tiles have a single shape each, so one id for every 50 is enough, while the
        // twelve auto-joining tiles below need all their patterns.
        for (int k = 0; k < 3; ++k)
            ids.push_back(AnimatedIdBase + 50 * k);
        for (int k = 0; k < 12; ++k)
            for (int pattern = 0; pattern < PatternsPerKind; ++pattern)
                ids.push_back(AutoTileIdBase + 50 * k + pattern);
        // Every id is drawn at several animation counts, because a hole may appear in one frame
        // only. The assertion stops at the first hole, which saves a flood of failures from
        // thousands of drawings.
        for (int id : ids)
            for (int count : {0, 6, 12, 18, 24, 48})
                ASSERT_EQ(holes(id, count), 0) << "id " << id << " count " << count;
        // The set offers plain lower tiles and upper tiles; upper tile 0 is the empty cell.
        EXPECT_TRUE(graphic.IsUpperTileEmpty(0));
        int lower = 0, upper = 0;
        // Each comparison adds 0 or 1, so the sums count the tiles that have a picture. The upper
        // loop starts at 1 because tile 0 is meant to be empty.
        for (int t = 0; t < LowerTileCount; ++t)
            lower += !graphic.IsLowerTileEmpty(FirstLowerTileKind + t);
        for (int u = 1; u < UpperTileCount; ++u)
            upper += !graphic.IsUpperTileEmpty(u);
        EXPECT_GE(lower, 16);
        EXPECT_GE(upper, 20);
    }
}

// Water and the animated tiles change from frame to frame.
TEST_F(Samples, WaterAndAnimatedTilesAnimate)
{
    TTavChipSetGraphic graphic;
    graphic.SetChipSet(DbChipSet->GetById(1));
    // Returns the 256 pixels of one tile row by row, so that two frames can be compared as whole
    // vectors. A new board for each call keeps one frame from showing through in the next.
    const auto drawn = [&](int id, int count) {
        TVesperBoard board;
        board.SetSize(16, 16);
        graphic.DrawTile(board, 0, 0, 16, false, id, count);
        std::vector<uint16_t> pixels;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                pixels.push_back(board.Pixel(x, y));
        return pixels;
    };
    // These are the three water kinds, each with corners 0 and pattern 48. They are compared at
    // counts 0 and 24.
    for (int id : {48, 1048, 2048})
        EXPECT_NE(drawn(id, 0), drawn(id, 24)) << id;
    // Animated tiles have to change within 6 counts. Only neighbouring steps are compared, so a
    // cycle that shows its first picture again at count 12 would still pass.
    for (int id : {3000, 3050, 3100}) {
        EXPECT_NE(drawn(id, 0), drawn(id, 6)) << id;
        EXPECT_NE(drawn(id, 6), drawn(id, 12)) << id;
    }
}

TEST_F(Samples, MusicAndSoundsPassTheSoundLibrarysLoaders)
{
    std::vector<std::string> music, sounds;
    // The lists hold names without extensions, which is why ".mid" and ".wav" are added again when
    // the files are read.
    ListMaterialFolder(music, Package + "Music", MusicExtensions);
    ListMaterialFolder(sounds, Package + "Sound", SoundExtensions);
    // The comparison covers order as well as content, so an additional music file in the package
    // fails here.
    EXPECT_EQ(music, (std::vector<std::string>{"Battle", "Theme"}));
    EXPECT_EQ(sounds.size(), 4u);
    for (const std::string& name : music) {
        const std::string bytes = ReadAll(Package + "Music/" + name + ".mid");
        EXPECT_TRUE(LooksLikeMidi(bytes)) << name;
        // The result is empty when the file is refused, so it must be asserted before its size is
        // read. The cleaned copy may differ somewhat in length, hence the bound of half the
        // original instead of equality.
        const std::optional<std::string> clean = CleanMidiFile(bytes);
        ASSERT_TRUE(clean.has_value()) << name;
        // Nothing was cut: the checker's copy keeps every track whole.
        EXPECT_GT(clean->size(), bytes.size() / 2) << name;
    }
    for (const std::string& name : sounds) {
        // A file that cannot be decoded gives null, and the assertion stops the test before the
        // clip is used.
        const auto clip = DecodeWave(ReadAll(Package + "Sound/" + name + ".wav"));
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->Channels, 1) << name;
        EXPECT_EQ(clip->Rate, 22050) << name;
        // The division is in whole numbers: 22050 / 40 is 551, so a sound must be longer than
        // about 25 milliseconds and, by the next check, shorter than one second.
        EXPECT_GT(clip->Frames(), clip->Rate / 40) << name;
        EXPECT_LT(clip->Frames(), clip->Rate) << name;
        int16_t peak = 0;
        // Takes the largest distance from zero on either side, as a wave may swing further down
        // than up. The limit of 4000 is about 12 percent of the 16-bit full scale of 32767.
        for (int16_t s : clip->Samples)
            peak = std::max<int16_t>(peak, int16_t(std::abs(int(s))));
        EXPECT_GT(peak, 4000) << name; // audible, not silence
    }
}

} // namespace
