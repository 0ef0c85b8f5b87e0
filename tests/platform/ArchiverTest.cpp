/*
 * Packs folders through Unlha and has the separate program lhasa test, list and extract the
 * result, so the archive writer is not judged by code of its own. The usual path is a response
 * list written into a work folder, a command naming archive and list, and then a comparison of the
 * extracted tree with the expected one, both held as maps from path to contents. Further tests
 * pass commands, lists and paths that must be refused and check that neither an archive nor a
 * temporary file is left behind. Two tests go below the command and call the code length
 * calculation and the archive writer directly.
 */
#include "Archiver.h"
#include "LzhArchive.h"
#include "LzhEncoder.h"
#include "Streams.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <filesystem>
#include <map>
#include <cstring>
#include <random>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TestFolders.h"

namespace fs = std::filesystem;

namespace {

// Independent reader of the archives: Debian's lhasa. Its absence fails the tests.
struct TLhasaResult {
    // Stays -1 when the program is missing, does not finish or crashes, so a caller that expects 0
    // fails as well.
    int exitCode = -1;
    std::string output;
};

TLhasaResult RunLhasa(const QStringList& arguments)
{
    TLhasaResult r;
    const QString program = QStandardPaths::findExecutable("lhasa");
    if (program.isEmpty()) {
        ADD_FAILURE() << "lhasa is not installed (scripts/setup installs it)";
        return r;
    }
    QProcess p;
    // Error messages join the normal output, so one string holds all there is to search and to
    // show when a check fails.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    // The limit is in milliseconds, two minutes. A program that failed to start also ends up here.
    if (!p.waitForFinished(120000)) {
        ADD_FAILURE() << "lhasa did not finish";
        return r;
    }
    // After a crash the exit code has no meaning, so it is replaced by -1.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.output = p.readAll().toStdString();
    return r;
}

std::string Command(const std::string& archive, const std::string& list)
{
    // This is the form the parser accepts, down to the single spaces, with the archive in quotes
    // and the list without. RefusedCommandsWriteNothing varies it piece by piece.
    return "a -+ -r2 -d \"" + archive + "\" @" + list;
}

// Writes the response list (lines joined by CR LF) into work and packs into work/Game.lzh.
int32_t Pack(ardtest::TempFolder& work, const std::vector<std::string>& lines)
{
    std::string list;
    for (const std::string& l : lines)
        list += l + "\r\n";
    // The list has to be on disk before Unlha runs, since the command carries only its path.
    const std::string listPath = work.Write("Response.lst", list);
    // No message buffer is passed, so callers learn only whether the result is 0, which means
    // success.
    return Unlha(nullptr, Command(work.Path() + "Game.lzh", listPath).c_str(), nullptr, 0);
}

std::string Quoted(const std::string& folder)
{
    // In a response list a quoted line names the base folder for the names that follow, up to the
    // next quoted line.
    return "\"" + folder + "\"";
}

// Files and folders below root: relative path -> contents, folders as "<dir>".
std::map<std::string, std::string> ReadTree(const std::string& root)
{
    std::map<std::string, std::string> tree;
    // The iterator does not descend into linked folders, so a link to a parent cannot make this
    // run forever.
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string rel = fs::relative(e.path(), root).string();
        // The trailing slash keeps a folder's key apart from that of a file with the same name,
        // and it matches the way folders appear in the listing.
        if (e.is_directory())
            tree[rel + "/"] = "<dir>";
        else
            tree[rel] = ReadWholeFile(e.path().string());
    }
    return tree;
}

// Compares two trees by name and, without printing the bytes, by contents.
void ExpectSameTree(const std::map<std::string, std::string>& actual,
                    const std::map<std::string, std::string>& expected)
{
    std::vector<std::string> actualNames, expectedNames;
    for (const auto& [name, bytes] : actual)
        actualNames.push_back(name);
    for (const auto& [name, bytes] : expected)
        expectedNames.push_back(name);
    // Names are compared first and a difference ends the function, because at() below would throw
    // for a name that was not extracted. Both maps are sorted, so the order of extraction does not
    // matter.
    ASSERT_EQ(actualNames, expectedNames);
    for (const auto& [name, bytes] : expected)
        EXPECT_TRUE(actual.at(name) == bytes) << name << " differs after extraction";
}

