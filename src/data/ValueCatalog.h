// A catalog of small records held by value, side by side in one block.
//
// For records that come by the hundred thousand (the cells of animation frames): a TCatalog
// spends an allocation, a pointer and a name on every item, more than such a record holds,
// and reading or writing the list chases a pointer per item. This list stores the records
// themselves and reads and writes the same bytes as a catalog of them: the count, then per
// item its id and its record stream. The ids follow a catalog's rules: ascending, an item
// made for an id that is there already is that item.
//
// The list is itself a record part (TCatalogBaseItem) whose stream is the catalog stream, so
// that a record class lists it with FieldRecord where it would list a catalog with FieldList;
// both are stored alike, as the id, the length and the stream.
//
// The item class needs a public int32_t Id, a constructor from the id that clears it, copies
// (and cheap moves where it holds memory), Clear, and LoadFromReader beginning with Clear.
// Pointers to items stay valid until the list gains or loses an item.
#pragma once

#include "Catalog.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

template <class TItem> class TValueCatalog : public TCatalogBaseItem {
public:
    TValueCatalog() = default;
    // Copies and moves take the items (not the mark, which a new list has set).
    TValueCatalog(const TValueCatalog& other) : TCatalogBaseItem(), items_(other.items_) {}
    TValueCatalog(TValueCatalog&& other) noexcept : TCatalogBaseItem(), items_(std::move(other.items_)) {}
    TValueCatalog& operator=(const TValueCatalog& other)
    {
        Assign(other);
        return *this;
    }
    TValueCatalog& operator=(TValueCatalog&& other) noexcept
    {
        accessed_ = true;
        items_ = std::move(other.items_);
        return *this;
    }

    // Nothing is described field by field: the list reads and writes its own stream.
    const TCatalogFieldTable& Fields() const override
    {
        static const TCatalogFieldTable none{std::initializer_list<TCatalogField>{}};
        return none;
    }
    // Empties the list (the room stays for the next items).
    void Clear() override
    {
        accessed_ = true;
        items_.clear();
    }

    int GetCount() const { return static_cast<int>(items_.size()); }
    // Null at or past the count; a negative index raises std::out_of_range.
    TItem* GetItem(int index) { return const_cast<TItem*>(std::as_const(*this).GetItem(index)); }
    const TItem* GetItem(int index) const
    {
        accessed_ = true;
        if (index < 0)
            throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
        return index < GetCount() ? &items_[static_cast<size_t>(index)] : nullptr;
    }
    TItem* GetById(int32_t id) { return const_cast<TItem*>(std::as_const(*this).GetById(id)); }
    const TItem* GetById(int32_t id) const
    {
        accessed_ = true;
        const auto it = Find(id);
        return it != items_.end() ? &*it : nullptr;
    }
    TItem* FindById(int32_t id) { return GetById(id); }
    const TItem* FindById(int32_t id) const { return GetById(id); }
    // The index of item in the list, or -1.
    int IndexOf(const TItem* item) const
    {
        if (items_.empty() || item < items_.data() || item >= items_.data() + items_.size())
            return -1;
        return static_cast<int>(item - items_.data());
    }
    TItem* GetOrCreate(int32_t id)
    {
        accessed_ = true;
        return &items_[GetOrCreateIndex(id)];
    }
    TItem* Append()
    {
        accessed_ = true;
        return &items_.emplace_back(items_.empty() ? 1 : items_.back().Id + 1);
    }
    // A new item of that id before the first item whose id is not below it; the ids from
    // there on go up by one.
    TItem* InsertShift(int32_t id)
    {
        accessed_ = true;
        const auto at = items_.insert(LowerBound(id), TItem(id));
        for (auto it = at + 1; it != items_.end(); ++it)
            ++it->Id;
        return &*at;
    }
    // Removes the item of that id; the ids after it go down by one.
    void RemoveShift(int32_t id)
    {
        accessed_ = true;
        const auto found = Find(id);
        if (found == items_.end())
            return;
        for (auto it = items_.erase(found); it != items_.end(); ++it)
            --it->Id;
    }
    void DeleteById(int32_t id)
    {
        accessed_ = true;
        const auto found = Find(id);
        if (found != items_.end())
            items_.erase(found);
    }
    // Replaces the contents by copies of source's items.
    void Assign(const TValueCatalog& source)
    {
        accessed_ = true;
        source.accessed_ = true;
        if (&source != this)
            items_ = source.items_;
    }
    using TCatalogBaseItem::Assign;

    auto begin()
    {
        accessed_ = true;
        return items_.begin();
    }
    auto end() { return items_.end(); }
    auto begin() const
    {
        accessed_ = true;
        return items_.begin();
    }
    auto end() const { return items_.end(); }

    // Asks the processor to fetch the first items' memory (up to four cache lines), for a
    // list about to be read or written.
    void PrefetchContents() const
    {
        const char* p = reinterpret_cast<const char*>(items_.data());
        const size_t bytes = std::min<size_t>(items_.size() * sizeof(TItem), 4 * 64);
        for (size_t k = 0; k < bytes; k += 64)
            __builtin_prefetch(p + k, 1);
    }

    // As a catalog's marks: every operation that hands out an item or changes, reads or saves
    // the list sets it; only MarkUnaccessed clears it.
    bool AccessedSinceMark() const { return accessed_; }
    void MarkUnaccessed() { accessed_ = false; }

    // Clears the list, then reads it; on any error clears it again and passes the error on.
    // The items there already are read again where they stand as long as the ids come in
    // ascending order (each record load clears its item first), so that what they hold keeps
    // its memory.
    void LoadFromReader(TBerReader& reader) override
    {
        accessed_ = true;
        size_t inPlace = items_.size();
        for (size_t k = 0; k < PrefetchDistance && k < inPlace; ++k)
            PrefetchItem(items_[k]);
        try {
            const int32_t count = reader.ReadBER();
            // Every item takes at least two bytes (its id and the closing 00).
            if (count < 0)
                throw EReadError();
            reader.Require(count);
            if (static_cast<size_t>(count) < inPlace) {
                items_.erase(items_.begin() + count, items_.end());
                inPlace = items_.size();
            }
            items_.reserve(std::min(static_cast<size_t>(count), reader.Remaining() / 2 + 1));
            for (int32_t k = 0; k < count; ++k) {
                const int32_t id = reader.ReadBER();
                const size_t at = static_cast<size_t>(k);
                if (at < inPlace) {
                    if (at == 0 || id > items_[at - 1].Id) {
                        if (at + PrefetchDistance < inPlace)
                            PrefetchItem(items_[at + PrefetchDistance]);
                        items_[at].Id = id;
                        items_[at].TItem::LoadFromReader(reader);
                        continue;
                    }
                    // Out of order: the items not read yet go.
                    items_.erase(items_.begin() + k, items_.end());
                    inPlace = 0;
                }
                // Ids in ascending order, as saved, go at the end; others where a catalog
                // puts them, a repeated id read over its item.
                TItem& item = items_.empty() || id > items_.back().Id ? items_.emplace_back(id)
                                                                      : items_[GetOrCreateIndex(id)];
                item.TItem::LoadFromReader(reader);
            }
        } catch (...) {
            items_.clear();
            throw;
        }
    }
    void SaveToWriter(TBerWriter& writer) override
    {
        accessed_ = true;
        writer.WriteBER(GetCount());
        for (size_t k = 0; k < PrefetchDistance && k < items_.size(); ++k)
            PrefetchItem(items_[k]);
        for (size_t k = 0; k < items_.size(); ++k) {
            if (k + PrefetchDistance < items_.size())
                PrefetchItem(items_[k + PrefetchDistance]);
            writer.WriteBER(items_[k].Id);
            items_[k].TItem::SaveToWriter(writer);
        }
    }

private:
    using TItems = std::vector<TItem, TRecordPoolAllocator<TItem>>;

    // Items that hold memory of their own (a frame's cells) have it fetched this many items
    // ahead of the one read or written; the items themselves lie side by side.
    static constexpr size_t PrefetchDistance = 3;
    static void PrefetchItem(const TItem& item)
    {
        if constexpr (requires { item.PrefetchContents(); })
            item.PrefetchContents();
    }

    typename TItems::const_iterator LowerBound(int32_t id) const
    {
        return std::lower_bound(items_.begin(), items_.end(), id,
                                [](const TItem& item, int32_t v) { return item.Id < v; });
    }
    // The item of that id, or the end (the items are in ascending id order).
    typename TItems::const_iterator Find(int32_t id) const
    {
        const auto it = LowerBound(id);
        return it != items_.end() && it->Id == id ? it : items_.end();
    }
    size_t GetOrCreateIndex(int32_t id)
    {
        const auto it = LowerBound(id);
        const size_t at = static_cast<size_t>(it - items_.cbegin());
        if (it == items_.end() || it->Id != id)
            items_.insert(it, TItem(id));
        return at;
    }

    TItems items_;
    mutable bool accessed_ = true;
};
