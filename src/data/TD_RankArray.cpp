/*
 * Keeps ranks as one byte per id in a string, with id 1 at index 0 and the number of valid entries
 * in a separate count. Reads outside either limit give the fallback, so trailing fallback bytes
 * can be trimmed without changing what is read.
 */
#include "TD_RankArray.h"

#include "TD_DataBase.h"

#include <algorithm>

uint8_t GetRankEntry(const std::string& block, int32_t count, int32_t id, uint8_t fallback)
{
    if (id < 1 || id > count || static_cast<size_t>(id) > block.size())
        return fallback;
    return static_cast<uint8_t>(block[static_cast<size_t>(id - 1)]);
}

void SetRankEntry(std::string& block, int32_t count, int32_t id, uint8_t value)
{
    if (id < 1 || id > count || static_cast<size_t>(id) > block.size())
        return;
    block[static_cast<size_t>(id - 1)] = static_cast<char>(value);
}

void ResizeRankArray(std::string& block, int32_t& count, int32_t n, uint8_t fill)
{
    n = std::max<int32_t>(n, 0);
    // A block read shorter than its count holds the missing entries as the default.
    const size_t kept = std::min(block.size(), static_cast<size_t>(std::max<int32_t>(count, 0)));
    // Cutting first drops bytes beyond the old count: with count 2 and 4 bytes, growing to 3 makes
    // the third entry the fill value.
    block.resize(std::min(kept, static_cast<size_t>(n)));
    block.resize(static_cast<size_t>(n), static_cast<char>(fill));
    count = n;
}

void TrimRankArray(std::string& block, int32_t& count, uint8_t fallback, int32_t limit)
{
    int32_t last = 0;
    const auto held = static_cast<int32_t>(std::min(block.size(), static_cast<size_t>(INT32_MAX)));
    for (int32_t id = std::min(std::max<int32_t>(count, 0), held); id >= 1; --id)
        if (GetRankEntry(block, count, id, fallback) != fallback) {
            last = id;
            break;
        }
    // A negative limit means no cap, as when the table pointer is null; a limit of 0 empties the
    // array.
    if (limit >= 0)
        last = std::min(last, limit);
    ResizeRankArray(block, count, last, fallback);
}

void ClampCountToBlock(int32_t& count, size_t entries)
{
    if (count < 0)
        count = 0;
    else if (static_cast<size_t>(count) > entries)
        count = static_cast<int32_t>(entries);
}

int32_t DbConditionLimit()
{
    return DbStatus ? DbStatus->GetCount() : -1;
}

int32_t DbAttributeLimit()
{
    return DbAttrib ? DbAttrib->GetCount() : -1;
}
