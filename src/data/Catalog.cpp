/*
 * Turns records and id-sorted lists of records into tagged byte streams and back, and builds
 * streams, clipboard blocks and copying on top of that. Saving walks a record's field table,
 * loading walks the entries found in the bytes; both use either a field's direct functions or a
 * TCatalogVarData descriptor that ReadDescribed or WriteDescribed acts on. Sub-lists and
 * sub-records re-enter the virtual reader and writer forms, so nested parts follow the same path.
 * A list keeps its items in ascending id order, which its lookups depend on, and may hold dropped
 * items as spares that NewItem hands out again.
 */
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
    // The descriptor holds only an untyped pointer, so a block needs its access functions as well;
    // SetBlock replaces these with those of its own block type.
    if (kind == vkBlock)
        BlockOps = &CatalogBlockOps<std::string>;
}

void TCatalogVarData::SetInteger(int32_t* data, int32_t defaultValue)
{
    Kind = vkInteger;
    Data = data;
    Size = 0;
    DefaultInt = defaultValue;
    // The template SetInteger for narrower types calls this one first and then sets the real width
    // and sign, so these two assignments must not come after its own.
    IntBytes = 4;
    IntUnsigned = false;
}

void TCatalogVarData::SetByte(uint8_t* data, uint8_t defaultValue)
{
    Kind = vkByte;
    Data = data;
    // WriteDescribed sends a byte through the buffer branch, which takes the length from Size.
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

// Widens the member by its own sign so that it compares correctly with the 32-bit default: a byte
// holding 0xFF gives 255 when unsigned and -1 when signed.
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

// Keeps only the bytes that fit the member: 300 put into a one-byte field leaves 44.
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

// The base table's plain class is not taken over, so records of this table go through
// DescribeField unless a PlainFieldsOf constructor sets a class afterwards.
TCatalogFieldTable::TCatalogFieldTable(const TCatalogFieldTable& base,
                                       std::initializer_list<TCatalogField> more)
    : fields_(base.fields_)
{
    fields_.insert(fields_.end(), more.begin(), more.end());
    Check();
}

void TCatalogFieldTable::Check()
{
    // Sorting brings equal ids next to each other for the duplicate test below and gives saving
    // its ascending order. It must come before IndexById, whose pointers would otherwise lead to
    // the wrong entries.
    std::sort(fields_.begin(), fields_.end(),
              [](const TCatalogField& a, const TCatalogField& b) { return a.Id < b.Id; });
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (fields_[i].Id < 1 || fields_[i].Id > 999)
            throw std::logic_error("field id out of range 1 to 999: " + std::to_string(fields_[i].Id));
        if (i > 0 && fields_[i].Id == fields_[i - 1].Id)
            throw std::logic_error("field id declared twice: " + std::to_string(fields_[i].Id));
    }
    IndexById();
}

void TCatalogFieldTable::IndexById()
{
    // One slot for each id from 0 to the highest: ids 1, 2 and 6 give seven slots, of which 0, 3,
    // 4 and 5 stay null. Since the fields are sorted, the last one has the highest id.
    byId_.assign(fields_.empty() ? 0 : static_cast<size_t>(fields_.back().Id) + 1, nullptr);
    for (const TCatalogField& f : fields_)
        byId_[static_cast<size_t>(f.Id)] = &f;
}

TCatalogFieldTable::TCatalogFieldTable(const TCatalogFieldTable& other)
    : fields_(other.fields_), plainClass_(other.plainClass_)
{
    // Copied pointers would still lead into the other table's entries, so the index is built again
    // over this table's own.
    IndexById();
}

TCatalogFieldTable& TCatalogFieldTable::operator=(const TCatalogFieldTable& other)
{
    if (this != &other) {
        fields_ = other.fields_;
        plainClass_ = other.plainClass_;
        IndexById();
    }
    return *this;
}

// ---- TCatalogBaseItem