// Tests the archive with lhasa and extracts it; returns the extracted tree.
std::map<std::string, std::string> TestAndExtract(const std::string& archive, const ardtest::TempFolder& into)
{
    // The target folder should be empty beforehand, as everything found below it is returned as
    // extracted.
    const TLhasaResult t = RunLhasa({"t", QString::fromStdString(archive)});
    EXPECT_EQ(t.exitCode, 0) << t.output;
    // Leaving out the first letter finds both \"Error\" and \"error\", which catches a complaint
    // even if the exit code is 0.
    EXPECT_EQ(t.output.find("rror"), std::string::npos) << t.output;
    // The f lets lhasa overwrite without asking, since a question would wait for an answer nobody
    // gives. The w= names the folder to extract into.
    const TLhasaResult x =
        RunLhasa({"xfw=" + QString::fromStdString(into.Path()), QString::fromStdString(archive)});
    EXPECT_EQ(x.exitCode, 0) << x.output;
    return ReadTree(into.Path());
}

std::string RandomBytes(size_t n, uint32_t seed)
{
    // The generator's sequence is fixed by the standard, so a seed gives the same bytes in every
    // run. Such bytes hardly compress, which makes them fit for the stored method.
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(rng() & 0xFF);
    return s;
}

std::string Repeat(const std::string& unit, size_t n)
{
    std::string s;
    // Appends whole units and then cuts to exactly n, so the last unit may be incomplete. The unit
    // must not be empty, or the loop would not end for an n above 0.
    while (s.size() < n)
        s += unit;
    s.resize(n);
    return s;
}

// Words drawn at random: matches of many lengths and distances, literals of skewed frequencies.
std::string Words(size_t n, uint32_t seed)
{
    static const char* const words[] = {"map",     "event", "hero",   "switch", "variable",
                                        "chipset", "\r\n",  "battle", "  ",     "monster",
                                        "item",    "0123",  "skill",  "terrain"};
    std::mt19937 rng(seed);
    std::string s;
    // The random letter after each word breaks up many of the repeats, so matches differ in length
    // and do not run on through the whole text.
    while (s.size() < n)
        s += words[rng() % std::size(words)] + std::string(1, static_cast<char>('a' + rng() % 26));
    s.resize(n);
    return s;
}

// Method of each member from lhasa's verbose listing.
std::map<std::string, std::string> Methods(const std::string& archive)
{
    std::map<std::string, std::string> methods;
    const std::string listing = RunLhasa({"v", QString::fromStdString(archive)}).output;
    size_t at = 0;
    while (at < listing.size()) {
        // The last line may lack a line feed, in which case it runs to the end of the listing.
        size_t end = listing.find('\n', at);
        if (end == std::string::npos)
            end = listing.size();
        const std::string line = listing.substr(at, end - at);
        at = end + 1;
        // Lines without a method, such as headings and totals, are passed over. In \" -lh5- \" the
        // five characters after the space are the method, and the text after the line's last space
        // is the name, so members listed here must have no spaces in their names.
        const size_t m = line.find(" -lh");
        if (m != std::string::npos && line.size() > m + 6)
            methods[line.substr(line.rfind(' ') + 1)] = line.substr(m + 1, 5);
    }
    return methods;
}

// Walks the level-2 headers: readers that stop at a 0 byte where a header begins must see
// every member, and the end mark only at the end.
size_t CountMembersByHeaderWalk(const std::string& archive)
{
    const std::string bytes = ReadWholeFile(archive);
    // Numbers are stored low byte first. The step through uint8_t keeps a byte of 0x80 or more
    // from turning into a huge value by sign extension.
    auto u16 = [&](size_t at) { return size_t(uint8_t(bytes[at])) | size_t(uint8_t(bytes[at + 1])) << 8; };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    size_t at = 0, members = 0;
    // 26 bytes are the fixed part of a level-2 header. Its first byte is the low byte of the
    // header size, so a header of 256 bytes would begin with 0 and end the walk too early.
    while (at + 26 <= bytes.size() && bytes[at] != '\0') {
        EXPECT_EQ(bytes[at + 20], 2) << "header level";
        // The header size at offset 0 plus the packed size at offset 7 leads to the next header.
        at += u16(at) + u32(at + 7);
        ++members;
    }
    // The walk stops on the end mark, so exactly that one byte must remain. Anything after it, or
    // no mark at all, fails here.
    EXPECT_EQ(at + 1, bytes.size()) << "one end mark, at the end";
    return members;
}

