// The area rectangle dialog: a map view on which the rectangle of an area is drawn with the
// mouse, snapping to the grid.
#pragma once

#include "FormTavBase.h"
#include "MapViewer.h"
#include "TD_MapTree.h"

class QLabel;
class QPushButton;
class QToolButton;

class TFormAreaMaker : public TFormMapViewer {
    Q_OBJECT
public:
    explicit TFormAreaMaker(QWidget* Parent = nullptr);

    TNotifyEvent OnChange;
    // In cells, right and bottom exclusive.
    TTavAreaRect AreaRect;
    bool HasRect() const;
    bool Dragging() const { return FDragging; }

    // The mouse on the view, in the picture's coordinates.
    void AreaMouseDown(Qt::MouseButton Button, QPoint Pos);
    void AreaMouseMove(QPoint Pos);
    void AreaMouseUp(Qt::MouseButton Button);

private:
    void InvalidateArea(const TTavAreaRect& Rect);
    void EndDrag();
    QPoint FStart;
    bool FDragging = false;
};

class TFormMapSetArea : public TFormTavBase {
    Q_OBJECT
public:
    explicit TFormMapSetArea(QWidget* Owner = nullptr);

    TTavMapTree* MapTree = nullptr;
    TTavPicturedMap* Map = nullptr;
    TTavAreaRect AreaRect;

    TFormAreaMaker* AreaMaker;
    QLabel* Label1;
    QToolButton* ZoomButtons[3];
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    // Tag 1, 2 or 3: cell size 32, 16 or 8.
    void ZoomButtonClick(int Tag);

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void AreaChange();
    void ButtonOkClick();
};
