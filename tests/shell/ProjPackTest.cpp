// The game disk: the response list and command, the disk made through the dialog and read back
// with an independent LZH reader, floppy volumes with scripted disk prompts, every failure on
// the way, and the target folder dialog's rules.
#include "ProjPack.h"

#include "DashBox.h"
#include "DriveInfo.h"
#include "MessageBoxService.h"
#include "ModalDialogs.h"
#include "Paths.h"
#include "ProfileFile.h"
#include "ProjSettings.h"
#include "ShellFixture.h"
#include "Utilities.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include <filesystem>
#include <map>
#include <random>

namespace fs = std::filesystem;

namespace {

// Adds the quotes without escaping anything, so the text must not contain a double quote itself.
// The paths passed here meet that condition.
std::string Quoted(const std::string& s)
{
    return "\"" + s + "\"";
}

// The order is part of the contract: the response list is compared line by line with this
// sequence. The same list creates the project's folders and the folder entries expected in the
// archive.
const std::vector<std::string> Folders = {"Backdrop", "Battle",  "CharSet", "ChipSet", "FaceSet",
                                          "GameOver", "Monster", "Movie",   "Music",   "Panorama",
                                          "Picture",  "Sound",   "System",  "Title"};

// Files and folders below root: relative path -> contents (folders end in "/").
std::map<std::string, std::string> ReadTree(const std::string& root)
{
    std::map<std::string, std::string> tree;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string rel = fs::relative(e.path(), root).string();
        // The trailing slash keeps a folder apart from a file of the same name and makes empty
        // folders count in a comparison. Being a map, the tree is sorted, so the order in which
        // the disk is walked has no influence.
        if (e.is_directory())
            tree[rel + "/"] = "";
        else
            tree[rel] = ReadWholeFile(e.path().string());
    }
    return tree;
}

// Extracts an archive with Debian's lhasa (an independent reader) into a fresh folder.
std::map<std::string, std::string> Unpack(const std::string& archive, const ardtest::TempFolder& into)
{
    const QString lhasa = QStandardPaths::findExecutable("lhasa");
    if (lhasa.isEmpty()) {
        // A missing tool is reported as a failure instead of a skip, and the empty tree returned
        // makes the later comparisons fail too.
        ADD_FAILURE() << "lhasa is not installed (scripts/setup installs it)";
        return {};
    }
    QProcess p;
    // Error output is merged into the standard output, so the message printed for a bad exit code
    // includes what the tool complained about.
    p.setProcessChannelMode(QProcess::MergedChannels);
    // x extracts, f overwrites without asking and w= names the destination folder. Without f a
    // prompt could hold the process until the timeout.
    p.start(lhasa, {"xfw=" + QString::fromStdString(into.Path()), QString::fromStdString(archive)});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
    return ReadTree(into.Path());
}

// Compares two trees by their names and, without printing the bytes, by contents.
void ExpectSameTree(const std::map<std::string, std::string>& actual,
                    const std::map<std::string, std::string>& expected)
{
    std::vector<std::string> actualNames, expectedNames;
    for (const auto& entry : actual)
        actualNames.push_back(entry.first);
    for (const auto& entry : expected)
        expectedNames.push_back(entry.first);
    // A fatal check, since the loop below calls at() on the actual tree, which throws for a
    // missing name. ASSERT leaves just this function; the calling test goes on.
    ASSERT_EQ(actualNames, expectedNames);
    for (const auto& [name, bytes] : expected)
        EXPECT_TRUE(actual.at(name) == bytes) << name << " differs";
}

std::string RandomBytes(size_t n)
{
    // The seed is fixed, so calls with the same length return the same bytes. The floppy test
    // relies on this when it generates the expected movie a second time instead of keeping it.
    std::mt19937 rng(7);
    std::string s(n, '\0');
    for (char& c : s)
        c = char(rng() & 0xFF);
    return s;
}

