// Per-condition, per-attribute and per-hero arrays of one byte per id, stored as a count
// field and a block of that many bytes. Ids beyond the array read as the array's default.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The entry of id (1 to count), or fallback outside the array.
uint8_t GetRankEntry(const std::string& block, int32_t count, int32_t id, uint8_t fallback);
// Sets the entry of id; ignored outside the array.
void SetRankEntry(std::string& block, int32_t count, int32_t id, uint8_t value);
// Resizes to n entries (n < 0 counts as 0); existing entries are kept, new ones are fill.
void ResizeRankArray(std::string& block, int32_t& count, int32_t n, uint8_t fill);
// Cuts the array after its last entry that differs from fallback, then to at most limit
// entries (limit < 0: no limit).
void TrimRankArray(std::string& block, int32_t& count, uint8_t fallback, int32_t limit);

// After a load: a count that the stored block does not back (damaged data) is cut to the
// block's entries, so that no later save or lookup reaches past it; negative counts become 0.
void ClampCountToBlock(int32_t& count, size_t entries);

// The numbers of conditions and attributes in the database that bound the arrays on save;
// -1 while no database exists.
int32_t DbConditionLimit();
int32_t DbAttributeLimit();
