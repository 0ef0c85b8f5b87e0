/*
 * Keeps a map's tile grids, size, loop type and events in step while they are edited, loaded and
 * saved. A load clears the map, checks the file's signature and hands the rest to the virtual
 * record reader; for a full map, that reader sizes each layer just before its cells arrive and
 * fits both layers again at the end, even after an error. A save builds the whole file in memory
 * and then replaces the old one. Map size and loop type are each held in the map and in both
 * layers, so they should be changed through SetSize and SetScrollType.
 */
#include "TD_Map.h"

#include "Hourglass.h"
#include "Paths.h"
#include "ProjSettings.h"
#include "Utilities.h"

#include <algorithm>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

static const char MapUnitSignature[] = "TavMapUnit";

// ---- TTavMapLayer

void TTavMapLayer::Clear()
{
    // SetSize keeps old cells and returns early when the size is already 20 x 15, so Fill is
    // needed to wipe them. The wrap flags are not touched.
    SetSize(20, 15);
    Fill();
}

void TTavMapLayer::Fill()
{
    std::fill(Cells.begin(), Cells.end(), FillValue);
}

// Brings a coordinate into 0..size-1 as repeated adding or subtracting of size would.
static int32_t WrapCoordinate(int32_t value, int32_t size)
{
    // The remainder takes the sign of value, so negative results are moved up by one size. With
    // size 20, -1 gives 19, -21 gives 19 and 41 gives 1. The size must be above 0.
    const int32_t r = value % size;
    return r < 0 ? r + size : r;
}

int32_t TTavMapLayer::GetCell(int32_t column, int32_t row) const
{
    // The test for a positive width keeps the remainder from dividing by zero on an empty layer.
    if (WrapX && Width > 0 && (column < 0 || column >= Width))
        column = WrapCoordinate(column, Width);
    if (WrapY && Height > 0 && (row < 0 || row >= Height))
        row = WrapCoordinate(row, Height);
    // Cells are unsigned 16-bit values, so -1 can't be mistaken for a tile id.
    if (column < 0 || column >= Width || row < 0 || row >= Height)
        return -1;
    return Cells[static_cast<size_t>(row) * static_cast<size_t>(Width) + static_cast<size_t>(column)];
}

void TTavMapLayer::SetCell(int32_t column, int32_t row, int32_t value)
{
    // Only the low 16 bits of value are kept, so a -1 taken from GetCell would be stored as 65535.
    if (column < 0 || column >= Width || row < 0 || row >= Height)
        return;
    Cells[static_cast<size_t>(row) * static_cast<size_t>(Width) + static_cast<size_t>(column)] =
        static_cast<uint16_t>(value);
}

void TTavMapLayer::SetSize(int32_t width, int32_t height)
{
    width = std::max<int32_t>(width, 0);
    height = std::max<int32_t>(height, 0);
    // The cell count is compared too, since the public Width and Height could match while Cells
    // does not.
    if (width == Width && height == Height && Cells.size() == static_cast<size_t>(width) * height)
        return;
    std::vector<uint16_t> cells(static_cast<size_t>(width) * static_cast<size_t>(height), FillValue);
    const int32_t keepWidth = std::min(width, Width);
    const int32_t keepHeight = std::min(height, Height);
    // Rows are copied one by one because their starts move with the width. Going from 3 x 2 to 2 x
    // 3, row 1 moves from cell 3 to cell 2, the third column is dropped and the new third row
    // keeps the fill value.
    for (int32_t row = 0; row < keepHeight; ++row)
        std::copy_n(Cells.begin() + static_cast<std::ptrdiff_t>(row) * Width, keepWidth,
                    cells.begin() + static_cast<std::ptrdiff_t>(row) * width);
    Cells = std::move(cells);
    Width = width;
    Height = height;
}

// Copies the wrap flags and the fill value as well as the cells, so later growth fills as in the
// source.
void TTavMapLayer::Assign(const TTavMapLayer& source)
{
    Width = source.Width;
    Height = source.Height;
    WrapX = source.WrapX;
    WrapY = source.WrapY;
    Cells = source.Cells;
    FillValue = source.FillValue;
}

// ---- TTavBaseMapUnit