void TCatalogBaseItem::DescribeField(int32_t id, TCatalogVarData& data, bool reading)
{
    // An unknown id leaves the descriptor at vkNone, for which ReadDescribed reads nothing and the
    // entry walk skips the payload.
    if (const TCatalogField* f = Fields().Find(id))
        f->Describe(*this, data);
}

void TCatalogBaseItem::Assign(TCatalogBaseItem& source)
{
    // Without this test the Clear below would wipe the record before it is saved.
    if (&source == this)
        return;
    TBerWriter scratch;
    Clear();
    source.SaveToWriter(scratch);
    // The reader works on these bytes in place, so they must stay alive until the load is done.
    const std::string bytes = scratch.Take();
    TBerReader reader(bytes);
    LoadFromReader(reader);
}

void TCatalogBaseItem::LoadFromReader(TBerReader& reader)
{
    LoadFields(reader);
}

void TCatalogBaseItem::SaveToWriter(TBerWriter& writer)
{
    SaveFields(writer);
}

void TCatalogBaseItem::LoadFromStream(TStream& stream)
{
    // Calls the virtual reader form, so a class that overrides LoadFromReader changes the stream
    // form with it.
    ReadFromStream(stream, [this](TBerReader& reader) { LoadFromReader(reader); });
}

void TCatalogBaseItem::SaveToStream(TStream& stream)
{
    WriteToStream(stream, [this](TBerWriter& writer) { SaveToWriter(writer); });
}

namespace {

// The payload of an entry that a descriptor describes.
void ReadDescribed(const TCatalogVarData& d, TBerReader& reader, int32_t length)
{
    switch (d.Kind) {
    case vkInteger:
        // The value is read without regard to length; the entry walk then sets the position to the
        // payload's end anyway.
        d.PutInt(reader.ReadBER());
        break;
    case vkBuffer:
    case vkByte:
    case vkReal:
        // A payload of another size is skipped and the member keeps the value it had before,
        // normally the one from Clear.
        if (length == d.Size)
            reader.ReadBuffer(d.Data, length);
        break;
    case vkBlock:
        // Resizing comes before Data is asked for because it may move the block. The size is
        // rounded up to whole elements: 5 bytes into 16-bit elements give 3 elements, the last
        // byte zero.
        d.BlockOps->Resize(d.Data, static_cast<size_t>(length));
        reader.ReadBuffer(d.BlockOps->Data(d.Data), length);
        break;
    case vkString:
        // Copies straight from the reader's bytes without moving its position. The caller has
        // already checked that length bytes are left.
        static_cast<std::string*>(d.Data)->assign(reader.Data() + reader.Position(),
                                                  static_cast<size_t>(length));
        break;
    case vkList:
        static_cast<TCatalog*>(d.Data)->LoadFromReader(reader);
        break;
    case vkRecord:
        static_cast<TCatalogBaseItem*>(d.Data)->LoadFromReader(reader);
        break;
    default:
        break;
    }
}

// The entry of a field that a descriptor describes, or nothing for a left-out value.
void WriteDescribed(int32_t id, const TCatalogVarData& d, TBerWriter& writer)
{
    switch (d.Kind) {
    case vkInteger: {
        const int32_t v = d.GetInt();
        if (v == d.DefaultInt)
            break;
        writer.WriteBER(id);
        writer.WriteBER(v, true);
        break;
    }
    case vkByte:
        // A byte that differs from its default is written as a buffer of size 1.
        if (*static_cast<const uint8_t*>(d.Data) == d.DefaultByte)
            break;
        [[fallthrough]];
    case vkBuffer:
        writer.WriteBER(id);
        writer.WriteBER(d.Size);
        writer.WriteBuffer(d.Data, static_cast<size_t>(d.Size));
        break;
    case vkReal:
        // A NaN equals nothing, not even a NaN default, and so is written; -0.0 equals a default
        // of 0 and is left out.
        if (*static_cast<const double*>(d.Data) == d.DefaultReal)
            break;
        writer.WriteBER(id);
        writer.WriteBER(8);
        writer.WriteBuffer(d.Data, 8);
        break;
    case vkBlock: {
        // The size comes from a count field; bytes the block lacks are written as zeros,
        // never read from beyond it.
        const int32_t size = std::max<int32_t>(d.Size, 0);
        // With a count of 4 and 2-byte elements the size is 8; a block of 3 elements supplies 6
        // bytes and 2 zeros follow. A block longer than its count is cut to the count.
        const int64_t have = std::min<int64_t>(size, static_cast<int64_t>(d.BlockOps->Bytes(d.Data)));
        CatalogFieldDetail::WriteBlock(id, d.BlockOps->Data(d.Data), have, size, writer);
        break;
    }
    case vkString: {
        const auto& str = *static_cast<const std::string*>(d.Data);
        // Without SkipIfEmpty an empty string still gets an entry, with a length of zero.
        if (str.empty() && d.SkipIfEmpty)
            break;
        writer.WriteBER(id);
        writer.WriteBERString(str);
        break;
    }
    case vkList:
        CatalogFieldDetail::WriteList(static_cast<TCatalog*>(d.Data), id, writer);
        break;
    case vkRecord:
        CatalogFieldDetail::WriteRecord(static_cast<TCatalogBaseItem*>(d.Data), id, writer);
        break;
    default:
        break;
    }
}

} // namespace

