// The chipsets page of the database window: two grids of the tile set's lower and upper tiles,
// drawn through the tile-set picture, on which the mouse paints each tile's terrain and passage
// flags; the water animation settings with their preview; and the dialog that gives every
// lower tile one terrain.
#pragma once

#include "ED_DataBasePage.h"
#include "GR_ChipSet.h"
#include "VesperBoard.h"
#include "VesperSheet.h"

#include <QTimer>

class QComboBox;
class QListWidget;
class QRadioButton;
class QTabWidget;
class QToolButton;
class TDashBox;
class TOpaquePaintBox;
class TScrollFrame;
class TTavChipSetItem;
class TWheelMaster;

extern TDataListPosition EDChipSetListPosition;
// The grid tab shown last (0 lower, 1 upper), for the run.
extern int LastChipSetPage;

// The glyphs drawn over the tiles: ten 8 x 16 digits in the top row, then ten 16 x 16 marks,
// five to a row.
enum TChipSetGlyph {
    cgPassable,
    cgImpassable,
    cgStar,
    cgSquare,
    cgCounter,
    cgDown,
    cgLeft,
    cgRight,
    cgUp,
    cgClosed,
};
TRect DigitGlyphRect(int Digit);
TRect MarkGlyphRect(int Glyph);
// Draws both glyph sheets (80 x 48 each): white shapes outlined in black, the highlighted
// ones yellow.
void MakeChipSetGlyphs(TVesperSheet& Normal, TVesperSheet& Highlighted);

// The next passage byte of a click with the left or right button: the left button cycles
// passable, impassable, star and (on auto-joining tiles) square, the right button the reverse.
// Bits above 0x3F are kept.
uint8_t NextPassability(uint8_t Flags, bool RightButton, bool AutoTile);
// The direction bit of the quadrant of a cell that the point (0 to 31 each way) lies in.
uint8_t QuadrantDirection(int U, int V);

class TFormEDChipSet : public TDataListPage {
    Q_OBJECT
public:
    static constexpr unsigned ClipboardNumber = 583;
    static constexpr int NameBytes = 20;
    static constexpr int CellSize = 32;
    static constexpr int Columns = 6;
    static constexpr int LowerRows = 27;
    static constexpr int UpperRows = 24;
    explicit TFormEDChipSet(QWidget* Owner);
    ~TFormEDChipSet() override;

    TOverEdit* OverEdit1;
    TDashBox* DashBox1;
    QTabWidget* PageControl1;
    TScrollFrame* ScrollFrame1;
    TOpaquePaintBox* PaintBox1;
    TScrollFrame* ScrollFrame2;
    TOpaquePaintBox* PaintBox2;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* SpeedButton3;
    QToolButton* SpeedButton4;
    QToolButton* SpeedButton5;
    QToolButton* SpeedButton6;
    QListWidget* ListBox1;
    QPushButton* Button1;
    QRadioButton* RadioButtonA1;
    QRadioButton* RadioButtonA2;
    QRadioButton* RadioButtonB1;
    QRadioButton* RadioButtonB2;
    TOpaquePaintBox* PaintBox3;
    TWheelMaster* WheelMaster1;
    QTimer Timer1;
    QTimer Timer2;

    TTavChipSetGraphic ChipSetGraphic;
    TVesperSheet NormalGlyphs;
    TVesperSheet HighlightGlyphs;
    TVesperBoard GridBoard;
    TVesperBoard WaterBoard;
    int HoverX = -1;
    int HoverY = -1;
    int SavedTerrainRow = -1;
    int WaterCount = 0;

    TTavChipSetItem* Entry() const;
    void UpdateControls() override;

    bool UpperTab() const;
    // The tile id of a cell of the active grid.
    int TileIdAt(int Column, int Row) const;
    void DrawAllTiles();
    void DrawTileOverlay(int Column, int Row);
    // The hover from a point of the screen, in the active grid's coordinates.
    void UpdateHover(const QPoint& GlobalPos);
    void DashBox1Click();
    void Button1Click();
    void DrawWaterPreview();

protected:
    void LoadEntry() override;
    // The hover and water timers run only while the page is shown.
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;

private:
    QWidget* AddGridTab(const QString& Caption, TScrollFrame*& Frame, TOpaquePaintBox*& Box, int Rows,
                        const QStringList& Modes, QToolButton** Buttons);
    void AddWaterGroup();
    void BindChipSetGraphic();
    void SpeedButtonClick();
    void PaintBoxMouseDown(TOpaquePaintBox* Box, Qt::MouseButton Button, QPoint Pos);
    void PaintBoxMouseMove(TOpaquePaintBox* Box, QPoint Pos);
    void DrawGlyph(TVesperSheet& Sheet, const TRect& Glyph, int X, int Y);
    void DrawTerrainNumber(int Number, int X, int Y, TVesperSheet& Sheet);
    void DrawPassageMark(uint8_t Flags, int X, int Y, TVesperSheet& Sheet);
    void DrawDirectionArrows(uint8_t Flags, int X, int Y, bool Hovered);
    void DrawCounterMark(uint8_t Flags, int X, int Y, TVesperSheet& Sheet);
    void InvalidateGrids();
    TScrollFrame* ActiveFrame() const;
    TOpaquePaintBox* ActiveBox() const;
    bool FPainting = false;
};

// Gives every lower tile one terrain.
class TFormEDChipSetGroundAll : public TFormTavBase {
    Q_OBJECT
public:
    explicit TFormEDChipSetGroundAll(QWidget* Owner = nullptr);

    // In and out.
    int TerrainId = 1;

    QComboBox* ComboBox1;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

protected:
    void showEvent(QShowEvent* Event) override;
};