// Sets up a small project, a package and a program folder, and replaces the machine's drives with
// a fake list built on temporary folders. Tests run the dialog through RunPack and compare the
// unpacked archive with Expected.
class GameDisk : public ShellMaterials {
protected:
    void SetUp() override
    {
        ShellMaterials::SetUp();
        // All the folders are created even though most receive no files, because the archive is
        // expected to hold the empty ones as well.
        for (const std::string& f : Folders)
            project.MakeDir(f);
        for (const auto& [name, bytes] : ProjectFiles)
            project.Write(name, bytes);
        for (const auto& [name, bytes] : PackageFiles)
            package.Write(name, bytes);
        program.Write("Setup.exe.dat", "setup program");
        program.Write("UNLHA32.TXT", "archiver notes"); // UNLHA32.DLL is missing: skipped
        // SetDriveInfo returns the provider it replaces, which is kept for TearDown. The list has
        // one drive of each kind the target rules distinguish, including a removable one that is
        // not ready.
        previousDrives = SetDriveInfo(std::make_unique<TFakeDriveInfo>(std::vector<TDriveEntry>{
            {"/", "", TDriveKind::Fixed, true},
            {floppy.Path(), "/dev/fd0", TDriveKind::Floppy, true},
            {cd.Path(), "/dev/sr0", TDriveKind::CdRom, true},
            {unready.Path(), "/dev/sdz1", TDriveKind::Removable, false},
        }));
    }
    void TearDown() override
    {
        // The saved provider goes back before the base fixture is torn down, so the fake drives do
        // not carry over into the next test.
        SetDriveInfo(std::move(previousDrives));
        ShellMaterials::TearDown();
    }

    // The path ends in a separator, which leaves it without a file name part. parent_path()
    // removes the separator and filename() then gives the folder's name, as in "/tmp/quest/" to
    // "quest".
    std::string Name() const { return fs::path(project.Path()).parent_path().filename().string(); }

    // Runs the dialog to the end on the target: Setup presets the form, then Start is clicked.
    bool RunPack(const std::string& Target, const std::function<void(TFormProjectPack&)>& Setup = {})
    {
        bool result = false;
        TScopedModalAnswerer forms({[&](QDialog& d) {
            auto& pack = dynamic_cast<TFormProjectPack&>(d);
            pack.ProgramFolder = program.Path();
            pack.TargetPath = Target;
            // Runs after the default target and program folder are set, so a test can read the
            // form as it was opened or override a setting before Start.
            if (Setup)
                Setup(pack);
            pack.ButtonStart->click();
            // Read while the dialog still exists; the comparison below then checks that
            // ShowProjectPack reports the same outcome to its caller.
            result = pack.result() == QDialog::Accepted;
        }});
        EXPECT_EQ(ShowProjectPack(nullptr), result);
        return result;
    }

    // What the archive must hold: the project's packed files, over the package's when included.
    std::map<std::string, std::string> Expected(bool withPackage) const
    {
        std::map<std::string, std::string> tree;
        for (const std::string& f : Folders)
            tree[f + "/"] = "";
        // The package goes in first so that the project's files overwrite entries of the same
        // name: CharSet/Hero.png ends as "hero", not "package hero".
        if (withPackage)
            for (const auto& [name, bytes] : PackageFiles)
                tree[name] = bytes;
        // The two names left out match none of the file patterns in the response list, so they
        // must not appear in the archive.
        for (const auto& [name, bytes] : ProjectFiles)
            if (name != "notes.txt" && name != "Map0001.bak")
                tree[name] = bytes;
        return tree;
    }

    const std::map<std::string, std::string> ProjectFiles = {
        {"HOLMIR.exe", "player"},     {"HOLMIR.tdb", "database"},
        {"HOLMIR.tmt", "tree"},       {"HOLMIR.ini", "[HOLMIR]\r\nGameTitle=Sample Quest\r\n"},
        {"Map0001.tmu", "map one"},   {"Map0002.tmu", "map two"},
        {"CharSet/Hero.png", "hero"}, {"Music/Theme.mid", "theme"},
        {"notes.txt", "not packed"},  {"Map0001.bak", "not packed"}};
    // Hero.png is also in the project with other contents, which shows whose file wins. Folk.png,
    // Cursor.wav and the DLL exist here alone and show that the package was included at all.
    const std::map<std::string, std::string> PackageFiles = {{"CharSet/Hero.png", "package hero"},
                                                             {"CharSet/Folk.png", "folk"},
                                                             {"Sound/Cursor.wav", "cursor"},
                                                             {"Melvane.dll", "sound library"}};
    ardtest::TempFolder program{"program"};
    ardtest::TempFolder target{"target"};
    ardtest::TempFolder floppy{"floppy"};
    ardtest::TempFolder cd{"cd"};
    ardtest::TempFolder unready{"unready"};
    std::unique_ptr<TDriveInfo> previousDrives;
};

