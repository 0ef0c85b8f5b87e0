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

template <bool KeepSaveCount> std::string LoadSave(const std::string& bytes)
{
    Db()->Reset();
    TMemoryStream in(bytes);
    Db()->LoadFromStream(in);
    // Every save counts itself in the system record; for the comparison the count stays as read.
    if (KeepSaveCount)
        DbSystem->SaveCount = static_cast<int32_t>(static_cast<uint32_t>(DbSystem->SaveCount) - 1);
    TMemoryStream out;
    Db()->SaveToStream(out);
    return out.Bytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Fields whose save default differs from their cleared value come back as the latter.
    FuzzReadSaveReload(data, size, LoadSave<false>, LoadSave<true>, TFuzzReload::Settles);
    return 0;
}
