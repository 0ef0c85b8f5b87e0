#include "Catalog.h"

#include "Clipboard.h"

#include <bit>
#include <stdexcept>

static_assert(std::endian::native == std::endian::little, "fixed buffers and blocks are stored as in memory");

// ---- TCatalogVarData

void TCatalogVarData::SetField(uint8_t kind, void* data, int32_t size)
{
    Kind = kind;
    Data = data;
    Size = size;
    DefaultInt = NoDefault;
    if (kind == vkBlock)
        BlockOps = &CatalogBlockOps<std::string>;
}

void TCatalogVarData::SetInteger(int32_t* data, int32_t defaultValue)
{
    Kind = vkInteger;
    Data = data;
    Size = 0;
    DefaultInt = defaultValue;
    IntBytes = 4;
    IntUnsigned = false;
}

void TCatalogVarData::SetByte(uint8_t* data, uint8_t defaultValue)
{
    Kind = vkByte;
    Data = data;
    Size = 1;
    DefaultByte = defaultValue;
}

void TCatalogVarData::SetString(std::string* data, bool skipIfEmpty)
{
    Kind = vkString;
    Data = data;
    Size = 0;
    SkipIfEmpty = skipIfEmpty;
}

void TCatalogVarData::SetReal(double* data, double defaultValue)
{
    Kind = vkReal;
    Data = data;
    Size = 8;
    DefaultReal = defaultValue;
}

int32_t TCatalogVarData::GetInt() const
{
    switch (IntBytes) {
    case 1:
        return IntUnsigned ? *static_cast<const uint8_t*>(Data) : *static_cast<const int8_t*>(Data);
    case 2:
        return IntUnsigned ? *static_cast<const uint16_t*>(Data) : *static_cast<const int16_t*>(Data);
    default:
        return *static_cast<const int32_t*>(Data);
    }
}

void TCatalogVarData::PutInt(int32_t value) const
{
    // Little-endian: the low bytes of the word are the narrower field's value.
    std::memcpy(Data, &value, IntBytes);
}

// ---- TCatalogFieldTable

TCatalogFieldTable::TCatalogFieldTable(std::initializer_list<TCatalogField> fields) : fields_(fields)
{
    Check();
}

TCatalogFieldTable::TCatalogFieldTable(const TCatalogFieldTable& base,
                                       std::initializer_list<TCatalogField> more)
    : fields_(base.fields_)
{
    fields_.insert(fields_.end(), more.begin(), more.end());
    Check();
}

void TCatalogFieldTable::Check()
{
    std::sort(fields_.begin(), fields_.end(),
              [](const TCatalogField& a, const TCatalogField& b) { return a.Id < b.Id; });
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].Id < 1 || fields_[i].Id > 999)
            throw std::logic_error("field id out of range 1 to 999: " + std::to_string(fields_[i].Id));
        if (i > 0 && fields_[i].Id == fields_[i - 1].Id)
            throw std::logic_error("field id declared twice: " + std::to_string(fields_[i].Id));
    }
}

const TCatalogField* TCatalogFieldTable::Find(int32_t id) const
{
    auto it = std::lower_bound(fields_.begin(), fields_.end(), id,
                               [](const TCatalogField& f, int32_t v) { return f.Id < v; });
    return it != fields_.end() && it->Id == id ? &*it : nullptr;
}

// ---- TCatalogBaseItem

void TCatalogBaseItem::DescribeField(int32_t id, TCatalogVarData& data, bool reading)
{
    if (const TCatalogField* f = Fields().Find(id))
        f->Describe(*this, data);
}

void TCatalogBaseItem::Assign(TCatalogBaseItem& source)
{
    if (&source == this)
        return;
    TMemoryStream scratch;
    Clear();
    source.SaveToStream(scratch);
    scratch.SetPosition(0);
    LoadFromStream(scratch);
}

void TCatalogBaseItem::LoadFromStream(TStream& stream)
{
    LoadFields(stream);
}

void TCatalogBaseItem::SaveToStream(TStream& stream)
{
    SaveFields(stream);
}

void TCatalogBaseItem::LoadFields(TStream& stream)
{
    Clear();
    TCatalogVarData d;
    for (;;) {
        const int32_t id = ReadBER(stream);
        if (id == 0)
            break;
        const int32_t length = ReadBER(stream);
        // A negative length would lead back to this entry; an oversized one past the end.
        stream.RequireRemaining(length);
        d.Reset();
        DescribeField(id, d, true);
        const int64_t p = stream.Position();
        switch (d.Kind) {
        case vkInteger:
            d.PutInt(ReadBER(stream));
            break;
        case vkBuffer:
        case vkByte:
        case vkReal:
            if (length == d.Size)
                stream.ReadBuffer(d.Data, length);
            break;
        case vkBlock:
            d.BlockOps->Resize(d.Data, static_cast<size_t>(length));
            stream.ReadBuffer(d.BlockOps->Data(d.Data), length);
            break;
        case vkString: {
            auto& s = *static_cast<std::string*>(d.Data);
            s.assign(static_cast<size_t>(length), '\0');
            stream.ReadBuffer(s.data(), length);
            break;
        }
        case vkList:
            static_cast<TCatalog*>(d.Data)->LoadFromStream(stream);
            break;
        case vkRecord:
            static_cast<TCatalogBaseItem*>(d.Data)->LoadFromStream(stream);
            break;
        default:
            break;
        }
        stream.SetPosition(p + length);
    }
}

