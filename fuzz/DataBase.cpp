// The database file: the signature and one chunk per part (heroes to common events), read
// into a reset database as opening a project does, saved, and the save read back.
#include "FuzzSupport.h"

#include "TD_DataBase.h"

namespace {

TTavDataBase* Db()
{
    static TTavDataBase* db = new TTavDataBase;
    return db;
}

std::string LoadSave(const std::string& bytes, bool keepSaveCount)
{
    Db()->Reset();
    TMemoryStream in(bytes);
    Db()->LoadFromStream(in);
    // Every save counts itself in the system record; for the comparison the count stays as read.
    if (keepSaveCount)
        DbSystem->SaveCount = static_cast<int32_t>(static_cast<uint32_t>(DbSystem->SaveCount) - 1);
    TMemoryStream out;
    Db()->SaveToStream(out);
    return out.Bytes();
}

std::string ReloadSave(const std::string& bytes)
{
    return LoadSave(bytes, true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string saved;
    try {
        saved = LoadSave(FuzzBytes(data, size), false);
    } catch (const EReadError&) {
        return 0;
    }
    // Fields whose save default differs from their cleared value come back as the latter.
    FuzzCheckSaveSettles(saved, ReloadSave);
    return 0;
}