void SetMtime(const std::string& path, time_t when)
{
    // The call takes the access time and the modification time. The nanoseconds are 0 so that
    // whole seconds can be compared.
    const timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

time_t Mtime(const std::string& path)
{
    // Starts out zeroed, so a failed stat returns 0 and not a random time.
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mtime;
}

TEST(Archiver, LhasaReadsBackEveryKindOfInput)
{
    std::map<std::string, std::string> files = {
        {"empty.bin", ""},
        {"one.bin", "x"},
        {"random.bin", RandomBytes(200 * 1024, 1)},
        {"repeat.bin", Repeat("abcdefgh", 1 << 20)},
        {"zeros.bin", std::string(300000, '\0')},
        {"words.txt", Words(3 << 20, 2)},
        // A header of exactly 256 bytes, whose low size byte would read as the end mark.
        {std::string(217, 'n'), "long name"},
        {"nested/deeper/deepest/leaf.txt", "leaf"},
        {"nested/deeper/side.txt", Repeat("side ", 5000)},
    };
    ardtest::TempFolder src("src"), work("work"), out("out");
    // Writing a name with slashes also makes the folders on the way, so only the empty folder has
    // to be made separately.
    for (const auto& [name, bytes] : files)
        src.Write(name, bytes);
    src.MakeDir("nested/empty");
    // The times are set after all writing, because adding an entry to a folder changes the
    // folder's time. They are one second apart, so a format that keeps only even seconds would
    // fail one of the two checks.
    SetMtime(src.Path() + "one.bin", 981173106);
    SetMtime(src.Path() + "nested/empty", 981173107);

    ASSERT_EQ(Pack(work, {Quoted(src.Path()), "empty.bin", "one.bin", "random.bin", "repeat.bin", "zeros.bin",
                          "words.txt", std::string(217, 'n'), "nested"}),
              0);
    std::map<std::string, std::string> expected = files;
    // Only \"nested\" is listed, so these four folders and the files in them show that a listed
    // folder brings its whole tree, an empty folder included.
    expected["nested/"] = expected["nested/deeper/"] = expected["nested/deeper/deepest/"] =
        expected["nested/empty/"] = "<dir>";
    ExpectSameTree(TestAndExtract(work.Path() + "Game.lzh", out), expected);
    EXPECT_EQ(Mtime(out.Path() + "one.bin"), 981173106);
    EXPECT_EQ(Mtime(out.Path() + "nested/empty"), 981173107) << "folder times are kept too";
    // Members that would not shrink are stored as -lh0-: the empty one, the tiny ones and the
    // random bytes. Repetitive data gets -lh5-, and a folder is a member of its own with -lhd-.
    const std::map<std::string, std::string> methods = {{"empty.bin", "-lh0-"},
                                                        {"one.bin", "-lh0-"},
                                                        {"random.bin", "-lh0-"},
                                                        {"repeat.bin", "-lh5-"},
                                                        {"zeros.bin", "-lh5-"},
                                                        {"words.txt", "-lh5-"},
                                                        {std::string(217, 'n'), "-lh0-"},
                                                        {"nested/", "-lhd-"},
                                                        {"nested/deeper/", "-lhd-"},
                                                        {"nested/deeper/deepest/", "-lhd-"},
                                                        {"nested/deeper/deepest/leaf.txt", "-lh0-"},
                                                        {"nested/deeper/side.txt", "-lh5-"},
                                                        {"nested/empty/", "-lhd-"}};
    EXPECT_EQ(Methods(work.Path() + "Game.lzh"), methods);
    // 9 files and 4 folders make 13 members. A header that begins with a 0 byte would end the walk
    // below that number.
    EXPECT_EQ(CountMembersByHeaderWalk(work.Path() + "Game.lzh"), methods.size());
    // The bound is 204800 bytes for the random file, which cannot shrink, plus 1048576, a third of
    // the words. The input is more than 4 MB.
    EXPECT_LT(fs::file_size(work.Path() + "Game.lzh"), 200 * 1024 + 3 * 1024 * 1024 / 3)
        << "the compressible members shrink";
}

TEST(Archiver, CodeLengthsStayWithinSixteenBitsAndFormCompleteCodes)
{
    // Frequencies that grow like this give the deepest possible code tree, one level more for each
    // symbol, so the limit of 16 has to shorten codes.
    std::vector<uint32_t> fibonacci(40, 0);
    fibonacci[0] = fibonacci[1] = 1;
    for (size_t i = 2; i < 30; ++i)
        fibonacci[i] = fibonacci[i - 1] + fibonacci[i - 2]; // depth 29 unlimited; 10 unused symbols
    // In the second set the two used symbols get 1 bit each. In the third, 510 equal symbols fit
    // as 2 codes of 8 bits and 508 of 9, since 2 / 256 + 508 / 512 = 1.
    for (const std::vector<uint32_t>& freq :
         {fibonacci, std::vector<uint32_t>{5, 0, 1}, std::vector<uint32_t>(510, 7)}) {
        const std::vector<uint8_t> lengths = LzhCodeLengths(freq, 16);
        double kraft = 0;
        for (size_t i = 0; i < freq.size(); ++i) {
            // A used symbol without a length could not be written, and an unused one with a length
            // would waste code space.
            EXPECT_EQ(lengths[i] == 0, freq[i] == 0) << i;
            EXPECT_LE(lengths[i], 16);
            if (lengths[i])
                kraft += 1.0 / double(1u << lengths[i]);
        }
        // A sum above 1 means codes that collide, and below 1 bit patterns that stand for nothing.
        // The terms are powers of two, so the sum is exact in a double.
        EXPECT_DOUBLE_EQ(kraft, 1.0);
    }
    // With a single used symbol there is nothing to tell apart, so all lengths are 0 and the
    // symbol costs no bits.
    EXPECT_EQ(LzhCodeLengths({0, 9, 0}, 16), (std::vector<uint8_t>{0, 0, 0})) << "one symbol needs no code";
}

TEST(Archiver, TinyAndLargestBlocksReadBack)
{
    // One code per block makes every table a single symbol; two literals 0 and 1 in a block of
    // two give two code lengths of 1, a temporary table of one symbol; the largest block holds
    // 65535 codes.
    const std::string data =
        std::string("\x00\x01", 2) + std::string(100000, '\0') + Words(400000, 3) + Repeat("xy", 3000);
    ardtest::TempFolder src("src"), work("work");
    const std::string source = src.Write("data.bin", data);
    // The first two bytes of the data are the literals 0 and 1, so blocks of two codes begin with
    // exactly that pair. The last value is the largest block the writer allows.
    for (const size_t codes : {size_t(1), size_t(2), size_t(3), size_t(19), kLh5MaxBlockCodes}) {
        SCOPED_TRACE(codes);
        const std::string archive = work.Path() + "Blocks" + std::to_string(codes) + ".lzh";
        // The block size has to be set before the file is added, because packing happens there.
        // Finish comes last, as it closes the archive.
        WriteFileAtomically(archive, [&](TStream& s) {
            TLzhArchiveWriter writer(s);
            writer.SetBlockCodes(codes);
            writer.AddFile("data.bin", source, 0);
            writer.Finish();
        });
        // Were the member merely stored, it would read back well without using any block, so the
        // method is checked first.
        EXPECT_EQ(Methods(archive), (std::map<std::string, std::string>{{"data.bin", "-lh5-"}}));
        // A new folder for every block size, so an earlier extraction cannot stand in for one that
        // failed.
        ardtest::TempFolder into("into");
        ExpectSameTree(TestAndExtract(archive, into), {{"data.bin", data}});
    }
}

const char* const kMaterialFolders[] = {"Backdrop", "Battle",  "CharSet", "ChipSet", "FaceSet",
                                        "GameOver", "Monster", "Movie",   "Music",   "Panorama",
                                        "Picture",  "Sound",   "System",  "Title"};

// The game disk's response list: package materials, the project, then the sound library.
std::vector<std::string> GameDiskList(const std::string& package, const std::string& project)
{
    // The order carries the rule: of two entries with the same path the later one replaces the
    // earlier, so the project must follow the package.
    std::vector<std::string> lines;
    // An empty package path means that the list is made from the project alone.
    if (!package.empty()) {
        lines.push_back(Quoted(package));
        lines.insert(lines.end(), std::begin(kMaterialFolders), std::end(kMaterialFolders));
    }
    lines.push_back(Quoted(project));
    lines.insert(lines.end(), std::begin(kMaterialFolders), std::end(kMaterialFolders));
    // Each question mark stands for exactly one character, so Map0001.tmu is taken, but Map01.tmu
    // and Map00010.tmu are not.
    for (const char* name : {"HOLMIR.exe", "HOLMIR.tdb", "HOLMIR.ini", "HOLMIR.tmt", "Map????.tmu"})
        lines.push_back(name);
    // The package is named a second time because the base folder is now the project, and the
    // library would be looked for there.
    if (!package.empty()) {
        lines.push_back(Quoted(package));
        lines.push_back("Melvane.dll");
    }
    return lines;
}

TEST(Archiver, GameDiskListWithAndWithoutThePackage)
{
    struct Case {
        bool includePackage;
        bool packageHasDll;
    };
    for (const Case c : {Case{false, true}, Case{true, true}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message() << "package " << c.includePackage << ", dll " << c.packageHasDll);
        ardtest::TempRuntimePackage package({{"CharSet/Hero.png", "package hero"},
                                             {"CharSet/Extra.png", "package extra"},
                                             {"Music/Theme.mid", "package theme"},
                                             {"Readme.txt", "not listed"}});
        // Without the library its line in the list matches nothing. That is no error, and packing
        // still has to return 0.
        if (c.packageHasDll)
            package.Write("Melvane.dll", "sound library");
        // Folder and file names in other letter cases, as a project copied from Windows has them.
        ardtest::TempProject project({{"charset/Hero.png", "project hero"},
                                      {"Picture/sub/deep.png", "deep"},
                                      // left by a save that was killed: never packed
                                      {"Picture/sub/.deep.png.ardtmp-12-Ab12Cd", "half a picture"},
                                      {"HOLMIR.exe", "player"},
                                      {"holmir.tdb", "database"},
                                      {"HOLMIR.ini", "ini"},
                                      {"HOLMIR.tmt", "map tree"},
                                      {"Map0001.tmu", "map 1"},
                                      {"MAP0002.TMU", "map 2"},
                                      {"Map01.tmu", "short name"},
                                      {"Map00010.tmu", "long name"},
                                      {"Backup/Map0001.tmu", "not listed"},
                                      {"Notes.txt", "not listed"}});
        // An empty folder in the project. Alone it is packed as a folder, and with the package it
        // merges into the package's Music without hiding Theme.mid.
        project.MakeDir("Music");
        // Taken before packing, to show at the end that packing only reads the project.
        const auto projectBefore = ReadTree(project.Path());
        ardtest::TempFolder work("work"), out("out");

        ASSERT_EQ(Pack(work, GameDiskList(c.includePackage ? package.Path() : std::string(), project.Path())),
                  0);
        // Names appear as they are spelled on disk: the list says HOLMIR.tdb, while the archive
        // holds holmir.tdb.
        std::map<std::string, std::string> expected = {
            {"Music/", "<dir>"},       {"Picture/", "<dir>"},
            {"Picture/sub/", "<dir>"}, {"Picture/sub/deep.png", "deep"},
            {"HOLMIR.exe", "player"},  {"holmir.tdb", "database"},
            {"HOLMIR.ini", "ini"},     {"HOLMIR.tmt", "map tree"},
            {"Map0001.tmu", "map 1"},  {"MAP0002.TMU", "map 2"}};
        if (c.includePackage) {
            // The package's spelling of the folder stays; the project's file shadows the package's.
            expected["CharSet/"] = "<dir>";
            // Folder spelling and contents come from different sides: the package's entry came
            // first and gives \"CharSet\", the project's charset/Hero.png came later and gives the
            // bytes.
            expected["CharSet/Hero.png"] = "project hero";
            expected["CharSet/Extra.png"] = "package extra";
            expected["Music/Theme.mid"] = "package theme";
            if (c.packageHasDll)
                expected["Melvane.dll"] = "sound library";
        } else {
            // With no package before it, the project's own spelling of the folder is kept.
            expected["charset/"] = "<dir>";
            expected["charset/Hero.png"] = "project hero";
        }
        ExpectSameTree(TestAndExtract(work.Path() + "Game.lzh", out), expected);
        ExpectSameTree(ReadTree(project.Path()), projectBefore);
    }
}

TEST(Archiver, ListedNamesSeparatorsPatternsAndCase)
{
    ardtest::TempFolder src("src");
    for (const char* name :
         {"Picture/sub/deep.png", "Picture/sub/deep.txt", "Picture/top.png", "Sound/a.wav", "Sound/bb.wav",
          "Sound/ccc.WAV", "Sound/.a.wav.ardtmp-77-Ab12Cd", "readme", "README"})
        src.Write(name, name);
    // Each file holds its own name; stored path -> contents.
    using Files = std::map<std::string, std::string>;
    struct Case {
        std::vector<std::string> names;
        Files stored;
    };
    const Case cases[] = {
        {{"Picture\\sub\\deep.png"}, {{"Picture/sub/deep.png", "Picture/sub/deep.png"}}},
        {{"picture/SUB/*.PNG"}, {{"Picture/sub/deep.png", "Picture/sub/deep.png"}}},
        {{"*/sub/deep.*"},
         {{"Picture/sub/deep.png", "Picture/sub/deep.png"},
          {"Picture/sub/deep.txt", "Picture/sub/deep.txt"}}},
        {{"Sound/?.wav", "Sound/???.wav"},
         {{"Sound/a.wav", "Sound/a.wav"}, {"Sound/ccc.WAV", "Sound/ccc.WAV"}}},
        {{"Sound\\*"},
         {{"Sound/a.wav", "Sound/a.wav"},
          {"Sound/bb.wav", "Sound/bb.wav"},
          {"Sound/ccc.WAV", "Sound/ccc.WAV"}}},
        {{"readme"}, {{"readme", "readme"}}}, // an exact match wins over other spellings
        // Names that differ only in case are one path: the later replaces the earlier.
        {{"ReadMe"}, {{"README", "readme"}}},
        {{"missing", "Sound/none?.wav", "Nowhere/x"}, {}},
        {{"./Picture/./top.png"}, {{"Picture/top.png", "Picture/top.png"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.names.front());
        ardtest::TempFolder work("work"), out("out");
        std::vector<std::string> lines = {Quoted(src.Path())};
        lines.insert(lines.end(), c.names.begin(), c.names.end());
        // Names that match nothing are no failure: the case with only such names packs an archive
        // without members, which lhasa must still accept.
        ASSERT_EQ(Pack(work, lines), 0);
        Files expected = c.stored;
        for (const auto& [name, bytes] : c.stored) {
            // Picking single files stores no folder members, but extraction makes the folders.
            // Picture/sub/deep.png has slashes at 7 and 11, which adds \"Picture/\" and
            // \"Picture/sub/\".
            for (size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1))
                expected[name.substr(0, slash + 1)] = "<dir>"; // made by the extraction
        }
        ExpectSameTree(TestAndExtract(work.Path() + "Game.lzh", out), expected);
    }
}

TEST(Archiver, RefusedCommandsWriteNothing)
{
    ardtest::TempFolder src("src"), work("work");
    src.Write("a.txt", "a");
    const std::string list = work.Write("Response.lst", Quoted(src.Path()) + "\r\na.txt\r\n");
    const std::string archive = work.Path() + "Game.lzh";
    // The correct command must work first. Otherwise the refusals below could come from the folder
    // or the list and prove nothing about the command.
    ASSERT_EQ(Unlha(nullptr, Command(archive, list).c_str(), nullptr, 0), 0) << "the fixture itself packs";
    // The archive is removed again so that its presence later can only mean that a refused command
    // wrote it.
    ASSERT_EQ(::unlink(archive.c_str()), 0);
    // After the empty and the cut-off command, each entry departs from the accepted form in one
    // place: a switch, the command letter or its case, a space, a quote, the @, a relative path,
    // text after the end, or a path that is a folder or does not exist.
    const std::string commands[] = {
        "",
        "a -+ -r2 -d",
        "a -r2 -d \"" + archive + "\" @" + list,
        "a -+ -r2 \"" + archive + "\" @" + list,
        "x -+ -r2 -d \"" + archive + "\" @" + list,
        "A -+ -r2 -d \"" + archive + "\" @" + list,
        "a -+ -r2 -d  \"" + archive + "\" @" + list,
        "a -+ -r2 -d \"" + archive + "\"@" + list,
        "a -+ -r2 -d \"" + archive + "\" " + list,
        "a -+ -r2 -d " + archive + " @" + list,
        "a -+ -r2 -d \"" + archive + " @" + list,
        "a -+ -r2 -d \"Game.lzh\" @" + list,
        "a -+ -r2 -d \"" + archive + "\" @Response.lst",
        "a -+ -r2 -d \"" + archive + "\" @" + list + "\r\n",
        "a -+ -r2 -d \"" + archive + "\" @\"" + list + "\"",
        "a -+ -r2 -d \"" + work.Path() + "\" @" + list,
        "a -+ -r2 -d \"" + archive + "\" @" + work.Path() + "Missing.lst",
    };
    for (const std::string& command : commands) {
        EXPECT_NE(Unlha(nullptr, command.c_str(), nullptr, 0), 0) << command;
        EXPECT_FALSE(work.Exists("Game.lzh")) << command;
    }
    // A null command has to be refused with an error code as well, without being read.
    EXPECT_NE(Unlha(nullptr, nullptr, nullptr, 0), 0);
}

TEST(Archiver, RefusedListsAndPathsLeaveNoArchive)
{
    struct Case {
        const char* what;
        std::vector<std::string> sourceFiles;
        std::vector<std::string> lines; // "<src>" stands for the source folder
    };
    // The first four names are legal on disk but clash with the list's own quotes, line ends and
    // separators. They are refused even when reached only through a folder or a pattern. The
    // remaining cases concern the lines themselves, such as a name that comes before its base
    // folder.
    const Case cases[] = {
        {"quote in a stored name", {"Music/a\"b.mid"}, {"\"<src>\"", "Music"}},
        {"LF in a stored name", {"Music/a\nb.mid"}, {"\"<src>\"", "Music"}},
        {"CR in a stored name", {"Music/a\rb.mid"}, {"\"<src>\"", "*"}},
        {"backslash in a stored name", {"Music/a\\b.mid"}, {"\"<src>\"", "Music"}},
        {"lone CR in a line", {"a.txt"}, {"\"<src>\"", "a.txt\rb"}},
        {"stray quote in a name", {"a.txt"}, {"\"<src>\"", "a\".txt"}},
        {"parent folder in a name", {"a.txt"}, {"\"<src>\"", "../a.txt"}},
        {"absolute name", {"a.txt"}, {"\"<src>\"", "/etc/hostname"}},
        {"name before any base folder", {"a.txt"}, {"a.txt", "\"<src>\""}},
        {"missing base folder", {"a.txt"}, {"\"<src>missing/\"", "a.txt"}},
        {"base folder that is a file", {"a.txt"}, {"\"<src>a.txt\"", "a.txt"}},
        {"relative base folder", {"a.txt"}, {"\"relative/\"", "a.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ardtest::TempFolder src("src"), work("work");
        for (const std::string& f : c.sourceFiles)
            src.Write(f, "x");
        std::vector<std::string> lines;
        // Taken by value, because the placeholder is replaced in the copy and the table stays as
        // it is.
        for (std::string l : c.lines) {
            // Five is the length of the placeholder. The folder's path ends in a slash, so
            // \"<src>a.txt\" becomes the path of a file inside it.
            if (const size_t at = l.find("<src>"); at != std::string::npos)
                l.replace(at, 5, src.Path());
            lines.push_back(l);
        }
        // Filled beforehand, so a refusal that writes no reason can be told from one that does.
        // The buffer is small, and the reason has to fit in it together with its end.
        char message[64] = "unchanged";
        const std::string list = work.Write("Response.lst", [&] {
            std::string s;
            for (const std::string& l : lines)
                s += l + "\r\n";
            return s;
        }());
        EXPECT_NE(Unlha(nullptr, Command(work.Path() + "Game.lzh", list).c_str(), message, sizeof message),
                  0);
        EXPECT_NE(std::string(message), "unchanged") << "a reason is given";
        EXPECT_LT(std::strlen(message), sizeof message);
        // Folders count in the tree too, so 1 rules out an archive, a temporary file and a
        // leftover folder alike.
        EXPECT_EQ(ReadTree(work.Path()).size(), 1u) << "only the response list is left";
    }
}

TEST(Archiver, AnExistingArchiveIsReplacedWhole)
{
    ardtest::TempFolder src("src"), work("work"), out("out");
    src.Write("a.txt", "a");
    src.Write("b.txt", "b");
    ASSERT_EQ(Pack(work, {Quoted(src.Path()), "a.txt"}), 0);
    // The second list leaves out a.txt. If the archive were extended and not replaced, a.txt would
    // still be found in it.
    ASSERT_EQ(Pack(work, {Quoted(src.Path()), "b.txt"}), 0);
    ExpectSameTree(TestAndExtract(work.Path() + "Game.lzh", out), {{"b.txt", "b"}});
    // Listed itself, the archive being replaced is not packed into the new one.
    ASSERT_EQ(Pack(work, {Quoted(work.Path()), "*.lzh", "Response.lst"}), 0);
    // The first output folder already holds b.txt, which would appear in the tree read back.
    ardtest::TempFolder again("again");
    // The list packs itself. Pack wrote it before Unlha ran and it has not changed since, so
    // reading it now gives the expected contents.
    ExpectSameTree(TestAndExtract(work.Path() + "Game.lzh", again),
                   {{"Response.lst", work.Read("Response.lst")}});
}

TEST(Archiver, LinksBackPipesAndBrokenLinksAreSkipped)
{
    ardtest::TempFolder src("src"), work("work"), out("out");
    src.Write("Music/Theme.mid", "theme");
    // This link leads back to its own folder, so following it would find Music/again/again and so
    // on.
    ASSERT_EQ(::symlink(".", (src.Path() + "Music/again").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", (src.Path() + "Music/broken").c_str()), 0);
    ASSERT_EQ(::mkfifo((src.Path() + "Music/pipe").c_str(), 0600), 0); // reading it would block
    // The entries are skipped and not refused, so packing succeeds with what is left.
    ASSERT_EQ(Pack(work, {Quoted(src.Path()), "Music"}), 0);
    ExpectSameTree(TestAndExtract(work.Path() + "Game.lzh", out),
                   {{"Music/", "<dir>"}, {"Music/Theme.mid", "theme"}});
}

TEST(Archiver, FileTooLargeForAMemberFails)
{
    ardtest::TempFolder src("src"), work("work");
    const std::string big = src.Write("Movie/Big.avi");
    // 2^32 + 1 bytes do not fit the 32-bit size of a member. Cut to 32 bits the size would read as
    // 1, so packing has to fail and not store a wrong number.
    ASSERT_EQ(::truncate(big.c_str(), (int64_t(1) << 32) + 1), 0); // sparse: no disk space used
    EXPECT_NE(Pack(work, {Quoted(src.Path()), "Movie"}), 0);
    EXPECT_FALSE(work.Exists("Game.lzh"));
    // The failure comes after packing has been asked for with a valid list, so the one entry left
    // must be that list.
    EXPECT_EQ(ReadTree(work.Path()).size(), 1u) << "no temporary file is left";
}

TEST(Archiver, UnwritableArchivePathFails)
{
    ardtest::TempFolder src("src"), work("work");
    src.Write("a.txt", "a");
    const std::string list = work.Write("Response.lst", Quoted(src.Path()) + "\r\na.txt\r\n");
    // A regular file used as a folder in the first path. The others are a place where no file can
    // be made, a folder that does not exist, and a path that is itself a folder.
    const std::string blocker = work.Write("file", "a regular file");
    for (const std::string& archive : {blocker + "/Game.lzh", std::string("/proc/Game.lzh"),
                                       work.Path() + "missing/Game.lzh", work.Path()}) {
        EXPECT_NE(Unlha(nullptr, Command(archive, list).c_str(), nullptr, 0), 0) << archive;
    }
    // The two entries are the response list and the regular file.
    EXPECT_EQ(ReadTree(work.Path()).size(), 2u) << "no temporary file is left";
}

} // namespace