void TCatalogBaseItem::SaveFields(TStream& stream)
{
    TCatalogVarData d;
    for (const TCatalogField& f : Fields()) {
        d.Reset();
        DescribeField(f.Id, d, false);
        switch (d.Kind) {
        case vkInteger: {
            const int32_t v = d.GetInt();
            if (v == d.DefaultInt)
                break;
            WriteBER(stream, f.Id);
            WriteBER(stream, v, true);
            break;
        }
        case vkByte:
            if (*static_cast<const uint8_t*>(d.Data) == d.DefaultByte)
                break;
            [[fallthrough]];
        case vkBuffer:
            WriteBER(stream, f.Id);
            WriteBER(stream, d.Size);
            stream.WriteBuffer(d.Data, d.Size);
            break;
        case vkReal:
            if (*static_cast<const double*>(d.Data) == d.DefaultReal)
                break;
            WriteBER(stream, f.Id);
            WriteBER(stream, 8);
            stream.WriteBuffer(d.Data, 8);
            break;
        case vkBlock: {
            // The size comes from a count field; bytes the block lacks are written as zeros,
            // never read from beyond it.
            const int32_t size = std::max<int32_t>(d.Size, 0);
            const int64_t have = std::min<int64_t>(size, static_cast<int64_t>(d.BlockOps->Bytes(d.Data)));
            WriteBER(stream, f.Id);
            WriteBER(stream, size);
            stream.WriteBuffer(d.BlockOps->Data(d.Data), have);
            if (have < size) {
                const std::string zeros(static_cast<size_t>(size - have), '\0');
                stream.WriteBuffer(zeros.data(), size - have);
            }
            break;
        }
        case vkString: {
            const auto& s = *static_cast<const std::string*>(d.Data);
            if (s.empty() && d.SkipIfEmpty)
                break;
            WriteBER(stream, f.Id);
            WriteBERString(stream, s);
            break;
        }
        case vkList:
        case vkRecord: {
            TMemoryStream scratch;
            if (d.Kind == vkList)
                static_cast<TCatalog*>(d.Data)->SaveToStream(scratch);
            else
                static_cast<TCatalogBaseItem*>(d.Data)->SaveToStream(scratch);
            WriteBER(stream, f.Id);
            WriteBER(stream, static_cast<int32_t>(scratch.Size()));
            scratch.SaveToStream(stream);
            break;
        }
        default:
            break;
        }
    }
    WriteBER(stream, 0);
}

bool TCatalogBaseItem::PasteFromClipboard(unsigned format)
{
    TMemoryStream records;
    uint32_t count = 0;
    if (!ReadCatalogClipboardBlock(format, records, count))
        return false;
    LoadFromStream(records);
    return true;
}

void TCatalogBaseItem::CopyToClipboard(unsigned format)
{
    TMemoryStream records;
    SaveToStream(records);
    ClipboardSetBlock(format, MakeCatalogClipboardBlock(records.Bytes(), 1));
}

// ---- TCatalog

std::unique_ptr<TCatalogItem> TCatalog::NewItem(int32_t id) const
{
    return itemClass_(id);
}

TCatalogItem* TCatalog::GetItem(int index) const
{
    if (index < 0)
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return index < GetCount() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

TCatalogItem* TCatalog::FindById(int32_t id) const
{
    const int count = GetCount();
    if (count > 0 && id > items_.back()->Id)
        return nullptr;
    if (id >= 1 && id <= count && items_[static_cast<size_t>(id - 1)]->Id == id)
        return items_[static_cast<size_t>(id - 1)].get();
    for (const auto& item : items_)
        if (item->Id == id)
            return item.get();
    return nullptr;
}

int TCatalog::IndexOf(const TCatalogItem* item) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item)
            return static_cast<int>(i);
    return -1;
}

int TCatalog::GetOrCreateIndex(int32_t id)
{
    if (!items_.empty() && items_.back()->Id >= id) {
        for (size_t i = 0; i < items_.size(); ++i) {
            if (items_[i]->Id == id)
                return static_cast<int>(i);
            if (items_[i]->Id > id) {
                items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(i), NewItem(id));
                return static_cast<int>(i);
            }
        }
    }
    items_.push_back(NewItem(id));
    return GetCount() - 1;
}