std::string TTavBaseMapUnit::MapFileName(int32_t id)
{
    // Four digits is a minimum: id 7 gives Map0007.tmu and 12345 gives Map12345.tmu. The longest
    // 32-bit id still fits the buffer.
    char name[32];
    std::snprintf(name, sizeof name, "Map%.4d.tmu", static_cast<int>(id));
    return name;
}

std::string TTavBaseMapUnit::ProjectMapPath(int32_t id)
{
    return ResolveFileNoCase(ProjectFolder, MapFileName(id));
}

std::string TTavBaseMapUnit::TempMapFolder()
{
    return GetPrivateSubFolder(GetTempDir(), "HOLMIRTMP");
}

std::string TTavBaseMapUnit::TempMapPath(int32_t id)
{
    // Plain joining works because TempMapFolder ends with a slash.
    return TempMapFolder() + MapFileName(id);
}

void TTavBaseMapUnit::ReadMapFile(const std::string& fileName)
{
    const std::string bytes = ReadWholeFile(fileName);
    TBerReader reader(bytes);
    std::string signature;
    reader.ReadBERString(signature);
    if (signature != MapUnitSignature)
        throw EReadError("A reading error from the stream");
    // The call is virtual, so a TTavMap also fits its layers here.
    LoadFromReader(reader);
}

void TTavBaseMapUnit::LoadFromFile(const std::string& fileName)
{
    // Clearing first means that a missing file leaves an empty default map, not the previous one.
    Clear();
    if (!FileExists(fileName))
        return;
    try {
        ReadMapFile(fileName);
    } catch (const std::exception&) {
        // A damaged map opens with what could be read.
    }
}

void TTavBaseMapUnit::LoadFromFileChecked(const std::string& fileName)
{
    Clear();
    ReadMapFile(fileName);
}

void TTavBaseMapUnit::SaveToFile(const std::string& fileName)
{
    // Built in memory first: the file gets one large write rather than one per field.
    TBerWriter bytes;
    bytes.WriteBERString(MapUnitSignature);
    SaveToWriter(bytes);
    WriteFileAtomically(fileName, bytes.Take());
    // Reached only when the write succeeded, so a failed save leaves the map marked as it was.
    Modified = 0;
}

void TTavBaseMapUnit::LoadFromProject(int32_t id)
{
    LoadFromFile(ProjectMapPath(id));
    // The id comes from the caller, since the map's field table holds none.
    SetId(id);
}

void TTavBaseMapUnit::SaveToProject(int32_t id)
{
    SaveToFile(ProjectMapPath(id));
    SetId(id);
}

// The result of unlink is ignored, so a file that is already gone is no error. The map in memory
// keeps its content and takes the id.
void TTavBaseMapUnit::DeleteFromProject(int32_t id)
{
    ::unlink(ProjectMapPath(id).c_str());
    SetId(id);
}

void TTavBaseMapUnit::LoadFromTemp(int32_t id)
{
    LoadFromFile(TempMapPath(id));
    SetId(id);
}

void TTavBaseMapUnit::LoadFromTempChecked(int32_t id)
{
    // When this raises, SetId is not reached.
    LoadFromFileChecked(TempMapPath(id));
    SetId(id);
}

void TTavBaseMapUnit::SaveToTemp(int32_t id)
{
    SaveToFile(TempMapPath(id));
    SetId(id);
}

void TTavBaseMapUnit::DeleteFromTemp(int32_t id)
{
    DeleteFileInFolder(TempMapFolder(), MapFileName(id));
    SetId(id);
}

// ---- TTavMap

TTavMap::TTavMap(int32_t id) : TTavBaseMapUnit(id), LowerLayer(0), UpperLayer(UpperFillValue)
{
    // The layers already carry their fill values, so this gives a 20 x 15 map with 0 below and
    // 10000 above.
    Clear();
}

void TTavMap::DescribeLayer(TTavMapLayer& layer, TCatalogVarData& data)
{
    // An empty vector may give a null pointer, so an empty layer is described by this dummy's
    // address with size 0. Otherwise the size is in bytes: 20 x 15 cells make 600.
    static uint16_t none = 0;
    uint16_t* cells = layer.Cells.empty() ? &none : layer.Cells.data();
    data.SetField(vkBuffer, cells, static_cast<int32_t>(layer.Cells.size() * sizeof(uint16_t)));
}

