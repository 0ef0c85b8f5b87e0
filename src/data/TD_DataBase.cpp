#include "TD_DataBase.h"

#include "Hourglass.h"
#include "Paths.h"
#include "ProjSettings.h"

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
TTavDataBase* DataBase = nullptr;

namespace {
// Size and modification time (nanoseconds) of a file; false when it cannot be examined.
bool FileStamp(const std::string& path, int64_t& size, int64_t& date)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    size = static_cast<int64_t>(st.st_size);
    date = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}
} // namespace

TTavDataBase::TTavDataBase()
{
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

void TTavDataBase::Reset()
{
    for (int32_t chunk = FirstChunkId; chunk <= LastChunkId; ++chunk) {
        if (TCatalog* catalog = CatalogOfChunk(chunk))
            ResetCatalog(*catalog, 1);
        else if (TCatalogBaseItem* record = RecordOfChunk(chunk))
            record->Clear();
    }
    fileSize_ = 0;
    fileDate_ = 0;
}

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

void TTavDataBase::SaveToStream(TStream& stream)
{
    WriteBERString(stream, DataBaseSignature);
    for (int32_t chunk = FirstChunkId; chunk <= LastChunkId; ++chunk) {
        TMemoryStream part;
        if (TCatalog* catalog = CatalogOfChunk(chunk))
            catalog->SaveToStream(part);
        else
            RecordOfChunk(chunk)->SaveToStream(part);
        WriteBER(stream, chunk);
        WriteBER(stream, static_cast<int32_t>(part.Size()));
        part.SaveToStream(stream);
    }
}

void TTavDataBase::LoadFromStream(TStream& stream)
{
    std::string signature;
    ReadBERString(stream, signature);
    if (signature != DataBaseSignature)
        throw EReadError("A reading error from the stream");
    while (stream.Position() < stream.Size()) {
        const int32_t chunk = ReadBER(stream);
        const int32_t size = ReadBER(stream);
        // A negative size would lead back into the chunks read before.
        if (size < 0)
            throw EReadError();
        const int64_t p = stream.Position();
        const bool truncated = size > stream.Remaining();
        if (TCatalog* catalog = CatalogOfChunk(chunk))
            catalog->LoadFromStream(stream);
        else if (TCatalogBaseItem* record = RecordOfChunk(chunk))
            record->LoadFromStream(stream);
        // The part has read what it could; a chunk that claims more than the file holds is
        // still damage.
        if (truncated)
            throw EReadError();
        stream.SetPosition(p + size);
    }
}

void TTavDataBase::LoadFromFile(const std::string& fileName)
{
    try {
        TFileStream file(fileName, TFileMode::fmOpenRead);
        int64_t size = 0;
        int64_t date = 0;
        if (!FileStamp(fileName, size, date))
            return;
        if (size != fileSize_ || date != fileDate_) {
            Reset();
            fileSize_ = size;
            fileDate_ = date;
        }
        TMemoryStream memory;
        memory.LoadFromStream(file);
        memory.SetPosition(0);
        LoadFromStream(memory);
    } catch (const std::exception&) {
        // A missing or damaged file leaves what was read.
    }
}

void TTavDataBase::SaveToFile(const std::string& fileName)
{
    TMemoryStream memory;
    SaveToStream(memory);
    WriteFileAtomically(fileName, memory.Bytes());
    int64_t size = 0;
    int64_t date = 0;
    if (!FileStamp(fileName, size, date))
        throw EFCreateError("Cannot examine the written file " + fileName);
    fileSize_ = size;
    fileDate_ = date;
}

void TTavDataBase::Load()
{
    THourglass hourglass;
    LoadFromFile(ResolveFileNoCase(ProjectFolder, DataBaseFileName));
}

void TTavDataBase::Save()
{
    THourglass hourglass;
    SaveToFile(ResolveFileNoCase(ProjectFolder, DataBaseFileName));
}