TCatalogItem* TCatalog::GetOrCreate(int32_t id)
{
    return items_[static_cast<size_t>(GetOrCreateIndex(id))].get();
}

TCatalogItem* TCatalog::Append()
{
    const int32_t id = items_.empty() ? 1 : items_.back()->Id + 1;
    items_.push_back(NewItem(id));
    return items_.back().get();
}

TCatalogItem* TCatalog::InsertShift(int32_t id)
{
    auto it = std::find_if(items_.begin(), items_.end(), [id](const auto& item) { return item->Id >= id; });
    it = items_.insert(it, NewItem(id));
    TCatalogItem* created = it->get();
    for (++it; it != items_.end(); ++it)
        (*it)->SetId((*it)->Id + 1);
    return created;
}

void TCatalog::RemoveShift(int32_t id)
{
    auto it = std::find_if(items_.begin(), items_.end(), [id](const auto& item) { return item->Id == id; });
    if (it == items_.end())
        return;
    for (it = items_.erase(it); it != items_.end(); ++it)
        (*it)->SetId((*it)->Id - 1);
}

void TCatalog::DeleteById(int32_t id)
{
    auto it = std::find_if(items_.begin(), items_.end(), [id](const auto& item) { return item->Id == id; });
    if (it != items_.end())
        items_.erase(it);
}

void TCatalog::SortAndRenumber(const TCatalogCompare& compare)
{
    std::stable_sort(items_.begin(), items_.end(),
                     [&compare](const auto& a, const auto& b) { return compare(a.get(), b.get()) < 0; });
    for (size_t i = 0; i < items_.size(); ++i)
        items_[i]->SetId(static_cast<int32_t>(i + 1));
}

void TCatalog::LoadItem(int index, TStream& stream)
{
    items_.at(static_cast<size_t>(index))->LoadFromStream(stream);
}

void TCatalog::SaveItem(int index, TStream& stream)
{
    items_.at(static_cast<size_t>(index))->SaveToStream(stream);
}

void TCatalog::Assign(const TCatalog& source)
{
    if (&source == this)
        return;
    Clear();
    for (const auto& item : source.items_)
        GetOrCreate(item->Id)->Assign(*item);
}

void TCatalog::LoadFromStream(TStream& stream)
{
    Clear();
    try {
        const int32_t count = ReadBER(stream);
        // Every item takes at least two bytes (its id and the closing 00).
        if (count < 0 || count > stream.Remaining())
            throw EReadError();
        for (int32_t k = 0; k < count; ++k) {
            const int32_t id = ReadBER(stream);
            LoadItem(GetOrCreateIndex(id), stream);
        }
    } catch (...) {
        Clear();
        throw;
    }
}

void TCatalog::SaveToStream(TStream& stream)
{
    WriteBER(stream, GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        WriteBER(stream, items_[static_cast<size_t>(i)]->Id);
        SaveItem(i, stream);
    }
}

int TCatalog::PasteFromClipboard(unsigned format, int startIndex)
{
    TMemoryStream records;
    uint32_t count = 0;
    if (!ReadCatalogClipboardBlock(format, records, count))
        return 0;
    // Every record takes at least its closing byte.
    if (count > records.Size())
        throw EReadError();
    int pasted = 0;
    for (uint32_t k = 0; k < count; ++k) {
        const int64_t d = static_cast<int64_t>(startIndex) + k;
        if (d + 1 > MaxPasteId)
            break;
        LoadItem(GetOrCreateIndex(static_cast<int32_t>(d + 1)), records);
        ++pasted;
    }
    return pasted;
}

void TCatalog::CopyToClipboard(unsigned format, int startIndex, int count)
{
    count = std::max(count, 0);
    TMemoryStream records;
    for (int k = 0; k < count; ++k)
        SaveItem(startIndex + k, records);
    ClipboardSetBlock(format, MakeCatalogClipboardBlock(records.Bytes(), static_cast<uint32_t>(count)));
}

// ---- clipboard blocks

static void PutLE32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

static uint32_t GetLE32(const char* p)
{
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(p[i]);
    return v;
}

std::string MakeCatalogClipboardBlock(const std::string& records, uint32_t count)
{
    std::string block;
    block.reserve(8 + records.size());
    PutLE32(block, static_cast<uint32_t>(records.size()));
    PutLE32(block, count);
    block += records;
    return block;
}

bool ReadCatalogClipboardBlock(unsigned format, TMemoryStream& records, uint32_t& count)
{
    std::string block;
    if (!ClipboardGetBlock(format, block))
        return false;
    if (block.size() < 8)
        throw EReadError();
    const uint32_t size = GetLE32(block.data());
    count = GetLE32(block.data() + 4);
    if (size > block.size() - 8)
        throw EReadError();
    records.Clear();
    records.WriteBuffer(block.data() + 8, size);
    records.SetPosition(0);
    return true;
}