const TCatalogFieldTable& TTavMap::Fields() const
{
    static const TCatalogFieldTable table{
        FieldInt<1, &TTavMap::ChipSetId, 1>,
        FieldInt<2, &TTavMap::Width, 20>,
        FieldInt<3, &TTavMap::Height, 15>,
        FieldBuffer<11, &TTavMap::ScrollType>,
        FieldByte<31, &TTavMap::UsePanorama, 0>,
        FieldString<32, &TTavMap::PanoramaName, true>,
        FieldByte<33, &TTavMap::PanoramaLoopX, 0>,
        FieldByte<34, &TTavMap::PanoramaLoopY, 0>,
        FieldByte<35, &TTavMap::PanoramaAutoScrollX, 0>,
        FieldInt<36, &TTavMap::PanoramaSpeedX, 0>,
        FieldByte<37, &TTavMap::PanoramaAutoScrollY, 0>,
        FieldInt<38, &TTavMap::PanoramaSpeedY, 0>,
        {71,
         [](TCatalogBaseItem& item, TCatalogVarData& d) {
             auto& map = static_cast<TTavMap&>(item);
             map.DescribeLayer(map.LowerLayer, d);
         }},
        {72,
         [](TCatalogBaseItem& item, TCatalogVarData& d) {
             auto& map = static_cast<TTavMap&>(item);
             map.DescribeLayer(map.UpperLayer, d);
         }},
        FieldList<81, &TTavMap::Events>,
        FieldInt<91, &TTavMap::SaveCount, 0>,
    };
    return table;
}

static bool IsValidMapSize(int32_t width, int32_t height)
{
    return width >= 0 && width <= TTavMap::MaxSize && height >= 0 && height <= TTavMap::MaxSize;
}

void TTavMap::PrepareLayerForReading(TTavMapLayer& layer)
{
    // The size fields come before the layers; a size no map can have marks a damaged file.
    if (!IsValidMapSize(Width, Height))
        throw EReadError();
    layer.SetSize(Width, Height);
}

void TTavMap::DescribeField(int32_t id, TCatalogVarData& data, bool reading)
{
    // The layer must get its size before the base call, which hands out the address and byte size
    // of its cells; resizing later could move them. Saving skips this step and describes the cells
    // as they are.
    if (reading && id == 71)
        PrepareLayerForReading(LowerLayer);
    else if (reading && id == 72)
        PrepareLayerForReading(UpperLayer);
    TTavBaseMapUnit::DescribeField(id, data, reading);
}

void TTavMap::Clear()
{
    ChipSetId = 1;
    Width = 20;
    Height = 15;
    ScrollType = 0;
    UsePanorama = 0;
    PanoramaName.clear();
    PanoramaLoopX = 0;
    PanoramaLoopY = 0;
    PanoramaAutoScrollX = 0;
    PanoramaSpeedX = 0;
    PanoramaAutoScrollY = 0;
    PanoramaSpeedY = 0;
    LowerLayer.Clear();
    UpperLayer.Clear();
    Events.Clear();
    SaveCount = 0;
    Modified = 0;
}

bool TTavMap::FitLayersAfterReading()
{
    const bool valid = IsValidMapSize(Width, Height);
    // One bad side resets both: 600 x 10 becomes 20 x 15. The result is kept in valid beforehand,
    // since the size is overwritten here.
    if (!valid) {
        Width = 20;
        Height = 15;
    }
    // A record without one of the layers still gets both at the map's size.
    SetSize(Width, Height);
    // The record stores only the scroll type, so the layers' wrap flags are derived from it again.
    SetScrollType(ScrollType);
    return valid;
}

void TTavMap::LoadFromReader(TBerReader& reader)
{
    try {
        TTavBaseMapUnit::LoadFromReader(reader);
    } catch (...) {
        // LoadFromFile swallows the error passed on below, so the half-read map has to be made
        // consistent before it leaves here.
        FitLayersAfterReading();
        throw;
    }
    // Catches a bad size in a record without layer fields, where PrepareLayerForReading never ran.
    if (!FitLayersAfterReading())
        throw EReadError();
}

