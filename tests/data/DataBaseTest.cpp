// The database object: reset, the chunked file form, loading with the unchanged-file rule,
// and saving through a temporary file.
#include "DbFixture.h"
#include "ProjSettings.h"
#include "RecordFields.h"
#include "TD_DataBase.h"
#include "TestBytes.h"
#include "TestFolders.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// One chunk read back from a serialised database: a BER id, a BER size, then that many payload
// bytes. The size has no field of its own, since Payload.size() gives it.
struct TChunk {
    int32_t Id;
    int64_t Offset; // of the chunk id
    std::string Payload;
};

// The chunks of a database file.
std::vector<TChunk> Chunks(const std::string& file)
{
    TMemoryStream s(file);
    std::string signature;
    ReadBERString(s, signature);
    // Non-fatal, because the ASSERT macros need a function that returns void. After a mismatch the
    // loop still runs on the bytes that follow.
    EXPECT_EQ(signature, "TavDataBase");
    std::vector<TChunk> out;
    while (s.Position() < s.Size()) {
        // Taken before the id is read, so that a test can cut the file relative to the chunk's
        // first byte.
        const int64_t offset = s.Position();
        const int32_t id = ReadBER(s);
        const int32_t size = ReadBER(s);
        out.push_back({id, offset, s.ReadBytes(size)});
    }
    return out;
}

// The reverse of one round of the loop in Chunks: Chunk(11, one zero byte) gives 0B 01 00. The
// size matches the payload here; damaged sizes are spelled out in hex by the tests that need them.
std::string Chunk(int32_t id, const std::string& payload)
{
    TMemoryStream s;
    WriteBER(s, id);
    WriteBER(s, static_cast<int32_t>(payload.size()));
    s.WriteBytes(payload);
    return s.Bytes();
}

// A length-prefixed string: the default text gives 0B and then its eleven characters.
std::string Signature(const std::string& text = "TavDataBase")
{
    TMemoryStream s;
    WriteBERString(s, text);
    return s.Bytes();
}

// Saving changes the database: it raises DbSystem->SaveCount by one before writing it, so two
// calls in a row differ in that field. Tests that compare whole files step the count back or
// reload before they call this again.
std::string Serialise(TTavDataBase& db)
{
    TMemoryStream s;
    db.SaveToStream(s);
    return s.Bytes();
}

