// The picture pickers: walking graphics, faces, event graphics (characters or tiles), the
// whole-picture pickers of the other picture folders, the system graphic, movies and the tile
// picker of the map's tile set. Each follows the picker protocol (PickerProtocol.h).
#pragma once

#include "GR_ChipSet.h"
#include "PickerProtocol.h"
#include "VesperBoard.h"
#include "VesperSheet.h"

#include <QTimer>

class QRadioButton;
class TOpaquePaintBox;
class TScrollFrame;
class TTavPicturedMap;
class TWheelMaster;

// A material picker whose choice is one file name: the list opens on FileName's row, and a
// click on a row takes its name.
class TFormSelFileName : public TFormSelMaterial {
    Q_OBJECT
public:
    using TFormSelMaterial::TFormSelMaterial;

    std::string FileName;

protected:
    void FormShow() override;
    void ListBox1Click() override;
};

// A material picker with one preview picture sheet drawn through a drawing board into a
// scroll frame without scroll bars.
class TFormSelPictureBase : public TFormSelFileName {
    Q_OBJECT
public:
    // SheetWidth 0: the sheet takes the loaded picture's size.
    TFormSelPictureBase(QWidget* Owner, const char* Folder, int SheetWidth, int SheetHeight, bool Transparent,
                        int FrameWidth, int FrameHeight);

    TScrollFrame* Preview;
    TVesperSheet Sheet;
    TVesperBoard Board;

protected:
    void ListBox1Click() override;
    // Draws the board from the sheet.
    virtual void DrawPreview() = 0;
    // A press in the preview (after it took the focus); true when the chosen cell changed.
    virtual bool PreviewPress(QPoint Pos) { return false; }
    void RedrawPreview();
    // Loads FileName's file of the folder into the sheet (cleared first; black when it fails).
    void LoadSheet();
    void FillBoardWithColourZero();
    void DrawFrameOnBoard(const QRect& R);
};

class TFormSelChar : public TFormSelPictureBase {
    Q_OBJECT
public:
    explicit TFormSelChar(QWidget* Owner = nullptr);
    int Index = 0; // 0..7

protected:
    void DrawPreview() override;
    bool PreviewPress(QPoint Pos) override;
};

class TFormSelFace : public TFormSelPictureBase {
    Q_OBJECT
public:
    explicit TFormSelFace(QWidget* Owner = nullptr);
    int Index = 0; // 0..15

protected:
    void DrawPreview() override;
    bool PreviewPress(QPoint Pos) override;
};

// The pickers of a whole picture of one of the picture folders. They differ only in their
// folder, their name and title, the sheet's size and the preview: the picture shown 1:1, at
// half size, or fitted into the frame keeping its ratio.
enum class TWholePicture { Panorama, Backdrop, Battle, ChipSet, Title, GameOver, Picture, System };

class TFormSelWholePicture : public TFormSelPictureBase {
    Q_OBJECT
public:
    TFormSelWholePicture(QWidget* Owner, TWholePicture Kind);

protected:
    void DrawPreview() override;

private:
    int FScale;
};

// The picker of one kind, as the callers run it.
template <TWholePicture Kind> class TFormSelWholePictureOf : public TFormSelWholePicture {
public:
    explicit TFormSelWholePictureOf(QWidget* Owner = nullptr) : TFormSelWholePicture(Owner, Kind) {}
};

using TFormSelPanorama = TFormSelWholePictureOf<TWholePicture::Panorama>;
using TFormSelBackdrop = TFormSelWholePictureOf<TWholePicture::Backdrop>;
using TFormSelBattle = TFormSelWholePictureOf<TWholePicture::Battle>;
using TFormSelChipSet = TFormSelWholePictureOf<TWholePicture::ChipSet>;
using TFormSelTitle = TFormSelWholePictureOf<TWholePicture::Title>;
using TFormSelGameOver = TFormSelWholePictureOf<TWholePicture::GameOver>;
using TFormSelPicture = TFormSelWholePictureOf<TWholePicture::Picture>;

class TFormSelSystem : public TFormSelWholePicture {
    Q_OBJECT
public:
    explicit TFormSelSystem(QWidget* Owner = nullptr);
    int WallpaperMode = 0; // 0 stretched, 1 tiled
    int FontIndex = 0;     // 0 or 1
    QRadioButton* RadioWallpaper[2];
    QRadioButton* RadioFont[2];

protected:
    void FormShow() override;
};

class TFormSelMovie : public TFormSelFileName {
    Q_OBJECT
public:
    explicit TFormSelMovie(QWidget* Owner = nullptr);
};

// The event graphic: a character of a character sheet, or a tile of one of the three pages of
// 48 upper-layer tiles of the map's tile set.
class TFormSelEvChar : public TFormSelPictureBase {
    Q_OBJECT
public:
    static constexpr int TilePageRows = 3;
    explicit TFormSelEvChar(QWidget* Owner = nullptr);

    int CharIndex = 0;                            // 0..7
    uint8_t Direction = 2;                        // 0 up, 1 right, 2 down, 3 left
    int Pattern = 1;                              // 0 left, 1 middle, 2 right animation step
    int TileIndex = 0;                            // 0..143
    TTavChipSetGraphic* ChipSetGraphic = nullptr; // may be none

    QWidget* CharPanel;
    QWidget* TilePanel;
    TScrollFrame* TilePreview;
    TVesperBoard TileBoard;
    QRadioButton* RadioDirection[4];
    QRadioButton* RadioPattern[3];

protected:
    void FormShow() override;
    void ListBox1Click() override;
    void DrawPreview() override;
    bool PreviewPress(QPoint Pos) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    int Page() const;
    void DrawTilePreview();
};

// A tile of the map's tile set, lower (ids from 5000) or upper layer (ids from 10000).
class TFormSelReplChip : public TFormTavBase {
    Q_OBJECT
public:
    explicit TFormSelReplChip(QWidget* Owner = nullptr);
    ~TFormSelReplChip() override;

    TTavPicturedMap* Map = nullptr; // input
    int Layer = 0;                  // input: 0 lower, 1 upper
    int ChipIndex = 0;              // 0..143

    TScrollFrame* Frame;
    TOpaquePaintBox* PaintBox;
    TVesperBoard Board;
    TWheelMaster* WheelMaster;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void FormShow();
    void DrawTileAt(int Index);
    void DrawChipFrame();
    void PaintBoxMouseDown(Qt::MouseButton Button, QPoint Pos);
    TTavChipSetGraphic* Graphic() const;
};

extern TFormSelChar* FormSelChar;
extern TFormSelFace* FormSelFace;
extern TFormSelEvChar* FormSelEvChar;
extern TFormSelPanorama* FormSelPanorama;
extern TFormSelBackdrop* FormSelBackdrop;
extern TFormSelBattle* FormSelBattle;
extern TFormSelChipSet* FormSelChipSet;
extern TFormSelTitle* FormSelTitle;
extern TFormSelGameOver* FormSelGameOver;
extern TFormSelSystem* FormSelSystem;
extern TFormSelPicture* FormSelPicture;
extern TFormSelMovie* FormSelMovie;
extern TFormSelReplChip* FormSelReplChip;
