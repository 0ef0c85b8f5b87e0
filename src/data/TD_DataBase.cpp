/*
 * Keeps the fifteen parts of a project in memory and moves them to and from one chunked file.
 * Loads end in Read and saves in SaveToWriter, which both find the part for a chunk id through
 * CatalogOfChunk and RecordOfChunk. For catalogs a memo names the bytes they were read from, so
 * equal bytes need no second parse; Serialise drops memos that no longer hold and SaveToFile moves
 * the rest to the new bytes. The file's size, date and identity decide between a reset, a fresh
 * read and the kept bytes.
 */
#include "TD_DataBase.h"

#include "Hourglass.h"
#include "Paths.h"
#include "ProjSettings.h"

#include <cstring>
#include <stdexcept>
#include <sys/stat.h>

TTavPlayer* DbPlayer = nullptr;
TTavSkill* DbSkill = nullptr;
TTavItem* DbItem = nullptr;
TTavMonster* DbMonster = nullptr;
TTavMonGroup* DbMonGroup = nullptr;
TTavGround* DbGround = nullptr;
TTavAttrib* DbAttrib = nullptr;
TTavStatus* DbStatus = nullptr;
TTavAnimation* DbAnimation = nullptr;
TTavChipSet* DbChipSet = nullptr;
TTavVocabulary* DbVocabulary = nullptr;
TTavSystem* DbSystem = nullptr;
TTavSwitch* DbSwitch = nullptr;
TTavVariable* DbVariable = nullptr;
TTavCommonEvent* DbCommonEvent = nullptr;
// The constructor does not set this one; its creator does, and the destructor clears it if it
// points to the object being destroyed.
TTavDataBase* DataBase = nullptr;

// Returns false and leaves identity untouched when the path cannot be examined. Times are joined
// into nanoseconds, so changes within one second can differ: 2 s and 5 ns give 2000000005.
bool TTavDataBase::Identify(const std::string& path, TFileIdentity& identity)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    identity.Device = static_cast<uint64_t>(st.st_dev);
    identity.Inode = static_cast<uint64_t>(st.st_ino);
    identity.Size = static_cast<int64_t>(st.st_size);
    identity.Modified = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    identity.StatusChanged = static_cast<int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return true;
}

TTavDataBase::TTavDataBase()
{
    // DbPlayer stands for all the parts: set below and nulled by the destructor, it is non-null
    // while another database lives.
    if (DbPlayer)
        throw std::logic_error("a database exists already");
    player_ = std::make_unique<TTavPlayer>();
    skill_ = std::make_unique<TTavSkill>();
    item_ = std::make_unique<TTavItem>();
    monster_ = std::make_unique<TTavMonster>();
    monGroup_ = std::make_unique<TTavMonGroup>();
    ground_ = std::make_unique<TTavGround>();
    attrib_ = std::make_unique<TTavAttrib>();
    status_ = std::make_unique<TTavStatus>();
    animation_ = std::make_unique<TTavAnimation>();
    chipSet_ = std::make_unique<TTavChipSet>();
    vocabulary_ = std::make_unique<TTavVocabulary>();
    system_ = std::make_unique<TTavSystem>();
    switch_ = std::make_unique<TTavSwitch>();
    variable_ = std::make_unique<TTavVariable>();
    commonEvent_ = std::make_unique<TTavCommonEvent>();
    // The pointers are published after every part has been made, so a failed allocation above
    // leaves them all null.
    DbPlayer = player_.get();
    DbSkill = skill_.get();
    DbItem = item_.get();
    DbMonster = monster_.get();
    DbMonGroup = monGroup_.get();
    DbGround = ground_.get();
    DbAttrib = attrib_.get();
    DbStatus = status_.get();
    DbAnimation = animation_.get();
    DbChipSet = chipSet_.get();
    DbVocabulary = vocabulary_.get();
    DbSystem = system_.get();
    DbSwitch = switch_.get();
    DbVariable = variable_.get();
    DbCommonEvent = commonEvent_.get();
    Reset();
}

// The members free the parts after this body has run, so the globals are null before the parts
// they named are gone.
TTavDataBase::~TTavDataBase()
{
    DbPlayer = nullptr;
    DbSkill = nullptr;
    DbItem = nullptr;
    DbMonster = nullptr;
    DbMonGroup = nullptr;
    DbGround = nullptr;
    DbAttrib = nullptr;
    DbStatus = nullptr;
    DbAnimation = nullptr;
    DbChipSet = nullptr;
    DbVocabulary = nullptr;
    DbSystem = nullptr;
    DbSwitch = nullptr;
    DbVariable = nullptr;
    DbCommonEvent = nullptr;
    if (DataBase == this)
        DataBase = nullptr;
}

void TTavDataBase::ResetCatalog(TCatalog& catalog, int32_t count)
{
    catalog.Clear();
    for (int32_t id = 1; id <= count; ++id)
        catalog.GetOrCreate(id);
}

void TTavDataBase::ForgetFile()
{
    fileSize_ = 0;
    fileDate_ = 0;
    for (TChunkMemo& memo : memo_)
        memo = TChunkMemo();
    fileBytes_.reset();
    fileIdentity_ = TFileIdentity();
}

