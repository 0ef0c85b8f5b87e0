// The character picture cache of a map: each character set picture that the map's events show
// is loaded once into a 288 x 256 sheet and found again by its material name (without regard
// to letter case). Re-collecting the pictures marks the used ones; trimming then releases the
// unused ones, but only while 20 or more pictures are cached.
#pragma once

#include "VesperSheet.h"

#include <memory>
#include <string>
#include <vector>

inline constexpr int CharSetPictureWidth = 288;
inline constexpr int CharSetPictureHeight = 256;

class TTavCharSetGraphic {
public:
    TTavCharSetGraphic() = default;
    TTavCharSetGraphic(const TTavCharSetGraphic&) = delete;
    TTavCharSetGraphic& operator=(const TTavCharSetGraphic&) = delete;
    ~TTavCharSetGraphic() { Clear(); }

    // The index of the name's picture, marked as used. A new name is appended and its picture
    // loaded from the "CharSet" material folder; a picture that cannot be loaded gives an
    // all-zero sheet that is cached all the same.
    int Acquire(const std::string& name);
    // The index of the name, -1 when it is not cached.
    int IndexOf(const std::string& name) const;
    TVesperSheet& GetSheet(int index) { return *sheets_.at(size_t(index)); }
    int Count() const { return int(names_.size()); }
    const std::string& Name(int index) const { return names_.at(size_t(index)); }
    bool IsUsed(int index) const { return used_.at(size_t(index)); }

    void ClearUseMarks();
    // Walks the entries but the last: a used one is kept; an unused one stops the walk while
    // fewer than 20 are cached, otherwise it is released.
    void TrimCache();
    // Frees every sheet and empties the cache.
    void Clear();

private:
    std::vector<std::string> names_;
    std::vector<std::unique_ptr<TVesperSheet>> sheets_;
    std::vector<bool> used_;
};
