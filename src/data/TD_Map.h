// Map layers and map files.
//
// A map is two layers of tile ids (lower and upper), a tile set, a loop (scroll) type,
// panorama settings and its events. Each map is stored as "Map%.4d.tmu" (the map id) in the
// project folder: the signature "TavMapUnit" as a length-prefixed string, then the map's
// record stream. Maps that were edited while the project is open are parked under the same
// name in the private temporary folder's "HOLMIRTMP" sub-folder until the map tree is saved.
//
// The map record holds no pictures. The tile-set picture and the character pictures of the
// map shown in the editor live in TTavPicturedMap (graphics library, MapGraphics.h), which
// fills in the picture hooks (ClearChipSetGraphic, ReloadChipSetGraphic, LoadCharSetGraphics,
// BindChipSetGraphic). On a plain map they do nothing, which is what scratch maps (copying,
// committing parked maps) want.
#pragma once

#include "Catalog.h"
#include "TD_Event.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One grid of tile ids, row by row from the top-left cell.
class TTavMapLayer {
public:
    explicit TTavMapLayer(uint16_t fillValue = 0) : FillValue(fillValue) {}

    // 20 x 15 cells of the fill value.
    void Clear();
    void Fill();
    // The cell, after wrapping on the axes whose flag is set; -1 when still outside.
    int32_t GetCell(int32_t column, int32_t row) const;
    // Does nothing outside the grid (no wrapping).
    void SetCell(int32_t column, int32_t row, int32_t value);
    // A new grid of the fill value; the old cells inside both grids keep their place.
    // Negative sizes count as 0.
    void SetSize(int32_t width, int32_t height);
    void SetWidth(int32_t width) { SetSize(width, Height); }
    void SetHeight(int32_t height) { SetSize(Width, height); }
    void Assign(const TTavMapLayer& source);

    int32_t Width = 0;
    int32_t Height = 0;
    uint8_t WrapX = 0;
    uint8_t WrapY = 0;
    std::vector<uint16_t> Cells;
    uint16_t FillValue;
};

// A map file: load, save and delete by id in the project folder or the temporary folder.
class TTavBaseMapUnit : public TCatalogItem {
public:
    explicit TTavBaseMapUnit(int32_t id) : TCatalogItem(id) {}

    // Clear, then, when the file exists, the signature and the record. Errors are swallowed:
    // the map keeps what was read before them.
    virtual void LoadFromFile(const std::string& fileName);
    // Writes the signature and the record through a temporary file renamed over the old
    // one, then clears Modified. Failures raise the stream's errors; the old file stays.
    virtual void SaveToFile(const std::string& fileName);
    // Like LoadFromFile, but a missing, unreadable or damaged file raises the stream's error.
    void LoadFromFileChecked(const std::string& fileName);

    void LoadFromProject(int32_t id);
    void SaveToProject(int32_t id);
    void DeleteFromProject(int32_t id);
    void LoadFromTemp(int32_t id);
    void SaveToTemp(int32_t id);
    void DeleteFromTemp(int32_t id);
    // LoadFromFileChecked on the parked file of that id.
    void LoadFromTempChecked(int32_t id);

    // "Map%.4d.tmu".
    static std::string MapFileName(int32_t id);
    // The file of that id in ProjectFolder (an existing file differing in letter case counts).
    static std::string ProjectMapPath(int32_t id);
    // The parked file of that id: the temporary folder + "HOLMIRTMP/" + the file name.
    static std::string TempMapPath(int32_t id);
    // The parking folder, with a trailing "/": a private folder of the user (not a link, mode
    // 0700), made anew when missing or when something else stands in its place.
    static std::string TempMapFolder();

    uint8_t Modified = 0;

protected:
    // Opens the file and reads the signature and the record; raises on every failure.
    virtual void ReadMapFile(const std::string& fileName);
};

class TTavMap : public TTavBaseMapUnit {
public:
    static constexpr int32_t MaxSize = 500;
    static constexpr uint16_t UpperFillValue = 10000;

    explicit TTavMap(int32_t id = 0);

    const TCatalogFieldTable& Fields() const override;
    void DescribeField(int32_t id, TCatalogVarData& data, bool reading) override;
    void Clear() override;
    // Reads the record; afterwards both layers have the map's size and follow the scroll
    // type's wrap flags, also when the record was damaged. A width or height outside 0 to
    // 500 raises EReadError and falls back to 20 x 15.
    void LoadFromReader(TBerReader& reader) override;

    // With the hourglass: the file, the wrap flags, the tile-set picture and the character
    // pictures.
    void LoadFromFile(const std::string& fileName) override;
    // Counts the save, then writes; the file holds the new count.
    void SaveToFile(const std::string& fileName) override;

    void SetWidth(int32_t width);
    void SetHeight(int32_t height);
    void SetSize(int32_t width, int32_t height);
    void SetScrollType(uint8_t type);
    bool LoopsVertically() const { return ScrollType == 1 || ScrollType == 3; }
    bool LoopsHorizontally() const { return ScrollType == 2 || ScrollType == 3; }
    // Moves the content by (dx, dy) with wrap-around, whatever the scroll type; event
    // positions move the same way. A map of width or height 0 is left as it is.
    void Shift(int32_t dx, int32_t dy);
    // No id, no size, no events, chipset 0, not modified.
    void Close();

    // Picture hooks (see the top of the file).
    virtual void ClearChipSetGraphic() {}
    virtual void ReloadChipSetGraphic() {}
    virtual void LoadCharSetGraphics() {}
    // The non-empty character picture names of every page of every event, in event order.
    void ForEachCharSetName(const std::function<void(const std::string& name)>& visit) const;

    int32_t ChipSetId;
    int32_t Width;
    int32_t Height;
    uint8_t ScrollType;
    uint8_t UsePanorama;
    std::string PanoramaName;
    uint8_t PanoramaLoopX;
    uint8_t PanoramaLoopY;
    uint8_t PanoramaAutoScrollX;
    int32_t PanoramaSpeedX;
    uint8_t PanoramaAutoScrollY;
    int32_t PanoramaSpeedY;
    TTavMapLayer LowerLayer;
    TTavMapLayer UpperLayer;
    TTavEvent Events;
    int32_t SaveCount;

protected:
    // Binds the tile-set picture to the chipset of ChipSetId after a load.
    virtual void BindChipSetGraphic() {}

private:
    void PrepareLayerForReading(TTavMapLayer& layer);
    // Both layers to the map's size (20 x 15 when the size read is impossible) and the wrap
    // flags to the scroll type; false when the size was impossible.
    bool FitLayersAfterReading();
    void DescribeLayer(TTavMapLayer& layer, TCatalogVarData& data);
};
