/*
 * Keeps three parallel vectors in step, so one index reaches a picture's name, sheet and use mark.
 * A collecting pass clears the marks, acquires each name in use and then trims. Trimming moves
 * later entries down, so an index from Acquire may name another picture afterwards.
 */
#include "GR_CharSet.h"

#include "CodePage.h"
#include "ProjMaterials.h"

namespace {

// Trimming only starts once the cache holds this many pictures.
constexpr int TrimThreshold = 20;

} // namespace

int TTavCharSetGraphic::Acquire(const std::string& name)
{
    const int known = IndexOf(name);
    if (known >= 0) {
        used_[size_t(known)] = true;
        return known;
    }
    auto sheet = std::make_unique<TVesperSheet>();
    sheet->SetSize(CharSetPictureWidth, CharSetPictureHeight);
    sheet->LoadFromFile(FindMaterialFile(name, "CharSet", ImageExtensions), false);
    names_.push_back(name);
    sheets_.push_back(std::move(sheet));
    used_.push_back(true);
    return int(names_.size()) - 1;
}

int TTavCharSetGraphic::IndexOf(const std::string& name) const
{
    for (size_t i = 0; i < names_.size(); ++i)
        if (SameTextIgnoreCase(names_[i], name))
            return int(i);
    return -1;
}

void TTavCharSetGraphic::ClearUseMarks()
{
    used_.assign(used_.size(), false);
}

void TTavCharSetGraphic::TrimCache()
{
    size_t i = 0;
    // The last entry is never examined, so it stays even when unused. With 21 entries, all unused,
    // two are released and the walk stops at 19.
    while (i + 1 < names_.size()) {
        if (used_[i]) {
            ++i;
            continue;
        }
        if (names_.size() < size_t(TrimThreshold))
            break;
        names_.erase(names_.begin() + ptrdiff_t(i));
        sheets_.erase(sheets_.begin() + ptrdiff_t(i));
        used_.erase(used_.begin() + ptrdiff_t(i));
    }
}

void TTavCharSetGraphic::Clear()
{
    sheets_.clear();
    names_.clear();
    used_.clear();
}