// Returns void because ASSERT_EQ needs it. Access and modification time get the same whole second,
// with zero nanoseconds.
void SetFileTime(const std::string& path, time_t seconds)
{
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// The cell that the reload tests edit without marking the animation changed.
TTavAnimationCellItem* FirstCell()
{
    // No step of the chain is checked for null, so the database must be filled first. The lookup
    // is repeated on each call because a load may have parsed the animation anew.
    return DbAnimation->GetById(1)->Frames.GetById(1)->Cells.GetById(1);
}

// A database that was just constructed is already in its reset state. It writes one chunk per
// part, with ids 11 to 25 in ascending order.
TEST(DataBase, ResetDatabaseFile)
{
    TTavDataBase db;
    const auto chunks = Chunks(Serialise(db));
    ASSERT_EQ(chunks.size(), 15u);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(chunks[static_cast<size_t>(i)].Id, 11 + i);
    TTavPlayerItem hero(1);
    // A list is stored as its count, then an id and a record for each item. "01 01" is therefore
    // one item with id 1, followed by the bytes of a new hero.
    EXPECT_EQ(Hex(chunks[0].Payload), Hex(Bytes("01 01") + SavedBytes(hero)));
    EXPECT_EQ(DbPlayer->GetCount(), 1);
    EXPECT_EQ(DbStatus->GetItem(0)->Restriction, 1); // condition 1's own values
    EXPECT_EQ(db.FileSize(), 0);
    EXPECT_EQ(db.FileDate(), 0);
}

// The Db... globals are set by the constructor and null again after the destructor, so code that
// uses them needs a living database object.
TEST(DataBase, PartsExistWithTheDatabaseOnly)
{
    {
        TTavDataBase db;
        EXPECT_NE(DbCommonEvent, nullptr);
        EXPECT_THROW(TTavDataBase second, std::logic_error);
        // The constructor that threw must not have taken the first database's globals down with
        // it.
        EXPECT_NE(DbCommonEvent, nullptr);
    }
    EXPECT_EQ(DbPlayer, nullptr);
    EXPECT_EQ(DbStatus, nullptr);
}

TEST(DataBase, WriteReadWriteGivesTheSameBytes)
{
    TTavDataBase db;
    ardtest::FillDataBase(db);
    const std::string first = Serialise(db);
    // Clears the filled contents, so the values checked below can come from the bytes alone.
    db.Reset();
    TMemoryStream in(first);
    db.LoadFromStream(in);
    EXPECT_EQ(DbPlayer->GetById(2)->Name, "Brisa");
    EXPECT_EQ(DbCommonEvent->GetById(1)->Commands.GetCount(), 6);
    EXPECT_EQ(DbSystem->TestParty.GetById(1)->GetEquipment(1), 3);
    EXPECT_EQ(DbVocabulary->GetInn(1)->Texts[0], "A night costs ");
    // Only the save counter moves on.
    const int32_t count = DbSystem->SaveCount;
    // A save adds one and then writes. With the loaded count n set back to n - 1, the save writes
    // n again and the whole file can match.
    DbSystem->SaveCount = count - 1;
    EXPECT_EQ(Serialise(db), first);
    EXPECT_EQ(DbSystem->SaveCount, count);
}

// A chunk with an unknown id is passed over by its size, whether it lies between known chunks or
// after the last one. Its payload need not make sense: 05 followed by four letters is no valid
// list.
TEST(DataBase, UnknownChunksAreSkipped)
{
    TTavDataBase db;
    ardtest::FillDataBase(db);
    const auto chunks = Chunks(Serialise(db));
    const std::string heroesUnknownSkills =
        Signature() + Chunk(11, chunks[0].Payload) + Chunk(30, "\x05junk") + Chunk(12, chunks[1].Payload);
    const std::string fullAndUnknown = Serialise(db) + Chunk(30, "\x01\x02");
    db.Reset();
    TMemoryStream a(heroesUnknownSkills);
    db.LoadFromStream(a);
    EXPECT_EQ(DbPlayer->GetCount(), 3);
    EXPECT_EQ(DbSkill->GetById(3)->Name, "Frost");
    EXPECT_EQ(DbItem->GetCount(), 1); // no chunk: as reset

    db.Reset();
    TMemoryStream b(fullAndUnknown);
    db.LoadFromStream(b);
    EXPECT_EQ(DbCommonEvent->GetById(2)->Name, "Clock");
}

TEST(DataBase, DamagedChunkSizes)
{
    // The hex cases in order: id 11 with size -1 (8F FF FF FF 7F); unknown id 30 claiming 127
    // bytes where two follow; id 23 claiming 64 bytes although its three bytes form a complete
    // list of one empty record; and an id whose continuation bit promises a further byte. The
    // wrong signature has the right length and differs in its last letter.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"negative size", Signature() + Bytes("0B 8F FF FF FF 7F 00")},
        {"size past the end", Signature() + Bytes("1E 7F 01 02")},
        {"size past the end of a part", Signature() + Bytes("17 40 01 01 00")},
        {"cut inside a chunk id", Signature() + Bytes("8F")},
        {"wrong signature", Signature("TavDataBasf") + Chunk(11, Bytes("00"))},
        {"no signature", std::string()},
    };
    TTavDataBase db;
    for (const auto& c : cases) {
        TMemoryStream s(c.bytes);
        EXPECT_THROW(db.LoadFromStream(s), EReadError) << c.what;
    }
    // EXPECT_THROW cannot look at the exception, so the message text is checked with an explicit
    // catch; ADD_FAILURE covers the case that nothing is thrown.
    TMemoryStream wrong(Signature("Other"));
    try {
        db.LoadFromStream(wrong);
        ADD_FAILURE();
    } catch (const EReadError& e) {
        EXPECT_STREQ(e.what(), "A reading error from the stream");
    }
}

