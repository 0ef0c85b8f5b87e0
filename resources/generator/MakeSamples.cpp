// Writes the sample runtime package and the two templates that new projects copy:
//   make_samples <runtime package folder> <program folder>
// The package gets the fourteen material folders with pictures, music and sounds; the program
// folder gets "HOLMIR.tdb.dat" (the starter database) and "HOLMIR.exe.dat" (a placeholder for
// the player, which is not part of the editor).
#include "ArtCanvas.h"
#include "ProjMaterials.h"
#include "SampleCharacters.h"
#include "SampleDataBase.h"
#include "SampleIds.h"
#include "SamplePictures.h"
#include "SampleSounds.h"
#include "SampleTileSets.h"
#include "Streams.h"
#include "TD_DataBase.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

namespace {

// Written as it stands into HOLMIR.exe.dat at the end of WriteSamples, so that file holds plain
// text and can't run.
const char* const PlayerPlaceholder =
    "This file stands in for the player program, which is not part of the editor.\r\n"
    "New projects copy it as HOLMIR.exe. Put the player program here under the name\r\n"
    "HOLMIR.exe.dat to have it copied into new projects, or copy it into a project\r\n"
    "folder as HOLMIR.exe. The setting PlayerLauncher names a program that runs it.\r\n";

// Both paths must end in a slash, because every file name is built by plain concatenation; main
// passes them through AsFolder for that. A failure surfaces as an exception and leaves the files
// written so far in place.
void WriteSamples(const std::string& package, const std::string& program)
{
    namespace fs = std::filesystem;
    // The folders come first, since SavePicture makes nothing but its file. Existing folders are
    // accepted and missing parents are made, so a second run over the same package works.
    for (const std::string& folder : MaterialFolderNames)
        fs::create_directories(package + folder);
    fs::create_directories(program);
    // Folder "Monster" and name "X" give package + "Monster/X.png".
    const auto picture = [&](const char* folder, const std::string& name, const TBitmap& bitmap) {
        samples::SavePicture(bitmap, package + folder + "/" + name + ".png");
    };

    // Both sets stay in locals because they are used twice: their pictures are saved here, and
    // their names and tile tables go into the database further down.
    const samples::TSampleTileSet field = samples::MakeFieldTileSet();
    const samples::TSampleTileSet interior = samples::MakeInteriorTileSet();
    picture("ChipSet", field.Name, field.Picture);
    picture("ChipSet", interior.Name, interior.Picture);
    picture("CharSet", samples::HeroCharSet, samples::MakeHeroSheet());
    picture("CharSet", samples::FolkCharSet, samples::MakeFolkSheet());
    picture("FaceSet", samples::FaceSetName, samples::MakeFaceSet());
    picture("System", samples::SystemName, samples::MakeSystemGraphic());
    picture("Panorama", samples::PanoramaName, samples::MakePanorama());
    picture("Backdrop", samples::MeadowBackdrop, samples::MakeMeadowBackdrop());
    picture("Backdrop", samples::CaveBackdrop, samples::MakeCaveBackdrop());
    picture("Battle", samples::BattleName, samples::MakeBattlePicture());
    picture("Monster", samples::SlimeMonster, samples::MakeSlime());
    picture("Monster", samples::BatMonster, samples::MakeBat());
    picture("Title", samples::TitleName, samples::MakeTitle());
    picture("GameOver", samples::GameOverName, samples::MakeGameOver());

    WriteFileAtomically(package + "Music/" + samples::ThemeMusic + ".mid", samples::MakeThemeMidi());
    WriteFileAtomically(package + "Music/" + samples::BattleMusic + ".mid", samples::MakeBattleMidi());
    WriteFileAtomically(package + "Sound/" + samples::CursorSound + ".wav", samples::MakeCursorWave());
    WriteFileAtomically(package + "Sound/" + samples::DecideSound + ".wav", samples::MakeDecideWave());
    WriteFileAtomically(package + "Sound/" + samples::CancelSound + ".wav", samples::MakeCancelWave());
    WriteFileAtomically(package + "Sound/" + samples::BlowSound + ".wav", samples::MakeBlowWave());

    TTavDataBase db;
    // The list holds the addresses of the two sets, so they have to outlive this call. Their order
    // fixes the ids: field becomes chip set 1 and interior chip set 2.
    samples::FillStarterDataBase(db, {&field, &interior});
    db.SaveToFile(program + "HOLMIR.tdb.dat");
    WriteFileAtomically(program + "HOLMIR.exe.dat", PlayerPlaceholder);
}

// Turns "out" into "out/" and leaves "out/" alone.
std::string AsFolder(std::string path)
{
    // The empty test must stand first, because back() on an empty string is undefined.
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    // The exit code tells the cases apart: 2 for a wrong argument count, 1 for a failed run, 0 for
    // success.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <runtime package folder> <program folder>\n", argv[0]);
        return 2;
    }
    try {
        WriteSamples(AsFolder(argv[1]), AsFolder(argv[2]));
    } catch (const std::exception& e) {
        // Errors from the file system calls derive from std::exception, so their text reaches the
        // user here.
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