// Defined here because the field templates in the header that call it stand before TCatalog is a
// complete type.
void CatalogFieldDetail::ReadList(TCatalog* list, TBerReader& reader)
{
    list->LoadFromReader(reader);
}

// A sub-list's or sub-record's entry: its id, its length, its stream. Room is kept for a
// length like the one the same field id had last, so that long parts seldom move.
template <class TPart> static void WriteNested(TPart* part, int32_t id, TBerWriter& writer)
{
    // One set of hints per thread, so saving on several threads shares no state. Different record
    // classes using the same field id share a hint, which can only make the guess worse, not the
    // output wrong.
    thread_local uint8_t lengthBytes[1000] = {};
    // An id of 1000 or more, or a negative one, which becomes huge as size_t, uses slot 0.
    uint8_t& hint = lengthBytes[static_cast<size_t>(id) < sizeof lengthBytes ? id : 0];
    writer.WriteBER(id);
    // A hint of 0 means that nothing was written under this id yet; one byte is then reserved.
    const auto mark = writer.BeginLength(hint ? hint : 1);
    // Taken after the room for the length is reserved, so that the difference below is the payload
    // alone.
    const size_t start = writer.Size();
    part->SaveToWriter(writer);
    // Measured before EndLength, which may change the writer's size when the length does not fit
    // the reserved room.
    hint = static_cast<uint8_t>(BERSize(static_cast<int32_t>(writer.Size() - start)));
    writer.EndLength(mark);
}

void CatalogFieldDetail::WriteList(TCatalog* list, int32_t id, TBerWriter& writer)
{
    WriteNested(list, id, writer);
}

void CatalogFieldDetail::ReadRecord(TCatalogBaseItem* record, TBerReader& reader)
{
    record->LoadFromReader(reader);
}

void CatalogFieldDetail::WriteRecord(TCatalogBaseItem* record, int32_t id, TBerWriter& writer)
{
    WriteNested(record, id, writer);
}

// Needs 0 <= have <= size: a larger have would turn the count of zeros into a huge unsigned
// number. Both callers clamp the two values first.
void CatalogFieldDetail::WriteBlock(int32_t id, const char* data, int64_t have, int32_t size,
                                    TBerWriter& writer)
{
    writer.WriteBER(id);
    writer.WriteBER(size);
    writer.WriteBuffer(data, static_cast<size_t>(have));
    writer.WriteZeros(static_cast<size_t>(size - have));
}

void TCatalogBaseItem::LoadFields(TBerReader& reader)
{
    // Values equal to their default are missing from the stream, so Clear has to restore them. A
    // field survives a save and load only if Clear sets the same value that its table entry gives
    // as the default.
    Clear();
    ReadFields(reader);
}