void TTavDataBase::Reset()
{
    // Ids 11 to 25 each map to a catalog or a record, so the loop reaches every part.
    for (int32_t chunk = FirstChunkId; chunk <= LastChunkId; ++chunk) {
        if (TCatalog* catalog = CatalogOfChunk(chunk))
            ResetCatalog(*catalog, 1);
        else if (TCatalogBaseItem* record = RecordOfChunk(chunk))
            record->Clear();
    }
    ForgetFile();
}

// Ids 21 and 22 give null here because they belong to single records. A new id within the range
// needs a case here or in RecordOfChunk, since SaveToWriter uses the record without a null check.
TCatalog* TTavDataBase::CatalogOfChunk(int32_t chunkId) const
{
    switch (chunkId) {
    case 11:
        return player_.get();
    case 12:
        return skill_.get();
    case 13:
        return item_.get();
    case 14:
        return monster_.get();
    case 15:
        return monGroup_.get();
    case 16:
        return ground_.get();
    case 17:
        return attrib_.get();
    case 18:
        return status_.get();
    case 19:
        return animation_.get();
    case 20:
        return chipSet_.get();
    case 23:
        return switch_.get();
    case 24:
        return variable_.get();
    case 25:
        return commonEvent_.get();
    default:
        return nullptr;
    }
}

TCatalogBaseItem* TTavDataBase::RecordOfChunk(int32_t chunkId) const
{
    switch (chunkId) {
    case 21:
        return vocabulary_.get();
    case 22:
        return system_.get();
    default:
        return nullptr;
    }
}

// Writes the signature, then for each id in ascending order the id, the body's length and the
// body. The length is known only after the body, hence the mark.
void TTavDataBase::SaveToWriter(TBerWriter& writer)
{
    writer.WriteBERString(DataBaseSignature);
    for (int32_t chunk = FirstChunkId; chunk <= LastChunkId; ++chunk) {
        writer.WriteBER(chunk);
        // Room for a length like the one of the chunk's last save, so it seldom moves.
        int32_t& lastSize = savedChunkSizes_[chunk - FirstChunkId];
        const auto mark = writer.BeginLength(BERSize(lastSize));
        const size_t start = writer.Size();
        if (TCatalog* catalog = CatalogOfChunk(chunk)) {
            // Saving may trim records; whether the saved bytes still are the ones the
            // catalog was read from is judged by them (Serialise), not by the mark.
            const bool accessed = catalog->AccessedSinceMark();
            catalog->SaveToWriter(writer);
            // Saving may itself count as an access; a catalog untouched before the save gets that
            // state back, one touched earlier does not.
            if (!accessed)
                catalog->MarkUnaccessed();
        } else {
            RecordOfChunk(chunk)->SaveToWriter(writer);
        }
        lastSize = static_cast<int32_t>(writer.Size() - start);
        writer.EndLength(mark);
    }
}

// After a save of 160000 bytes the buffer is reserved at 160000 + 10000 + 4096 = 174096, and at
// 4096 for the first save. The finished bytes are then walked chunk by chunk, and record chunks
// are stepped over.
std::string TTavDataBase::Serialise()
{
    // One buffer, reserved for a file like the one of the last save.
    TBerWriter writer(savedSize_ + savedSize_ / 16 + 4096);
    SaveToWriter(writer);
    std::string bytes = writer.Take();
    savedSize_ = bytes.size();
    // Saving may trim records: a catalog whose chunk came out as other bytes than it was read
    // from is no longer what those bytes read as.
    TBerReader reader(bytes);
    std::string signature;
    reader.ReadBERString(signature);
    while (!reader.AtEnd()) {
        const int32_t chunk = reader.ReadBER();
        const size_t size = static_cast<size_t>(reader.ReadBER());
        const size_t offset = reader.Position();
        if (CatalogOfChunk(chunk)) {
            TChunkMemo& memo = memo_[chunk - FirstChunkId];
            // The sizes are compared first, so memcmp stays within the old chunk. A memo that
            // passes keeps naming its old source here.
            if (!memo.Source || memo.Size != size ||
                std::memcmp(memo.Source->data() + memo.Offset, bytes.data() + offset, size) != 0)
                memo = TChunkMemo();
            savedChunks_[chunk - FirstChunkId] = {offset, size};
        }
        reader.SetPosition(offset + size);
    }
    return bytes;
}

void TTavDataBase::SaveToStream(TStream& stream)
{
    std::string bytes = Serialise();
    auto* memory = dynamic_cast<TMemoryStream*>(&stream);
    if (memory && memory->Size() == 0)
        memory->Adopt(std::move(bytes));
    else
        stream.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
}

