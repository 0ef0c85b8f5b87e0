/*
 * Edits a tile replacement made of one layer and two tile indexes. A tag, 0 for the old tile and 1
 * for the new, selects the group, frame, button and value, so both tiles share one painting method
 * and one picker method. ReadLine and Params keep the same order: layer, old tile, new tile.
 */
#include "EvCmd11750.h"

#include "EvCmdCodes.h"
#include "EvCmdSelection.h"
#include "MapGraphics.h"
#include "PaintBoxes.h"
#include "PickerProtocol.h"
#include "SelPictures.h"
#include "TD_Event.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

TChipReplacement LastChipReplacement;

TFormEvCmd11750::TFormEvCmd11750(QWidget* Owner)
    : TFormEvCmdValues<TChipReplacement>(Owner, EvCmd::ReplaceChip, tr("Replace Tile"), LastChipReplacement)
{
    Content->addWidget(NewRadioRow(tr("Layer"), {tr("Lower layer"), tr("Upper layer")}, LayerButtons, this));
    StoreOnChoose(LayerButtons, FValues.Layer, true);
    auto* tiles = new QHBoxLayout;
    const QString titles[] = {tr("Tile to replace"), tr("New tile")};
    for (int tag = 0; tag < 2; ++tag) {
        auto* group = new QGroupBox(titles[tag], this);
        auto* row = new QHBoxLayout(group);
        auto* frame = NewPreviewFrame(32, 32, group);
        auto* button = new QPushButton(tr("Choose..."), group);
        row->addWidget(frame);
        row->addWidget(button);
        tiles->addWidget(group);
        TileGroups[size_t(tag)] = group;
        ScrollFrames[size_t(tag)] = frame;
        (tag == 0 ? Button1 : Button2) = button;
        // The handlers copy tag, because the loop variable is gone when they run.
        frame->OnPaint = [this, tag](QObject*, QPainter& Canvas, const QRect&) {
            ScrollFramePaint(tag, Canvas);
        };
        frame->OnDblClick = [this, tag](QObject*) { PickTile(tag); };
        connect(button, &QPushButton::clicked, this, [this, tag] { PickTile(tag); });
    }
    Content->addLayout(tiles);
}

void TFormEvCmd11750::ReadLine(const TTavEventScriptLine& Line)
{
    FValues.Layer = Line.GetParam(0);
    FValues.Tiles = {Line.GetParam(1), Line.GetParam(2)};
}

void TFormEvCmd11750::UpdateControls()
{
    TUpdating updating(*this);
    LayerButtons.SetChecked(FValues.Layer);
    for (TScrollFrame* frame : ScrollFrames)
        frame->viewport()->update();
}

void TFormEvCmd11750::ScrollFramePaint(int Tag, QPainter& Canvas)
{
    FBoard.SetSize(32, 32);
    // The cast gives null when there is no map or it is of another type. In that case, or with no
    // chipset, a tile outside 0 to 143 or an unknown layer, the board is drawn without a tile.
    auto* map = dynamic_cast<TTavPicturedMap*>(Map);
    const int32_t tile = FValues.Tiles[size_t(Tag)];
    if (map && map->ChipSetGraphic.ChipSet() && tile >= 0 && tile < 144 &&
        (FValues.Layer == 0 || FValues.Layer == 1)) {
        map->ChipSetGraphic.SetTransparentMode(false);
        // Lower-layer tiles are numbered from 5000 and upper-layer tiles from 10000, so tile 7 is
        // drawn as 5007 or 10007.
        map->ChipSetGraphic.DrawTile(FBoard, 0, 0, 32, false, (FValues.Layer == 0 ? 5000 : 10000) + tile, 0);
    }
    FBoard.Draw(&Canvas, 0, 0);
}

void TFormEvCmd11750::PickTile(int Tag)
{
    const bool ok = RunPicker(
        FormSelReplChip, this,
        [this, Tag](TFormSelReplChip& Form) {
            Form.setWindowTitle(TileGroups[size_t(Tag)]->title());
            Form.Map = dynamic_cast<TTavPicturedMap*>(Map);
            Form.Layer = FValues.Layer;
            Form.ChipIndex = FValues.Tiles[size_t(Tag)];
        },
        [this, Tag](TFormSelReplChip& Form) {
            // The one layer serves both tiles. If the picker changes it, the other tile keeps its
            // index but is shown from the new layer, which is why both frames are repainted
            // afterwards.
            FValues.Layer = Form.Layer;
            FValues.Tiles[size_t(Tag)] = Form.ChipIndex;
        });
    if (ok)
        UpdateControls();
}

std::vector<int32_t> TFormEvCmd11750::Params() const
{
    return {FValues.Layer, FValues.Tiles[0], FValues.Tiles[1]};
}