void TCatalogBaseItem::ReadFields(TBerReader& reader)
{
    const TCatalogFieldTable& table = Fields();
    // A plain table's entries read directly; otherwise the class describes each field.
    const bool plain = table.IsPlainFor(typeid(*this));
    TCatalogVarData d;
    ForEachRecordEntry(reader, [&](int32_t id, int32_t length) {
        // A class that is not plain is asked through DescribeField instead, even for ids its table
        // lacks.
        const TCatalogField* f = plain ? table.Find(id) : nullptr;
        if (f && f->Read) {
            f->Read(*this, reader, length);
            return;
        }
        // The descriptor is shared by all entries. Without the reset an unknown id would keep the
        // previous field's pointer and its payload would overwrite that field.
        d.Reset();
        if (!plain)
            DescribeField(id, d, true);
        else if (f)
            f->Describe(*this, d);
        ReadDescribed(d, reader, length);
    });
}

void TCatalogBaseItem::SaveFields(TBerWriter& writer)
{
    const TCatalogFieldTable& table = Fields();
    // Compares the object's dynamic class, so a class derived from the plain one is not plain
    // itself and its own DescribeField is used.
    const bool plain = table.IsPlainFor(typeid(*this));
    TCatalogVarData d;
    for (const TCatalogField& f : table) {
        if (plain && f.Write) {
            f.Write(*this, writer);
            continue;
        }
        d.Reset();
        if (plain)
            f.Describe(*this, d);
        else
            DescribeField(f.Id, d, false);
        // A descriptor left at vkNone writes nothing, so an override of DescribeField can leave a
        // field out of the stream.
        WriteDescribed(f.Id, d, writer);
    }
    // The closing mark of the record. It cannot be mistaken for a field because table ids start at
    // 1.
    writer.WriteBER(0);
}

bool TCatalogBaseItem::PasteFromClipboard(unsigned format)
{
    TMemoryStream records;
    uint32_t count = 0;
    if (!ReadCatalogClipboardBlock(format, records, count))
        return false;
    TBerReader reader(records.Bytes());
    // Only the first record of the block is loaded, whatever count says. A damaged record raises
    // its error to the caller.
    LoadFromReader(reader);
    return true;
}

void TCatalogBaseItem::CopyToClipboard(unsigned format)
{
    TBerWriter records;
    SaveToWriter(records);
    ClipboardSetBlock(format, MakeCatalogClipboardBlock(records.Take(), 1));
}

// ---- TCatalog

// How many items ahead lists fetch what they read or write next.
static constexpr size_t PrefetchDistance = 4;

std::unique_ptr<TCatalogItem> TCatalog::NewItem(int32_t id, bool readNext)
{
    // Takes the next spare if there is one, else has the factory make a new item.
    if (!sparesHeld_ || spareNext_ >= spare_->size())
        return itemClass_(id);
    // The taken slot stays behind as a null pointer and spareNext_ moves past it, so the other
    // spares need not shift.
    std::unique_ptr<TCatalogItem> item = std::move((*spare_)[spareNext_++]);
    // Kept items lie anywhere in memory: fetch the next ones while this one is read.
    if (spareNext_ + PrefetchDistance < spare_->size())
        PrefetchItem((*spare_)[spareNext_ + PrefetchDistance].get());
    // Emptied here because the item's Clear may leave the name alone; the one in TCatalogBaseItem
    // does nothing.
    item->Name.clear();
    item->SetId(id);
    if (!readNext)
        item->Clear();
    return item;
}

void TCatalog::Clear()
{
    accessed_ = true;
    KeepAsSpares(0);
}

