// Splits a record stream into its entries, for tests that check which fields a record stores.
#pragma once

#include "Ber.h"
#include "Catalog.h"

#include <map>
#include <string>
#include <vector>

struct TRecordEntry {
    int32_t Id;
    std::string Payload;
};

// The entries of one record stream (up to its closing 00); the bytes after it are ignored.
inline std::vector<TRecordEntry> RecordEntries(const std::string& bytes)
{
    TMemoryStream s(bytes);
    std::vector<TRecordEntry> out;
    for (;;) {
        const int32_t id = ReadBER(s);
        if (id == 0)
            break;
        const int32_t length = ReadBER(s);
        out.push_back({id, s.ReadBytes(length)});
    }
    return out;
}

inline std::vector<int32_t> RecordIds(const std::string& bytes)
{
    std::vector<int32_t> ids;
    for (const auto& e : RecordEntries(bytes))
        ids.push_back(e.Id);
    return ids;
}

// The payload of field id, or "<absent>".
inline std::string RecordField(const std::string& bytes, int32_t id)
{
    for (const auto& e : RecordEntries(bytes))
        if (e.Id == id)
            return e.Payload;
    return "<absent>";
}

// The value of an integer field's payload (the size prefix is the entry's length).
inline int32_t IntPayload(const std::string& payload)
{
    TMemoryStream s(payload);
    return ReadBER(s);
}

inline std::string SavedBytes(TCatalogBaseItem& record)
{
    TMemoryStream s;
    record.SaveToStream(s);
    return s.Bytes();
}

inline std::string SavedBytes(TCatalog& catalog)
{
    TMemoryStream s;
    catalog.SaveToStream(s);
    return s.Bytes();
}

template <class R> void LoadBytes(R& target, const std::string& bytes)
{
    TMemoryStream s(bytes);
    target.LoadFromStream(s);
}
