// The battle animations page of the database window: an animation's frames edited one at a time
// in an area over a dimmed target monster, with the previous frame's cells outlined, a strip of
// the picture's 25 patterns to place from, the frame list, the timing list of sounds and
// flashes, the animation dialogs, and a preview that plays the animation once from a timer.
#pragma once

#include "ED_DataBasePage.h"
#include "GR_Animation.h"
#include "Hourglass.h"
#include "TD_Animation.h"
#include "VesperBoard.h"
#include "VesperSheet.h"

#include <QPoint>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QMenu;
class QToolButton;
class TDashBox;
class TEntryListView;
class TMobileHint;
class TScrollFrame;
class TSmartListBox;
class TWheelMaster;

extern TDataListPosition EDAnimationListPosition;

class TFormEDAnimation : public TDataListPage {
    Q_OBJECT
public:
    static constexpr unsigned ClipboardNumber = 582;
    static constexpr unsigned TimingClipboardFormat = 570;
    static constexpr unsigned FrameClipboardFormat = 572;
    static constexpr unsigned CellClipboardFormat = 573;
    static constexpr int NameBytes = 20;
    static constexpr int AreaWidth = 320;
    static constexpr int AreaHeight = 160;
    static constexpr int StripHeight = 96;
    // The lead-in and the tail of the preview, in frames of 33 ms.
    static constexpr int PreviewLeadIn = 10;
    static constexpr int PreviewTail = 10;
    static constexpr int PreviewFrameMilliseconds = 33;

    explicit TFormEDAnimation(QWidget* Owner);
    ~TFormEDAnimation() override;

    TOverEdit* OverEdit1;
    TDashBox* DashBox1;   // graphic
    QComboBox* ComboBox1; // target monster
    TDashBox* DashBox2;   // frame count
    TEntryListView* ListView1;
    QAction* Menu_TimingItemEdit;
    QAction* Menu_TimingItemCut;
    QAction* Menu_TimingItemCopy;
    QAction* Menu_TimingItemPaste;
    QAction* Menu_TimingItemDelete;
    QComboBox* ComboBox2;    // scope
    QComboBox* ComboBox3;    // base line
    TSmartListBox* ListBox1; // frames
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QMenu* FrameListPopupMenu;
    QAction* Menu_FrameCopy;
    QAction* Menu_FramePaste;
    QAction* Menu_FrameClear;
    QAction* Menu_FrameCut;
    QAction* Menu_FrameInsert;
    QAction* Menu_FrameDelete;
    TScrollFrame* AnimationArea;
    QMenu* CellPopupMenu;
    QAction* Menu_CellItemProperty;
    QAction* Menu_CellItemCut;
    QAction* Menu_CellItemCopy;
    QAction* Menu_CellItemPaste;
    QAction* Menu_CellItemDelete;
    QAction* Menu_CellItemUp;
    QAction* Menu_CellItemDown;
    // Arrow keys by tag (0 down, 1 left, 2 right, 3 up), alone and with Shift; hidden.
    QAction* Menu_Key[4];
    QAction* Menu_ShiftKey[4];
    TScrollFrame* PatternArea;
    QCheckBox* CheckBox1; // grid
    QPushButton* Button1; // copy the previous frame
    QPushButton* Button2; // frame operations
    QPushButton* Button3; // interpolation
    QPushButton* Button4; // batch cell setting
    QPushButton* Button5; // play
    TMobileHint* MobileHint1;
    TWheelMaster* WheelMaster1; // pattern strip
    TWheelMaster* WheelMaster2; // editing area

    TTavAnimationGraphic Renderer;
    TVesperBoard PatternBoard;
    // Three rows of eight 16 x 16 tags: the shown frame's cells, the selected cell, the
    // previous frame's cells.
    TVesperSheet TagSheet;
    TVesperSheet TargetSheet;
    TVesperSheet PreviewBackSheet;
    TVesperBoard AreaBoard;
    TTavAnimationCell CellBackup;

    int SelectedPattern = 0;
    QPoint Origin;
    QPoint TargetOffset;
    int SelectedCell = -1;
    Qt::MouseButton Dragging = Qt::NoButton;
    QPoint HintPoint;
    QPoint DragPoint;
    QPoint PastePoint;
    bool SkipNextPress = false;