void TTavMap::LoadFromFile(const std::string& fileName)
{
    THourglass hourglass;
    TTavBaseMapUnit::LoadFromFile(fileName);
    // Needed when the file is missing or its signature is wrong: LoadFromReader has not run then,
    // and Clear leaves the old wrap flags on the layers.
    SetScrollType(ScrollType);
    BindChipSetGraphic();
    LoadCharSetGraphics();
}

void TTavMap::SaveToFile(const std::string& fileName)
{
    // A 32-bit counter: past its top it wraps round rather than overflow.
    SaveCount = static_cast<int32_t>(static_cast<uint32_t>(SaveCount) + 1);
    // If this raises, the higher count stays in memory.
    TTavBaseMapUnit::SaveToFile(fileName);
}

void TTavMap::SetWidth(int32_t width)
{
    SetSize(width, Height);
}

void TTavMap::SetHeight(int32_t height)
{
    SetSize(Width, height);
}

void TTavMap::SetSize(int32_t width, int32_t height)
{
    LowerLayer.SetSize(width, height);
    UpperLayer.SetSize(width, height);
    // Taken back from the layer so that a negative size ends as 0 here too. Events keep their
    // positions, even outside the new grid.
    Width = LowerLayer.Width;
    Height = LowerLayer.Height;
}

void TTavMap::SetScrollType(uint8_t type)
{
    // Type 1 wraps rows, 2 wraps columns, 3 wraps both, and other values wrap neither.
    ScrollType = type;
    const uint8_t wrapX = LoopsHorizontally() ? 1 : 0;
    const uint8_t wrapY = LoopsVertically() ? 1 : 0;
    LowerLayer.WrapX = UpperLayer.WrapX = wrapX;
    LowerLayer.WrapY = UpperLayer.WrapY = wrapY;
}

static void ShiftLayer(TTavMapLayer& layer, int32_t dx, int32_t dy)
{
    // Reads come from a copy, since writing in place would overwrite cells still to be moved. The
    // copy wraps on both axes, so a negative source position finds its cell: with width 5 and dx
    // 2, column 0 asks for -2 and gets column 3. The 64-bit subtraction can't overflow, and the
    // layer's own wrap flags stay as they were.
    TTavMapLayer old;
    old.Assign(layer);
    old.WrapX = 1;
    old.WrapY = 1;
    for (int32_t j = 0; j < layer.Height; ++j)
        for (int32_t i = 0; i < layer.Width; ++i)
            layer.SetCell(i, j,
                          old.GetCell(static_cast<int32_t>((static_cast<int64_t>(i) - dx) % layer.Width),
                                      static_cast<int32_t>((static_cast<int64_t>(j) - dy) % layer.Height)));
}

void TTavMap::Shift(int32_t dx, int32_t dy)
{
    // Both sides are divisors in the event positions below, so neither may be 0.
    if (Width <= 0 || Height <= 0)
        return;
    ShiftLayer(LowerLayer, dx, dy);
    ShiftLayer(UpperLayer, dx, dy);
    for (int i = 0; i < Events.GetCount(); ++i) {
        TTavEventItem* event = Events.GetItem(i);
        event->X = static_cast<int32_t>((static_cast<int64_t>(event->X) + dx + Width) % Width);
        event->Y = static_cast<int32_t>((static_cast<int64_t>(event->Y) + dy + Height) % Height);
    }
}

void TTavMap::Close()
{
    Modified = 0;
    SetId(0);
    // The panorama settings, scroll type and save count are kept. Both layers are left without
    // cells, so GetCell answers -1 everywhere.
    SetSize(0, 0);
    Events.Clear();
    ChipSetId = 0;
}

// A name used by several pages is passed once per page. The reference points into the page itself,
// so visit must not add or remove events or pages.
void TTavMap::ForEachCharSetName(const std::function<void(const std::string& name)>& visit) const
{
    for (int i = 0; i < Events.GetCount(); ++i) {
        const TTavEventPage& pages = Events.GetItem(i)->Pages;
        for (int k = 0; k < pages.GetCount(); ++k) {
            const std::string& name = pages.GetItem(k)->GraphicName;
            if (!name.empty())
                visit(name);
        }
    }
}