void TTavDataBase::ReadCatalogChunk(int32_t chunk, TCatalog& catalog, TBerReader& reader, size_t size,
                                    bool truncated, const std::shared_ptr<const std::string>& source)
{
    TChunkMemo& memo = memo_[chunk - FirstChunkId];
    const size_t offset = reader.Position();
    // The same source and offset prove equality without a comparison; otherwise the bytes decide.
    // A truncated chunk is ruled out first because memcmp would run past the end of the reader's
    // data.
    if (!truncated && memo.Source && !catalog.AccessedSinceMark() && memo.Size == size &&
        ((memo.Source == source && memo.Offset == offset) ||
         std::memcmp(memo.Source->data() + memo.Offset, reader.Data() + offset, size) == 0)) {
        if (source)
            memo = {source, offset, size};
        return;
    }
    // Dropped before parsing, so an exception midway leaves no memo claiming that the catalog
    // matches some bytes.
    memo = TChunkMemo();
    // A catalog read from its chunk's bytes alone can be left as it stands when the same
    // bytes come again; one that ran past its chunk (in a damaged file) cannot.
    bool passed;
    {
        TBerReader::TLimit own(reader, offset + size);
        catalog.LoadFromReader(reader);
        passed = own.Passed();
    }
    catalog.MarkUnaccessed();
    // Loads from a stream or reader pass no source. Nothing would then keep the bytes alive, so no
    // memo is made and the next load parses again.
    if (!passed && !truncated && source)
        memo = {source, offset, size};
}

// Chunks may come in any order. An unknown id is skipped by its size, and a part without a chunk
// keeps what it held.
void TTavDataBase::Read(TBerReader& reader, const std::shared_ptr<const std::string>& source)
{
    std::string signature;
    reader.ReadBERString(signature);
    if (signature != DataBaseSignature)
        throw EReadError("A reading error from the stream");
    while (!reader.AtEnd()) {
        const int32_t chunk = reader.ReadBER();
        const int32_t size = reader.ReadBER();
        // A negative size would lead back into the chunks read before.
        if (size < 0)
            throw EReadError();
        const size_t p = reader.Position();
        // A chunk claiming 500 bytes with 120 left is truncated: its part is read first, and the
        // error follows.
        const bool truncated = static_cast<size_t>(size) > reader.Remaining();
        if (TCatalog* catalog = CatalogOfChunk(chunk))
            ReadCatalogChunk(chunk, *catalog, reader, static_cast<size_t>(size), truncated, source);
        else if (TCatalogBaseItem* record = RecordOfChunk(chunk))
            record->LoadFromReader(reader);
        // The part has read what it could; a chunk that claims more than the file holds is
        // still damage.
        if (truncated)
            throw EReadError();
        reader.SetPosition(p + static_cast<size_t>(size));
    }
}

void TTavDataBase::LoadFromReader(TBerReader& reader)
{
    Read(reader, nullptr);
}

void TTavDataBase::LoadFromStream(TStream& stream)
{
    ReadFromStream(stream, [this](TBerReader& reader) { Read(reader, nullptr); });
}

void TTavDataBase::LoadFromFile(const std::string& fileName)
{
    try {
        TFileStream file(fileName, TFileMode::fmOpenRead);
        TFileIdentity identity;
        if (!Identify(fileName, identity))
            return;
        // Size and date decide on the reset, the whole identity on rereading. A mode change alters
        // just the status time, so the parts are not reset but the bytes are read again.
        if (identity.Size != fileSize_ || identity.Modified != fileDate_) {
            // Reset zeroes the remembered size and date, so the new values have to be stored after
            // it.
            Reset();
            fileSize_ = identity.Size;
            fileDate_ = identity.Modified;
        }
        std::shared_ptr<const std::string> bytes;
        if (fileBytes_ && identity == fileIdentity_) {
            bytes = fileBytes_;
        } else {
            fileBytes_.reset();
            bytes = std::make_shared<const std::string>(file.ReadBytes(file.Size()));
            fileBytes_ = bytes;
            fileIdentity_ = identity;
        }
        TBerReader reader(*bytes);
        Read(reader, bytes);
    } catch (const std::exception&) {
        // A missing or damaged file leaves what was read.
    }
}

void TTavDataBase::SaveToFile(const std::string& fileName)
{
    const auto bytes = std::make_shared<const std::string>(Serialise());
    // The chunks of catalogs that are still what they were read from stand for them now.
    for (int k = 0; k < ChunkCount; ++k)
        if (memo_[k].Source)
            memo_[k] = {bytes, savedChunks_[k].Offset, savedChunks_[k].Size};
    WriteFileAtomically(fileName, *bytes);
    TFileIdentity identity;
    // Taken after the write, because the renamed temporary file brings another inode and new times
    // to the path.
    if (!Identify(fileName, identity))
        throw EFCreateError("Cannot examine the written file " + fileName);
    fileSize_ = identity.Size;
    fileDate_ = identity.Modified;
    fileBytes_ = bytes;
    fileIdentity_ = identity;
}

void TTavDataBase::Load()
{
    THourglass hourglass;
    LoadFromFile(ResolveFileNoCase(ProjectFolder, DataBaseFileName));
}

// Unlike Load, whose errors end inside LoadFromFile, this lets a failed write reach the caller.
void TTavDataBase::Save()
{
    THourglass hourglass;
    SaveToFile(ResolveFileNoCase(ProjectFolder, DataBaseFileName));
}
