// Battle animations: a picture of cells, frames of placed cells, and timings that play
// sounds and flash. Each animation keeps the bytes it was last read from or written as and
// is parsed or serialised again only when it has changed.
#pragma once

#include "Catalog.h"
#include "TD_System.h"
#include "ValueCatalog.h"

#include <cstdint>
#include <string>
#include <utility>

// A placed cell: small and plain, held by value in its frame's list.
class TTavAnimationCellItem : public TCatalogBaseItem {
public:
    explicit TTavAnimationCellItem(int32_t id) : Id(id) { Clear(); }
    // Copies take the id and the fields.
    TTavAnimationCellItem(const TTavAnimationCellItem& other) : TCatalogBaseItem() { *this = other; }
    TTavAnimationCellItem& operator=(const TTavAnimationCellItem& other);
    const TCatalogFieldTable& Fields() const override;
    void Clear() override;
    void LoadFromReader(TBerReader& reader) override;
    void SaveToWriter(TBerWriter& writer) override;

    int32_t Id;
    uint8_t Visible;
    int32_t Pattern; // cell index in the picture, 0-based
    int32_t X;
    int32_t Y;
    int32_t Zoom;
    int32_t Red;
    int32_t Green;
    int32_t Blue;
    int32_t Saturation;
    int32_t Transparency;
};

class TTavAnimationCell : public TValueCatalog<TTavAnimationCellItem> {};

// A frame: its placed cells. Frames are held by value in their animation's list.
class TTavAnimationPatternItem : public TCatalogBaseItem {
public:
    explicit TTavAnimationPatternItem(int32_t id) : Id(id) {}
    // Copies and moves take the id and the cells.
    TTavAnimationPatternItem(const TTavAnimationPatternItem& other)
        : TCatalogBaseItem(), Id(other.Id), Cells(other.Cells)
    {
    }
    TTavAnimationPatternItem(TTavAnimationPatternItem&& other) noexcept
        : TCatalogBaseItem(), Id(other.Id), Cells(std::move(other.Cells))
    {
    }
    TTavAnimationPatternItem& operator=(const TTavAnimationPatternItem& other)
    {
        Id = other.Id;
        Cells = other.Cells;
        return *this;
    }
    TTavAnimationPatternItem& operator=(TTavAnimationPatternItem&& other) noexcept
    {
        Id = other.Id;
        Cells = std::move(other.Cells);
        return *this;
    }
    const TCatalogFieldTable& Fields() const override;
    void Clear() override { Cells.Clear(); }
    // Clear and the record stream, the cells read where they stand.
    void LoadFromReader(TBerReader& reader) override;
    void SaveToWriter(TBerWriter& writer) override;

    // Fetches the memory of the cells ahead of a read or write.
    void PrefetchContents() const { Cells.PrefetchContents(); }

    int32_t Id;
    TTavAnimationCell Cells;
};

class TTavAnimationPattern : public TValueCatalog<TTavAnimationPatternItem> {};

class TTavAnimationTimingItem : public TCatalogItem {
public:
    explicit TTavAnimationTimingItem(int32_t id) : TCatalogItem(id) { Clear(); }
    const TCatalogFieldTable& Fields() const override;
    void Clear() override;

    int32_t Frame;
    TTavSound Sound;
    uint8_t FlashScope; // 0 none, 1 the target, 2 the screen
    int32_t FlashRed;
    int32_t FlashGreen;
    int32_t FlashBlue;
    int32_t FlashPower;
    int32_t Extra;
};

class TTavAnimationTiming : public TCatalogOf<TTavAnimationTimingItem> {
public:
    TTavAnimationTiming() { ReuseItems(); }
};

class TTavAnimationItem : public TCatalogItem {
public:
    static constexpr int DefaultFrameCount = 20;

    explicit TTavAnimationItem(int32_t id) : TCatalogItem(id) { Clear(); }
    const TCatalogFieldTable& Fields() const override;
    // Fields cleared, 20 empty frames; the stored bytes are dropped and Changed is set.
    void Clear() override;
    // Changed: parses the record and keeps the bytes it consumed. Unchanged: when the reader
    // holds the stored bytes at its position, skips them and keeps the fields; otherwise
    // parses as if changed.
    void LoadFromReader(TBerReader& reader) override;
    // Changed: serialises the fields into the stored bytes. Then writes the stored bytes.
    void SaveToWriter(TBerWriter& writer) override;

    int GetFrameCount() const { return Frames.GetCount(); }
    // Adds frames count + 1 to n, or deletes frames n + 1 to count.
    void SetFrameCount(int n);

    std::string GraphicName;
    TTavAnimationTiming Timings;
    uint8_t Scope;    // 0 one target, 1 the whole screen
    uint8_t Position; // 0 above the head, 1 centre, 2 at the feet
    TTavAnimationPattern Frames;

    std::string StoredBytes;
    // Set by every edit of the fields; an edit without it is not written.
    bool Changed = true;

private:
    void ClearExceptFrames();
    void ResetFrames();
    // Clear and the plain record stream.
    void ReadRecord(TBerReader& reader);
};

class TTavAnimation : public TCatalogOf<TTavAnimationItem> {
public:
    TTavAnimation() { ReuseItems(); }

    // Clipboard copy and paste: the item is marked changed before and after, so that it is
    // serialised from its fields or parsed, and serialised anew at the next save.
    void LoadItemFrom(int index, TBerReader& reader) override;
    void SaveItemTo(int index, TBerWriter& writer) override;
    // Keeps the existing items: drops those past the stored count, then reads each stored
    // item into the item of its id (unchanged ones skip their stored bytes). On an error the
    // list is cleared and the error passed on.
    void LoadFromReader(TBerReader& reader) override;
    // The catalog stream with each item's own record stream (its stored bytes when unchanged).
    void SaveToWriter(TBerWriter& writer) override;

private:
    // Asks the processor to fetch the items and frames a few places after item i.
    void PrefetchAhead(int i) const;
};
