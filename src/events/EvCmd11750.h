// Replace a tile of the map's tile set: the layer (0 lower, 1 upper), the tile to replace and
// the new tile (0 to 143 within the layer's tiles). Three parameters in that order. Both tiles
// are shown drawn by the map's tile-set picture.
#pragma once

#include "EvCmdLineForm.h"
#include "VesperBoard.h"

#include <array>

class QGroupBox;
class TScrollFrame;

struct TChipReplacement {
    int32_t Layer = 0;
    std::array<int32_t, 2> Tiles{0, 0}; // the tile to replace, the new tile
};
extern TChipReplacement LastChipReplacement;

class TFormEvCmd11750 : public TFormEvCmdValues<TChipReplacement> {
    Q_OBJECT
public:
    explicit TFormEvCmd11750(QWidget* Owner);

    TEvCmdRadioGroup LayerButtons;
    std::array<QGroupBox*, 2> TileGroups;
    std::array<TScrollFrame*, 2> ScrollFrames; // tags 0 the tile to replace, 1 the new tile
    QPushButton* Button1;
    QPushButton* Button2;

    void UpdateControls() override;
    // The tile picker for one of the tiles; its layer applies to both.
    void PickTile(int Tag);

protected:
    void ReadLine(const TTavEventScriptLine& Line) override;
    std::vector<int32_t> Params() const override;

private:
    void ScrollFramePaint(int Tag, QPainter& Canvas);
    TVesperBoard FBoard;
};