TEST_F(GameDisk, ResponseListAndCommand)
{
    // The project folder is passed without its trailing slash but expected with it. The later call
    // swaps which of the two folders has the slash, so both arguments are checked for this.
    std::vector<std::string> without = {Quoted("/games/Quest/")};
    without.insert(without.end(), Folders.begin(), Folders.end());
    for (const char* f : {"HOLMIR.exe", "HOLMIR.tdb", "HOLMIR.ini", "HOLMIR.tmt", "Map????.tmu"})
        without.push_back(f);
    EXPECT_EQ(GameDiskResponseLines("/games/Quest", "/opt/pkg/", false), without);

    // The package's folders come ahead of the complete project list, and the DLL follows at the
    // end under a repeated package path, because each quoted folder line applies to the names
    // after it.
    std::vector<std::string> with = {Quoted("/opt/pkg/")};
    with.insert(with.end(), Folders.begin(), Folders.end());
    with.insert(with.end(), without.begin(), without.end());
    with.push_back(Quoted("/opt/pkg/"));
    with.push_back("Melvane.dll");
    EXPECT_EQ(GameDiskResponseLines("/games/Quest/", "/opt/pkg", true), with);

    EXPECT_EQ(GameDiskCommand("/tmp/w/Quest.lzh", "/tmp/w/Response.lst"),
              "a -+ -r2 -d \"/tmp/w/Quest.lzh\" @/tmp/w/Response.lst");
    // A double quote would end the quoted path early, and a line break would split one entry of
    // the response file into two.
    for (const char* bad : {"a\"b", "a\rb", "a\nb"})
        EXPECT_FALSE(IsPackableName(bad)) << bad;
    EXPECT_TRUE(IsPackableName("/home/me/My Games/Quest 2/"));
}

// The disk made to a folder unpacks into the project's files (and the package's, when
// included); "FullPackageFlag" is in the packed ini exactly with the package and never stays.
TEST_F(GameDisk, DiskInAFolderUnpacksIntoTheProject)
{
    for (const bool withPackage : {false, true}) {
        SCOPED_TRACE(withPackage ? "with the package" : "without the package");
        // The target is emptied for the second round; otherwise files from the first one could
        // satisfy the checks.
        fs::remove_all(target.Path());
        fs::create_directories(target.Path());
        TScopedMessageBoxAnswerer boxes;
        // Starts as true so that the false expected below has to come from the dialog's check box.
        bool shownPackage = true;
        ASSERT_TRUE(RunPack(target.Path(), [&](TFormProjectPack& pack) {
            shownPackage = pack.CheckBox1->isChecked();
            pack.CheckBox1->setChecked(withPackage);
        }));
        EXPECT_FALSE(shownPackage) << "the option starts as it was stored";
        ASSERT_EQ(boxes.Requests().size(), 1u);
        EXPECT_EQ(boxes.Requests()[0].text.toStdString(), GameDiskCompletedText);
        EXPECT_EQ(GetIncludeVelkOption(), withPackage);
        // The run stores the chosen option, so it is put back to false before the next round or
        // test reads it.
        SetIncludeVelkOption(false);

        EXPECT_EQ(ReadWholeFile(target.Path() + "Setup.exe"), "setup program");
        EXPECT_EQ(ReadWholeFile(target.Path() + "UNLHA32.TXT"), "archiver notes");
        EXPECT_FALSE(target.Exists("UNLHA32.DLL"));
        TProfileFile setup(target.Path() + "Setup.ini");
        EXPECT_EQ(setup.ReadString("Setup", "ProjectName", ""), Name());
        EXPECT_EQ(setup.ReadString("Setup", "GameTitle", ""), "Sample Quest");
        // A disk made in a folder is not split and records 0, whereas a floppy set records its
        // number of volumes.
        EXPECT_EQ(setup.ReadInteger("Setup", "DiskNumber", -1), 0);

        ardtest::TempFolder unpacked("unpacked");
        std::map<std::string, std::string> tree = Unpack(target.Path() + Name() + ".lzh", unpacked);
        // The ini is checked by itself and then removed from both trees, because the flag makes
        // the packed copy differ from the project's file when the package is included.
        const std::string ini = tree["HOLMIR.ini"];
        EXPECT_EQ(ini.find("FullPackageFlag") != std::string::npos, withPackage) << ini;
        tree.erase("HOLMIR.ini");
        std::map<std::string, std::string> expected = Expected(withPackage);
        expected.erase("HOLMIR.ini");
        ExpectSameTree(tree, expected);

        // The flag is needed in the project's own ini just while packing, so it must be gone
        // afterwards, as must the work folder.
        EXPECT_EQ(ReadWholeFile(project.Path() + "HOLMIR.ini").find("FullPackageFlag"), std::string::npos);
        EXPECT_FALSE(DirectoryExists(GameDiskWorkFolder()));
    }
}