// Needs from to be at most the item count, since the resize at the end would otherwise add null
// items. Lists that do not reuse items skip both branches, and the resize frees what they drop.
void TCatalog::KeepAsSpares(size_t from)
{
    if (reuseItems_ && from == 0 && !items_.empty()) {
        if (!spare_)
            spare_ = std::make_unique<TItemList>();
        sparesHeld_ = true;
        if (spareNext_ >= spare_->size()) {
            // No spares left: the list itself becomes them, its first item taken again first
            // and fetched meanwhile with the next.
            spare_->swap(items_);
            // items_ now holds the used-up spare list, whose slots are null if it has any; the
            // resize below drops them but keeps the room.
            spareNext_ = 0;
            for (size_t k = 0; k < PrefetchDistance && k < spare_->size(); ++k)
                PrefetchItem((*spare_)[k].get());
        } else {
            for (auto& item : items_)
                spare_->push_back(std::move(item));
        }
    } else if (reuseItems_ && from < items_.size()) {
        // The items not yet taken again go before the spares left.
        if (!spare_)
            spare_ = std::make_unique<TItemList>();
        sparesHeld_ = true;
        // Inserted at spareNext_ so that NewItem takes them first and in order. With 5 items, from
        // 2 and no spares, items 2, 3 and 4 become the spares and the list keeps 0 and 1.
        spare_->insert(spare_->begin() + static_cast<std::ptrdiff_t>(spareNext_),
                       std::make_move_iterator(items_.begin() + static_cast<std::ptrdiff_t>(from)),
                       std::make_move_iterator(items_.end()));
    }
    // Removes the null pointers left by the moves, or frees the items themselves when none were
    // moved.
    items_.resize(from);
}