    TTavAnimationItem* Entry() const;
    // The shown frame's index (-1 without an entry) and the frame itself.
    int ShownFrame() const;
    TTavAnimationPatternItem* Frame() const;
    bool Grid() const;

    void Modified() override;
    void UpdateControls() override;

    void DashBox1Click();
    void DashBox2Click();
    void ComboBox1Change();
    void CheckBox1Click();
    void ComboBox2Change();
    void ComboBox3Change();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

    void FillFrameList();
    void FillTimingList(int Row = 0);
    void LoadAnimationView();
    void UpdateOrigin();
    void DrawPatternStrip();
    // Paints the editing area onto AreaBoard (what the area shows outside the preview).
    void PaintAnimationArea();

    // Editing area mouse and keys; points in the area's client coordinates.
    void AnimationAreaMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, QPoint Pos);
    void AnimationAreaMouseMove(Qt::KeyboardModifiers Shift, QPoint Pos);
    void AnimationAreaMouseUp(Qt::MouseButton Button, QPoint Pos);
    void AnimationAreaDblClick();
    void PatternAreaMouseDown(Qt::MouseButton Button, QPoint Pos);

    void UpdateCellMenu();
    void Menu_CellItemPropertyClick();
    void Menu_CellItemCopyClick();
    void Menu_CellItemCutClick();
    void Menu_CellItemPasteClick();
    void Menu_CellItemDeleteClick();
    void Menu_CellItemUpClick();
    void Menu_CellItemDownClick();
    void Menu_ArrowKeyClick(int Tag);
    void Menu_ShiftArrowKeyClick(int Tag);

    void UpdateFrameMenu();
    void Menu_FrameCopyClick();
    void Menu_FramePasteClick();
    void Menu_FrameClearClick();
    void Menu_FrameCutClick();
    void Menu_FrameInsertClick();
    void Menu_FrameDeleteClick();

    void UpdateTimingMenu();
    void Menu_TimingItemEditClick();
    void Menu_TimingItemCopyClick();
    void Menu_TimingItemCutClick();
    void Menu_TimingItemPasteClick();
    void Menu_TimingItemDeleteClick();

    // The preview: plays the animation once, one step every 33 ms after a lead-in of ten
    // steps and with ten steps of tail, from a timer. Input given meanwhile stops it and is
    // dropped.
    void Button5Click();
    bool Previewing() const { return FPreviewing; }
    // Shows the step that is due by the clock, playing the sounds of every frame passed.
    void PreviewTick();
    void StopPreview();
    int PreviewStep() const { return FPreviewStep; }
    TVesperBoard& PreviewBoard() { return FPreviewBoard; }
    QTimer& PreviewTimer() { return FPreviewTimer; }
    // Milliseconds; the animation preview's clock (tests set that one).
    std::function<int64_t()> Clock;

protected:
    void LoadEntry() override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;

private:
    friend class TPreviewInputFilter;
    // The preview's filter of every input event of the program: true drops the event.
    bool PreviewInput(QEvent* Event);

    void AddTopRow();
    void AddEditingArea();
    void AddTimingList();
    void AddFrameList();
    void AddCellMenu();
    void MakeTagSheet();
    // Runs one of the three animation dialogs on a copy of the animation.
    void RunAnimationDialog(bool (*Run)(QWidget*, TTavAnimationItem&));
    // The selected cell of the shown frame, when it exists.
    TTavAnimationCellItem* SelectedCellItem() const;
    int TargetHeight() const;
    void AreaKeyDown(int& Key, Qt::KeyboardModifiers Shift);
    void ShowHint();
    void EndDrag();
    void DrawOutline(QPainter& Canvas, const QRect& R, const QColor& Colour, int Cell, int TagRow);
    void RenderPreviewStep(int Step);
    void FinishPreview();

    bool FPreviewing = false;
    int FPreviewStep = 0;
    int64_t FPreviewStart = 0;
    TVesperBoard FPreviewBoard;
    QTimer FPreviewTimer;
    std::optional<THourglass> FPreviewCursor;
    QObject* FPreviewFilter;
    // After input stopped the preview, the releases of that input are dropped too.
    bool FSwallowReleases = false;
};