// A floppy target: the archive is split into a 640,000-byte first volume and the rest; each disk
// is asked for, a disk that is not empty is asked for again, and the volumes join back into
// the archive.
TEST_F(GameDisk, FloppyVolumesWithScriptedDiskPrompts)
{
    // 900,000 bytes that cannot be compressed push the archive past the 640,000-byte first volume,
    // so a second disk is needed.
    project.Write("Movie/Intro.avi", RandomBytes(900000)); // does not compress
    ardtest::TempFolder disk1("disk1");
    std::vector<std::string> texts;
    int secondPrompts = 0;
    TScopedMessageBoxAnswerer boxes([&](const TMessageBoxRequest& r) {
        texts.push_back(r.text.toStdString());
        // The && makes the counter advance for disk 2 prompts alone. At the first of them the full
        // disk is still in place, so the program has to ask again; at the second the files are
        // moved away and the disk is empty.
        if (r.text == QString(PrepareDiskText).arg(2) && ++secondPrompts == 2) {
            // The user takes out the first disk and puts in an empty one.
            for (const auto& e : fs::directory_iterator(floppy.Path()))
                fs::rename(e.path(), disk1.Path() + e.path().filename().string());
        }
        return IDOK;
    });
    ASSERT_TRUE(RunPack(floppy.Path()));

    const auto text = [](const char* format, int n) { return QString(format).arg(n).toStdString(); };
    const std::vector<std::string> expected = {text(FloppyCountText, 2), text(PrepareDiskText, 1),
                                               text(PrepareDiskText, 2), text(PrepareDiskText, 2),
                                               GameDiskCompletedText};
    EXPECT_EQ(texts, expected);
    // The swap moved the first disk's files to disk1, so the first volume is read there and the
    // second from the floppy folder.
    const std::string volume1 = ReadWholeFile(disk1.Path() + Name() + ".001");
    const std::string volume2 = ReadWholeFile(floppy.Path() + Name() + ".002");
    EXPECT_EQ(volume1.size(), 640000u);
    EXPECT_TRUE(disk1.Exists("Setup.ini"));
    EXPECT_TRUE(disk1.Exists("Setup.exe"));
    EXPECT_FALSE(floppy.Exists("Setup.ini")) << "only the first disk gets the setup files";
    EXPECT_EQ(TProfileFile(disk1.Path() + "Setup.ini").ReadInteger("Setup", "DiskNumber", -1), 2);

    ardtest::TempFolder joined("joined"), unpacked("unpacked");
    // The volumes are plain slices of the archive: joining their bytes in order must give a file
    // that the independent reader accepts.
    const std::string archive = joined.Write("Game.lzh", volume1 + volume2);
    std::map<std::string, std::string> tree = Unpack(archive, unpacked);
    std::map<std::string, std::string> want = Expected(false);
    want["Movie/Intro.avi"] = RandomBytes(900000);
    ExpectSameTree(tree, want);
}