TCatalogItem* TCatalog::GetItem(int index) const
{
    // The caller can change the item through the returned pointer, so even this const lookup sets
    // the mark.
    accessed_ = true;
    if (index < 0)
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return index < GetCount() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

TCatalogItem* TCatalog::FindById(int32_t id) const
{
    accessed_ = true;
    const int count = GetCount();
    // The last item has the highest id, so a larger one cannot be in the list.
    if (count > 0 && id > items_.back()->Id)
        return nullptr;
    // In a list numbered 1 to n without gaps, id 7 stands at index 6 and is found at once. Lists
    // with gaps fall through to the scan: among ids 1, 2 and 5, only 5 needs it.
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

int TCatalog::GetOrCreateIndex(int32_t id, bool readNext)
{
    // The last id is not below the wanted one, so the search finds an item and never returns the
    // end; that is why it is dereferenced unchecked. For id 4 among 1, 3 and 5 it stops at 5, and
    // the new item goes to index 2.
    if (!items_.empty() && items_.back()->Id >= id) {
        // The items are in ascending id order: the first that is not below the id.
        const auto it = std::lower_bound(items_.begin(), items_.end(), id,
                                         [](const auto& item, int32_t v) { return item->Id < v; });
        if ((*it)->Id == id)
            return static_cast<int>(it - items_.begin());
        const auto created = items_.insert(it, NewItem(id, readNext));
        return static_cast<int>(created - items_.begin());
    }
    // The list is empty or the id is above all others, so adding at the end keeps the order.
    items_.push_back(NewItem(id, readNext));
    return GetCount() - 1;
}

TCatalogItem* TCatalog::GetOrCreate(int32_t id)
{
    accessed_ = true;
    return items_[static_cast<size_t>(GetOrCreateIndex(id))].get();
}

TCatalogItem* TCatalog::GetOrCreateToRead(int32_t id)
{
    accessed_ = true;
    return items_[static_cast<size_t>(GetOrCreateIndex(id, true))].get();
}

TCatalogItem* TCatalog::Append()
{
    accessed_ = true;
    const int32_t id = items_.empty() ? 1 : items_.back()->Id + 1;
    items_.push_back(NewItem(id, false));
    return items_.back().get();
}

// Every item after the new one moves up by one id, gaps included: inserting 2 into 1, 2, 4 gives
// 1, 2, 3, 5. An id above the last is used as it is and shifts nothing.
TCatalogItem* TCatalog::InsertShift(int32_t id)
{
    accessed_ = true;
    auto it = std::find_if(items_.begin(), items_.end(), [id](const auto& item) { return item->Id >= id; });
    it = items_.insert(it, NewItem(id, false));
    TCatalogItem* created = it->get();
    for (++it; it != items_.end(); ++it)
        (*it)->SetId((*it)->Id + 1);
    return created;
}

// Closes the gap by lowering all later ids: removing 2 from 1, 2, 3 leaves 1, 2. DeleteById leaves
// the gap instead. An id that is not in the list changes nothing.
void TCatalog::RemoveShift(int32_t id)
{
    accessed_ = true;
    auto it = std::find_if(items_.begin(), items_.end(), [id](const auto& item) { return item->Id == id; });
    if (it == items_.end())
        return;
    for (it = items_.erase(it); it != items_.end(); ++it)
        (*it)->SetId((*it)->Id - 1);
}

void TCatalog::DeleteById(int32_t id)
{
    accessed_ = true;
    auto it = std::find_if(items_.begin(), items_.end(), [id](const auto& item) { return item->Id == id; });
    if (it != items_.end())
        items_.erase(it);
}

void TCatalog::SortAndRenumber(const TCatalogCompare& compare)
{
    accessed_ = true;
    std::stable_sort(items_.begin(), items_.end(),
                     [&compare](const auto& a, const auto& b) { return compare(a.get(), b.get()) < 0; });
    // Sorting breaks the ascending id order that lookup and insertion rely on; numbering anew
    // restores it.
    for (size_t i = 0; i < items_.size(); ++i)
        items_[i]->SetId(static_cast<int32_t>(i + 1));
}

void TCatalog::LoadItem(int index, TStream& stream)
{
    ReadFromStream(stream, [this, index](TBerReader& reader) { LoadItemFrom(index, reader); });
}

void TCatalog::SaveItem(int index, TStream& stream)
{
    WriteToStream(stream, [this, index](TBerWriter& writer) { SaveItemTo(index, writer); });
}

void TCatalog::LoadItemFrom(int index, TBerReader& reader)
{
    accessed_ = true;
    // A bad index raises std::out_of_range; a negative one becomes a huge size_t and fails the
    // same test.
    items_.at(static_cast<size_t>(index))->LoadFromReader(reader);
}

void TCatalog::SaveItemTo(int index, TBerWriter& writer)
{
    accessed_ = true;
    items_.at(static_cast<size_t>(index))->SaveToWriter(writer);
}

void TCatalog::Assign(const TCatalog& source)
{
    if (&source == this)
        return;
    // Copying saves the source's items, with the side effects of saving.
    source.accessed_ = true;
    Clear();
    // The source's ids ascend, so GetOrCreate adds each copy at the end.
    for (const auto& item : source.items_)
        GetOrCreate(item->Id)->Assign(*item);
}

void TCatalog::LoadFromReader(TBerReader& reader)
{
    // A list that reuses its items reads the first ones again where they stand, as long as
    // the ids come in ascending order (each record load clears its item first); the result
    // is that of emptying the list and reading it, without moving every item to the spares
    // and back.
    size_t inPlace = reuseItems_ ? items_.size() : 0;
    if (inPlace == 0)
        Clear();
    accessed_ = true;
    try {
        const int32_t count = reader.ReadBER();
        // Every item takes at least two bytes (its id and the closing 00).
        if (count < 0)
            throw EReadError();
        reader.Require(count);
        // Room for the items at once; a damaged count cannot claim more than the bytes left
        // can hold.
        items_.reserve(std::min(static_cast<size_t>(count), reader.Remaining() / 2 + 1));
        // If 90 items are announced and 100 bytes are left, the reserve above makes room for 51.
        for (int32_t k = 0; k < count; ++k) {
            const int32_t id = reader.ReadBER();
            const size_t at = static_cast<size_t>(k);
            if (at < inPlace) {
                // The item before already has its new id, so this compares ids within the stream.
                // Equal ids fail the test as well. The old ids further on are not looked at.
                if (at == 0 || id > items_[at - 1]->Id) {
                    if (at + PrefetchDistance < inPlace)
                        PrefetchItem(items_[at + PrefetchDistance].get());
                    TCatalogItem* item = items_[at].get();
                    item->Name.clear();
                    item->SetId(id);
                    LoadItemFrom(k, reader);
                    continue;
                }
                // Out of order: the items not read yet become spares.
                KeepAsSpares(at);
                inPlace = 0;
            }
            // A repeated id is read into the item that already has it. Stored ids 1, 2, 2 give two
            // items, the second holding the last record.
            LoadItemFrom(GetOrCreateIndex(id, true), reader);
        }
        // Items left over from before are dropped, as the spares are.
        if (static_cast<size_t>(count) < inPlace)
            items_.resize(static_cast<size_t>(count));
    } catch (...) {
        // Clear may turn the items into spares, so DropSpares has to follow it to free them.
        Clear();
        DropSpares();
        throw;
    }
    DropSpares();
}

void TCatalog::SaveToWriter(TBerWriter& writer)
{
    accessed_ = true;
    writer.WriteBER(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        if (static_cast<size_t>(i) + PrefetchDistance < items_.size())
            PrefetchItem(items_[static_cast<size_t>(i) + PrefetchDistance].get());
        writer.WriteBER(items_[static_cast<size_t>(i)]->Id);
        SaveItemTo(i, writer);
    }
}

void TCatalog::LoadFromStream(TStream& stream)
{
    ReadFromStream(stream, [this](TBerReader& reader) { LoadFromReader(reader); });
}

void TCatalog::SaveToStream(TStream& stream)
{
    WriteToStream(stream, [this](TBerWriter& writer) { SaveToWriter(writer); });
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
    accessed_ = true;
    TBerReader reader(records.Bytes());
    int pasted = 0;
    for (uint32_t k = 0; k < count; ++k) {
        // Computed in 64 bits because the sum may exceed an int. With startIndex 4998 and 5
        // records, ids 4999 and 5000 are filled, the third record stops the loop and 2 is
        // returned.
        const int64_t d = static_cast<int64_t>(startIndex) + k;
        if (d + 1 > MaxPasteId)
            break;
        LoadItemFrom(GetOrCreateIndex(static_cast<int32_t>(d + 1)), reader);
        ++pasted;
    }
    return pasted;
}

void TCatalog::CopyToClipboard(unsigned format, int startIndex, int count)
{
    count = std::max(count, 0);
    TBerWriter records;
    // The ids are not stored, so pasting numbers the records by position. The clipboard is set
    // only after all records are saved; an index out of range raises before that.
    for (int k = 0; k < count; ++k)
        SaveItemTo(startIndex + k, records);
    ClipboardSetBlock(format, MakeCatalogClipboardBlock(records.Take(), static_cast<uint32_t>(count)));
}

// The walk alone moves the reader over the payloads, so the callback does nothing. On failure end
// is left unset.
bool FindRecordEnd(TBerReader& reader, size_t& end)
{
    const size_t start = reader.Position();
    try {
        ForEachRecordEntry(reader, [](int32_t, int32_t) {});
    } catch (const EReadError&) {
        reader.SetPosition(start);
        return false;
    }
    end = reader.Position();
    reader.SetPosition(start);
    return true;
}

// ---- clipboard blocks

static void PutLE32(std::string& out, uint32_t v)
{
    // Lowest byte first: 0x102 becomes 02 01 00 00.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

static uint32_t GetLE32(const char* p)
{
    uint32_t v = 0;
    // Starts at the highest byte. The cast to uint8_t keeps a char above 0x7F from being
    // sign-extended over the bits already gathered.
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
    // Must come before the subtraction below, which would wrap around for a block shorter than its
    // header.
    if (block.size() < 8)
        throw EReadError();
    const uint32_t size = GetLE32(block.data());
    count = GetLE32(block.data() + 4);
    // Only a block that is too short is refused; bytes beyond the stated size are ignored.
    if (size > block.size() - 8)
        throw EReadError();
    records.Clear();
    records.WriteBuffer(block.data() + 8, size);
    records.SetPosition(0);
    return true;
}