// LoadFromFile does not pass the read error on as LoadFromStream does. Parts before the damage
// keep what was read, the damaged part ends empty with 0 items, and later parts stay in their
// reset state of one blank item.
TEST(DataBase, TruncatedChunkClearsOnlyItsPart)
{
    ardtest::TempFolder folder;
    const std::string path = folder.Path() + "HOLMIR.tdb";
    TTavDataBase db;
    ardtest::FillDataBase(db);
    const std::string file = Serialise(db);
    const auto chunks = Chunks(file);
    // Cut in the middle of the skills.
    const int64_t cut = chunks[1].Offset + 2 + static_cast<int64_t>(chunks[1].Payload.size()) / 2;
    folder.Write("HOLMIR.tdb", file.substr(0, static_cast<size_t>(cut)));
    db.LoadFromFile(path);
    EXPECT_EQ(DbPlayer->GetCount(), 3);
    EXPECT_EQ(DbPlayer->GetById(3)->Name, "Corvin");
    EXPECT_EQ(DbSkill->GetCount(), 0);
    ASSERT_EQ(DbItem->GetCount(), 1); // not reached: as reset
    EXPECT_EQ(DbItem->GetItem(0)->Name, "");
    EXPECT_EQ(DbSwitch->GetCount(), 1);
}

TEST(DataBase, WrongSignatureResetsTheParts)
{
    ardtest::TempFolder folder;
    TTavDataBase db;
    ardtest::FillDataBase(db);
    // A complete, valid database follows the wrong signature, so blank parts afterwards show that
    // reading stopped at the signature.
    const std::string path = folder.Write("HOLMIR.tdb", Signature("NotADataBase") + Serialise(db));
    db.LoadFromFile(path);
    ASSERT_EQ(DbPlayer->GetCount(), 1);
    EXPECT_EQ(DbPlayer->GetItem(0)->Name, "");
    EXPECT_EQ(DbSystem->TitleGraphic, "");
    EXPECT_EQ(db.FileSize(), static_cast<int64_t>(folder.Read("HOLMIR.tdb").size()));
}

TEST(DataBase, MissingFileLeavesThePartsUntouched)
{
    ardtest::TempFolder folder;
    TTavDataBase db;
    ardtest::FillDataBase(db);
    const std::string before = Serialise(db);
    // Makes up for the Serialise above, so that the next one writes the same count as before.
    DbSystem->SaveCount--;
    db.LoadFromFile(folder.Path() + "HOLMIR.tdb");
    db.LoadFromFile(folder.Path() + "missing/HOLMIR.tdb");
    EXPECT_EQ(Serialise(db), before);
    EXPECT_EQ(db.FileSize(), 0);
}

// SaveToFile notes the size and the date, in nanoseconds, of the file it wrote. A load that finds
// both unchanged skips the reset, and an animation with Changed false whose stored bytes equal
// those in the file is not parsed. The other parts are read again in any case.
TEST(DataBase, UnchangedFileSkipsTheResetAndKeepsUnmarkedAnimationEdits)
{
    ardtest::TempFolder folder;
    const std::string path = folder.Path() + "HOLMIR.tdb";
    TTavDataBase db;
    ardtest::FillDataBase(db);
    db.SaveToFile(path);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(db.FileSize(), st.st_size);
    EXPECT_EQ(db.FileDate(), st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec);

    // Unmarked edit: the same file, same size and date, keeps it; other parts reload.
    FirstCell()->X = 77;
    DbPlayer->GetById(1)->Name = "Edited";
    db.LoadFromFile(path);
    EXPECT_EQ(FirstCell()->X, 77);
    EXPECT_EQ(DbPlayer->GetById(1)->Name, "Alder");
    db.LoadFromFile(path); // and again
    EXPECT_EQ(FirstCell()->X, 77);

    // A marked edit is parsed anew.
    DbAnimation->GetById(2)->Name = "Marked";
    // Without this mark the new name would survive the load, as the cell's X did above.
    DbAnimation->GetById(2)->Changed = true;
    db.LoadFromFile(path);
    EXPECT_EQ(DbAnimation->GetById(2)->Name, "Flame");

    // Touching the file makes the next load reset and parse everything.
    SetFileTime(path, 1000000000);
    // The size is the same but the date differs, which is enough for a full reset: X returns to
    // the file's 4 although the cell was not marked.
    db.LoadFromFile(path);
    EXPECT_EQ(FirstCell()->X, 4);
    EXPECT_EQ(db.FileDate(), 1000000000LL * 1000000000LL);
}