// The ways the disk stops: each ends with the stop message, removes the flag and the work folder.
TEST_F(GameDisk, EveryFailureStopsThePreparation)
{
    struct TCase {
        const char* Name;
        std::string Target;
        std::function<void()> Arrange;
        // Answers a question box (the disk count and the prompts); Stopped and error boxes get OK.
        std::function<int(const QString&)> Answer;
        // Counts the stop message as well. A cancelled first prompt gives 3: the disk count, the
        // prompt and the stop message. The failed volume copy adds an error box, which makes 4.
        size_t Boxes; // message boxes shown, the stop message last
        bool IncludePackage = false;
    };
    const auto nothing = [] {};
    const auto ok = [](const QString&) { return IDOK; };
    const std::vector<TCase> cases = {
        {"the archiver fails on an unreadable package folder", target.Path(),
         [this] { SettingsRegistry->WriteString(RegRuntimePackagePath, package.Path() + "missing/"); }, ok, 1,
         true},
        {"the copy to the target fails", target.Path() + "file/sub/", [this] { target.Write("file", "x"); },
         ok, 2},
        {"the first disk prompt is cancelled", floppy.Path(), nothing,
         [](const QString& text) { return text.startsWith("Prepare") ? IDCANCEL : IDOK; }, 3},
        {"the copy of a volume fails", floppy.Path(), nothing,
         [this](const QString& text) {
             // The volume is deleted while the prompt is open, after it was made and before it is
             // copied, so the copy that follows finds no source.
             if (text.startsWith("Prepare"))
                 fs::remove(GameDiskWorkFolder() + Name() + ".001");
             return IDOK;
         },
         4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Restores the package path that the first case points at a missing folder. It must come
        // before Arrange, which would otherwise have its change undone.
        SettingsRegistry->WriteString(RegRuntimePackagePath, package.Path());
        c.Arrange();
        std::vector<QString> texts;
        TScopedMessageBoxAnswerer boxes([&](const TMessageBoxRequest& r) {
            texts.push_back(r.text);
            // Boxes with the error icon get OK here, so a case's Answer has to deal with the
            // question boxes alone.
            return (r.flags & MB_ICONMASK) == MB_ICONERROR ? IDOK : c.Answer(r.text);
        });
        EXPECT_FALSE(
            RunPack(c.Target, [&](TFormProjectPack& pack) { pack.CheckBox1->setChecked(c.IncludePackage); }));
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.size(), c.Boxes);
        EXPECT_EQ(texts.back().toStdString(), GameDiskStoppedText);
        EXPECT_EQ(ReadWholeFile(project.Path() + "HOLMIR.ini").find("FullPackageFlag"), std::string::npos);
        EXPECT_FALSE(DirectoryExists(GameDiskWorkFolder()));
        // The folder is emptied and made again because a disk with files on it is asked for again,
        // which would add boxes to the next floppy case.
        fs::remove_all(floppy.Path()); // what was copied before a failure stays at the target
        fs::create_directories(floppy.Path());
    }
}

// A project folder whose name holds a double quote never reaches the archiver.
TEST_F(GameDisk, NameWithAQuoteIsRefused)
{
    ardtest::TempFolder base("base");
    const std::string quoted = base.MakeDir("Quote\"Game");
    // Points the program at the folder with the quote in place of the fixture's project. The
    // single box and the empty target show that the run stopped before anything was copied.
    ProjectFolder = quoted;
    ardtest::TempFolder(quoted).Write("HOLMIR.exe", "player");
    TScopedMessageBoxAnswerer boxes;
    EXPECT_FALSE(RunPack(target.Path()));
    ASSERT_EQ(boxes.Requests().size(), 1u);
    EXPECT_EQ(boxes.Requests()[0].text.toStdString(), GameDiskStoppedText);
    EXPECT_TRUE(fs::is_empty(target.Path()));
}

TEST_F(GameDisk, DefaultTarget)
{
    EXPECT_EQ(DefaultGameDiskTarget(), floppy.Path()) << "a mounted floppy comes first";
    // The raw pointer is kept so that a drive can be added later. SetDriveInfo owns the object, so
    // the pointer is valid until TearDown installs the previous provider.
    auto* drives = new TFakeDriveInfo({{"/", "", TDriveKind::Fixed, true}});
    SetDriveInfo(std::unique_ptr<TDriveInfo>(drives));
    // With no floppy in the list and no stored path, the home folder is the last resort.
    EXPECT_EQ(DefaultGameDiskTarget(), AddBackslash(QDir::homePath().toStdString()));
    SettingsRegistry->WriteString(RegGameDiskPath, target.Path());
    EXPECT_EQ(DefaultGameDiskTarget(), target.Path());
    drives->Entries().push_back({floppy.Path(), "/dev/fd0", TDriveKind::Floppy, false});
    EXPECT_EQ(DefaultGameDiskTarget(), target.Path()) << "a floppy without a disk is passed over";
}

// The target dialog: an absolute folder enables OK; the floppy's root only; no CD; a drive
// without a medium; a missing folder is created when the user agrees.
TEST_F(GameDisk, TargetFolderDialog)
{
    // A regular file in the place of a parent folder makes "file/sub" impossible to create, even
    // after the user agrees.
    target.Write("file", "x");
    struct TCase {
        std::string Text;
        int Answer; // to the create question
        const char* Message;
        bool Accepted;
    };
    // The order matters for "new/deeper": the refused case has to come first, because the accepted
    // one creates the folder and the question would not be asked again.
    const std::vector<TCase> cases = {
        {floppy.Path(), IDYES, nullptr, true},
        {floppy.Path().substr(0, floppy.Path().size() - 1), IDYES, nullptr, true},
        {floppy.Path() + "sub", IDYES, BadTargetText, false},
        {cd.Path(), IDYES, BadTargetText, false},
        {unready.Path() + "games", IDYES, MsgDeviceNotReady, false},
        {target.Path(), IDYES, nullptr, true},
        {target.Path() + "new/deeper", IDNO, MsgCreateFolder, false},
        {target.Path() + "new/deeper", IDYES, MsgCreateFolder, true},
        {target.Path() + "file/sub", IDYES, MsgFolderNotMade, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        TFormProjectDiskPath form;
        // The answers are used in order: the first box gets the case's answer and a following one
        // gets OK. For "file/sub" these are the create question and then the message that the
        // folder was not made.
        TScopedMessageBoxAnswerer boxes({c.Answer, IDOK});
        form.Edit1->setText(QString::fromStdString(c.Text));
        // Each case text is an absolute path, so OK is enabled even for bad targets; the drive and
        // folder rules are applied when it is clicked.
        EXPECT_TRUE(form.ButtonOk->isEnabled());
        form.ButtonOk->click();
        EXPECT_EQ(form.result() == QDialog::Accepted, c.Accepted);
        if (c.Message) {
            ASSERT_FALSE(boxes.Requests().empty());
            EXPECT_EQ(boxes.Requests().back().text.toStdString(), c.Message);
        } else {
            EXPECT_TRUE(boxes.Requests().empty());
        }
        if (c.Accepted) {
            // The accepted path ends in a separator whether or not one was typed, as the second
            // floppy case shows.
            EXPECT_EQ(form.Path, AddBackslash(c.Text));
        }
    }
    EXPECT_TRUE(DirectoryExists(target.Path() + "new/deeper"));

    TFormProjectDiskPath form;
    // The last text is absolute on Windows but has no leading slash, so it counts as relative
    // here.
    for (const char* text : {"", "relative/folder", "C:\\Games"}) {
        form.Edit1->setText(text);
        EXPECT_FALSE(form.ButtonOk->isEnabled()) << text;
    }
}

// Browsing from the game disk dialog takes the folder chosen in the target dialog.
TEST_F(GameDisk, BrowseTakesTheChosenFolder)
{
    const std::string chosen = target.MakeDir("chosen");
    std::string preset;
    TFormProjectPack pack;
    pack.show();
    pack.TargetPath = target.Path();
    TScopedModalAnswerer forms({[&](QDialog& d) {
        auto& path = dynamic_cast<TFormProjectDiskPath&>(d);
        // Saved before the edit, to show that the target dialog opens with the folder currently
        // set in the game disk dialog.
        preset = path.Path;
        path.Edit1->setText(QString::fromStdString(chosen));
        path.ButtonOk->click();
    }});
    // The handler is called directly and opens the target dialog modally, so the answer above has
    // finished by the time it returns.
    pack.DashBox1Click();
    EXPECT_EQ(preset, target.Path());
    EXPECT_EQ(pack.TargetPath, chosen);
    EXPECT_EQ(pack.DashBox1->Text().toStdString(), chosen);
}

} // namespace