TEST(DataBase, SkippedAnimationsAreParsedWhenTheFileHoldsOtherBytes)
{
    ardtest::TempFolder folder;
    const std::string path = folder.Path() + "HOLMIR.tdb";
    TTavDataBase db;
    ardtest::FillDataBase(db);
    // Another file of the same size, with the first animation's cell elsewhere.
    FirstCell()->X = 5;
    const std::string other = Serialise(db);
    FirstCell()->X = 4;
    // Serialise stored the bytes with X = 5 and cleared the mark. Unmarked, SaveToFile would write
    // those bytes again and both files would hold the same animation.
    DbAnimation->GetById(1)->Changed = true;
    db.SaveToFile(path);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    ASSERT_EQ(static_cast<int64_t>(other.size()), st.st_size);

    // It replaces the file under the same date, so the reset is skipped.
    folder.Write("HOLMIR.tdb", other);
    // The full timespec is copied, nanoseconds included, since the date comparison is that fine.
    const timespec times[2] = {st.st_mtim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    FirstCell()->X = 60; // unmarked
    // Size and date match, yet the animation's stored bytes (X = 4) differ from the file's (X =
    // 5), so it is parsed and the 60 is lost.
    db.LoadFromFile(path);
    EXPECT_EQ(FirstCell()->X, 5);
    EXPECT_EQ(DbAnimation->GetById(2)->Name, "Flame");
}

// Every way of changing a part through its catalog, applied to a filled database.
const std::vector<std::pair<const char*, std::function<void()>>>& CatalogEdits()
{
    // Built once and shared by several tests. The lambdas look up the Db... globals when they are
    // called, so the table works with whichever database exists then.
    static const std::vector<std::pair<const char*, std::function<void()>>> edits = {
        {"a hero's name by index", [] { DbPlayer->GetItem(0)->Name = "Edited"; }},
        {"a hero's learned skill", [] { DbPlayer->GetById(2)->LearnedSkills.GetOrCreate(9)->Level = 40; }},
        {"a skill by id", [] { DbSkill->GetById(1)->MPCost = 77; }},
        {"a new item", [] { DbItem->GetOrCreate(40)->Name = "New"; }},
        {"an appended monster", [] { DbMonster->Append(); }},
        {"a monster group removed", [] { DbMonGroup->RemoveShift(1); }},
        {"a terrain deleted", [] { DbGround->DeleteById(2); }},
        {"attributes sorted",
         [] {
             DbAttrib->SortAndRenumber(
                 [](const TCatalogItem* a, const TCatalogItem* b) { return b->Id - a->Id; });
         }},
        {"a condition inserted", [] { DbStatus->InsertShift(1); }},
        {"a chipset table", [] { DbChipSet->GetById(1)->SetTerrain(5, 3); }},
        {"switches assigned",
         [] {
             TTavSwitch other;
             other.GetOrCreate(1)->Name = "Other";
             DbSwitch->Assign(other);
         }},
        {"variables cleared", [] { DbVariable->Clear(); }},
        {"a common event's commands", [] { DbCommonEvent->GetItem(0)->Commands.Add(10110, 0, "More"); }},
        {"a marked animation",
         [] {
             DbAnimation->GetById(1)->Name = "Marked";
             // An animation edit needs the mark here, or a reload of the same bytes would keep it.
             DbAnimation->GetById(1)->Changed = true;
         }},
    };
    return edits;
}

TEST(DataBase, ReloadingTheSameBytesUndoesEveryEditThroughTheCatalogs)
{
    ardtest::TempFolder folder;
    const std::string path = folder.Path() + "HOLMIR.tdb";
    TTavDataBase db;
    ardtest::FillDataBase(db);
    db.SaveToFile(path);
    const std::string bytes = folder.Read("HOLMIR.tdb");
    db.LoadFromFile(path);
    // The file holds count n, so this holds n + 1. Each reload below brings the count back to n
    // and the next Serialise makes it n + 1 again, so no correction is needed.
    const std::string loaded = Serialise(db);
    for (const bool fromFile : {true, false})
        for (const auto& [what, edit] : CatalogEdits()) {
            SCOPED_TRACE(testing::Message() << what << (fromFile ? ", file" : ", stream"));
            edit();
            if (fromFile) {
                db.LoadFromFile(path);
            } else {
                TMemoryStream s(bytes);
                db.LoadFromStream(s);
            }
            // Compared as a bool, so a failure prints the trace text and not two whole binary
            // files.
            EXPECT_TRUE(Serialise(db) == loaded);
        }
}

TEST(DataBase, PartsReadAfterFullerOnesHoldNothingOfThem)
{
    TTavDataBase db;
    ardtest::FillDataBase(db);
    const std::string plain = Serialise(db);
    // Every part fuller: more items, longer sub-lists and names, other values.
    for (int32_t chunk = TTavDataBase::FirstChunkId; chunk <= TTavDataBase::LastChunkId; ++chunk)
        if (TCatalog* catalog = db.CatalogOfChunk(chunk))
            for (int id = 1, last = catalog->GetCount() + 2; id <= last; ++id)
                catalog->GetOrCreate(id)->Name =
                    "A longer name than any of the fixture's " + std::to_string(id);
    for (const auto& [what, edit] : CatalogEdits())
        edit();
    DbAnimation->GetById(2)->Frames.GetById(3)->Cells.GetOrCreate(4)->Zoom = 250;
    // The plain save cleared the marks; without this one the extra cell would be missing from the
    // fuller bytes.
    DbAnimation->GetById(2)->Changed = true;
    DbMonGroup->GetById(1)->Pages.GetOrCreate(3)->Commands.Add(10110, 0, "A page of its own");
    const std::string fuller = Serialise(db);
    ASSERT_NE(fuller, plain);

    // Both rounds first load the fuller file, then the plain one, once with a reset between them
    // and once directly over the fuller contents. Either way nothing of the longer lists may
    // remain.
    for (const bool reset : {true, false}) {
        SCOPED_TRACE(reset ? "after a reset" : "over the fuller parts");
        TMemoryStream in(fuller);
        db.LoadFromStream(in);
        if (reset)
            db.Reset();
        TMemoryStream again(plain);
        db.LoadFromStream(again);
        DbSystem->SaveCount--;
        EXPECT_TRUE(Serialise(db) == plain);
    }
}

TEST(DataBase, FailedSaveKeepsTheOldFile)
{
    ardtest::TempFolder folder;
    const std::string path = folder.Write("HOLMIR.tdb", "old contents");
    TTavDataBase db;
    ardtest::FillDataBase(db);

    // A write that the disk refuses: files may not grow past 64 bytes.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // A write past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with EFBIG, which SaveToFile can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Lowers the soft limit and leaves the hard one, so the old value can be set again afterwards.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool failed = false;
    std::string message;
    // Caught by hand, so that the message is kept and the limit and signal handler are restored
    // before the checks run.
    try {
        db.SaveToFile(path);
    } catch (const EStreamError& e) {
        failed = true;
        message = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(failed);
    // The user learns which file and why, not only that a stream failed.
    EXPECT_NE(message.find("\"" + path + "\""), std::string::npos) << message;
    EXPECT_NE(message.find(std::strerror(EFBIG)), std::string::npos) << message;
    EXPECT_EQ(folder.Read("HOLMIR.tdb"), "old contents");
    EXPECT_EQ(db.FileSize(), 0);
    EXPECT_EQ(db.FileDate(), 0);

    // A folder that cannot exist: its parent is a regular file.
    EXPECT_THROW(db.SaveToFile(path + "/HOLMIR.tdb"), EStreamError);
    EXPECT_EQ(folder.Read("HOLMIR.tdb"), "old contents");
}

TEST(DataBase, LoadAndSaveUseTheProjectFolder)
{
    ardtest::TempProject project;
    const std::string saved = ProjectFolder;
    ProjectFolder = project.Path();
    {
        TTavDataBase db;
        ardtest::FillDataBase(db);
        db.Save();
        db.Reset();
        db.Load();
        EXPECT_EQ(DbMonster->GetById(3)->Name, "Golem");
        EXPECT_EQ(db.FileSize(), static_cast<int64_t>(project.Read("HOLMIR.tdb").size()));
    }
    ProjectFolder = saved;
}

TEST(DataBase, ProjectFileInAnotherLetterCase)
{
    std::string bytes;
    {
        // In a scope of its own, because a second database cannot be constructed while this one
        // exists.
        TTavDataBase db;
        ardtest::FillDataBase(db);
        bytes = Serialise(db);
    }
    ardtest::TempProject project({{"holmir.TDB", bytes}});
    const std::string saved = ProjectFolder;
    ProjectFolder = project.Path();
    {
        TTavDataBase db;
        db.Load();
        EXPECT_EQ(DbSkill->GetById(2)->Name, "Blaze");
        db.Save(); // rewrites the file under its own name
        EXPECT_FALSE(project.Exists("HOLMIR.tdb"));
        // The save raised the count by one, so different bytes prove that the existing file was
        // rewritten.
        EXPECT_NE(project.Read("holmir.TDB"), bytes);
    }
    ProjectFolder = saved;
}

} // namespace
