/*
 * Turns a mouse drag on a map view into a rectangle of whole cells and hands it to the dialog's
 * caller. A left press fixes one grid corner, moves stretch the rectangle to the corner at the
 * mouse, and the release ends the drag with the rectangle kept. Each change is announced through
 * OnChange, from which the dialog refreshes its text and the OK button. The dialog copies the
 * caller's rectangle in when it is shown and back out only on OK, so Cancel leaves it as it was.
 */
#include "MapAreaDialog.h"

#include "FormPlacement.h"
#include "Hourglass.h"
#include "MapDialogParts.h"
#include "MapEditUtils.h"
#include "MapGraphics.h"
#include "MapPropertyDialogs.h"
#include "ScreenCursors.h"
#include "TD_Map.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QShowEvent>

#include <algorithm>

namespace {

QRect CellsOf(const TTavAreaRect& R)
{
    // QRect takes a width and height, and right and bottom are exclusive, so plain differences
    // fit: (2, 3)-(5, 7) is 3 by 4 cells.
    return QRect(R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top);
}

bool SameRect(const TTavAreaRect& A, const TTavAreaRect& B)
{
    return A.Left == B.Left && A.Top == B.Top && A.Right == B.Right && A.Bottom == B.Bottom;
}

} // namespace

TFormAreaMaker::TFormAreaMaker(QWidget* Parent) : TFormMapViewer(Parent)
{
    DummyPaintBox->setCursor(ScreenCursor(1, Qt::CrossCursor));
    // The viewer's own painting runs first so that the frame lies on top of it.
    PaintBox->OnPaint = [this](QObject* Sender, QPainter& Canvas, const QRect& Clip) {
        PaintBoxPaint(Sender, Canvas, Clip);
        if (HasRect())
            DrawDoubleFrame(Canvas, CellRectToPixels(CellsOf(AreaRect)));
    };
    DummyPaintBox->OnMouseDown = [this](QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                                        QPoint Pos) {
        // The middle button goes to the viewer, so unlike the right button it does not drop a
        // rectangle being drawn.
        if (Button == Qt::MiddleButton)
            MiddleButtonDown(Sender, Button, Shift, Pos);
        else
            AreaMouseDown(Button, Pos);
    };
    DummyPaintBox->OnMouseMove = [this](QObject*, Qt::KeyboardModifiers, QPoint Pos) { AreaMouseMove(Pos); };
    DummyPaintBox->OnMouseUp = [this](QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, QPoint) {
        AreaMouseUp(Button);
    };
    // Each tick passes the cursor position on as a move, so the rectangle also follows when the
    // picture shifts under a mouse that is held still.
    connect(AutoScrollTimer, &QTimer::timeout, this, [this] {
        if (FDragging)
            AreaMouseMove(PaintBox->mapFromGlobal(QCursor::pos()));
    });
}

bool TFormAreaMaker::HasRect() const
{
    return !AreaRectEmpty(AreaRect);
}

void TFormAreaMaker::InvalidateArea(const TTavAreaRect& Rect)
{
    if (!AreaRectEmpty(Rect))
        InvalidateCellsWrapped(CellsOf(Rect));
}

void TFormAreaMaker::AreaMouseDown(Qt::MouseButton Button, QPoint Pos)
{
    if (!Map)
        return;
    if (FDragging) {
        // Another button during the drag drops the rectangle.
        InvalidateArea(AreaRect);
        AreaRect = TTavAreaRect();
        EndDrag();
        FireNotify(OnChange, this);
        return;
    }
    if (Button != Qt::LeftButton)
        return;
    FDragging = true;
    // The old cells must be invalidated before AreaRect is cleared; afterwards their position is
    // lost and the old frame would stay on screen.
    InvalidateArea(AreaRect);
    AreaRect = TTavAreaRect();
    const QPoint p = PointToGridPoint(Pos.x(), Pos.y());
    // These are grid corners, not cells, so Width and Height are valid values: on a map 20 cells
    // wide, corner 20 is the right edge and the exclusive Right needs it.
    FStart = QPoint(std::clamp(p.x(), 0, Map->Width), std::clamp(p.y(), 0, Map->Height));
    AutoScrollTimer->start();
    // The rectangle is empty at this point, so the dialog disables OK until the drag spans a cell.
    FireNotify(OnChange, this);
}

void TFormAreaMaker::AreaMouseMove(QPoint Pos)
{
    if (!FDragging || !Map)
        return;
    const QPoint g = PointToGridPoint(Pos.x(), Pos.y());
    const QPoint p(std::clamp(g.x(), 0, Map->Width), std::clamp(g.y(), 0, Map->Height));
    // Sorting the corners allows a drag in any direction: from (5, 4) to (2, 6) gives (2, 4)-(5,
    // 6).
    TTavAreaRect r{std::min(FStart.x(), p.x()), std::min(FStart.y(), p.y()), std::max(FStart.x(), p.x()),
                   std::max(FStart.y(), p.y())};
    // Every rectangle that counts as empty becomes the default one, so moving from one such shape
    // to another compares equal below and raises no OnChange.
    if (AreaRectEmpty(r))
        r = TTavAreaRect();
    if (SameRect(r, AreaRect))
        return;
    InvalidateArea(AreaRect);
    AreaRect = r;
    InvalidateArea(AreaRect);
    FireNotify(OnChange, this);
}

void TFormAreaMaker::AreaMouseUp(Qt::MouseButton Button)
{
    // After a drag was dropped by another button, the left button's release finds FDragging false
    // and does nothing.
    if (FDragging && Button == Qt::LeftButton) {
        EndDrag();
        // The rectangle has not changed here; the call lets the owner see that Dragging() is now
        // false.
        FireNotify(OnChange, this);
    }
}

void TFormAreaMaker::EndDrag()
{
    FDragging = false;
    AutoScrollTimer->stop();
}

TFormMapSetArea::TFormMapSetArea(QWidget* Owner) : TFormTavBase(Owner)
{
    setObjectName(QStringLiteral("FormMapSetArea"));
    setWindowTitle(tr("Set the area"));
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    AreaMaker = new TFormAreaMaker(this);
    AreaMaker->setMinimumSize(200, 150);
    main->addWidget(AreaMaker, 1);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(8, 4, 8, 8);
    const QString captions[3] = {tr("1/1"), tr("1/2"), tr("1/4")};
    for (int i = 0; i < 3; ++i) {
        ZoomButtons[i] = new QToolButton(this);
        ZoomButtons[i]->setText(captions[i]);
        ZoomButtons[i]->setCheckable(true);
        ZoomButtons[i]->setAutoExclusive(true);
        row->addWidget(ZoomButtons[i]);
        connect(ZoomButtons[i], &QToolButton::clicked, this, [this, i] { ZoomButtonClick(i + 1); });
    }
    Label1 = new QLabel(this);
    row->addWidget(Label1, 1);
    AddMapDialogButtons(this, row, ButtonOk, ButtonCancel);
    main->addLayout(row);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    AreaMaker->OnChange = [this](QObject*) { AreaChange(); };
    resize(660, 541);
}

void TFormMapSetArea::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    // The show steps run once per opening; restoring a minimised program shows it spontaneously.
    if (Event->spontaneous())
        return;
    AreaMaker->MapTree = MapTree;
    AreaMaker->Map = Map;
    AreaMaker->CellSize = 16;
    AreaMaker->MapChanged();
    AreaMaker->AreaRect = AreaRect;
    // The button for 1/2 matches the cell size 16 set above. setChecked does not emit clicked, so
    // no second zoom is started.
    ZoomButtons[1]->setChecked(true);
    // Assigning AreaRect raises no OnChange, so the text and the OK button are brought up to date
    // by hand.
    AreaChange();
    AreaMaker->setFocus();
}

void TFormMapSetArea::AreaChange()
{
    Label1->setText(AreaRectText(AreaMaker->AreaRect));
    ButtonOk->setEnabled(AreaMaker->HasRect());
}

void TFormMapSetArea::ZoomButtonClick(int Tag)
{
    static const int sizes[3] = {32, 16, 8};
    if (Tag < 1 || Tag > 3)
        return;
    THourglass hourglass;
    AreaMaker->SetZoom(sizes[Tag - 1]);
    // A call that does not come from a click must move the pressed state too.
    ZoomButtons[Tag - 1]->setChecked(true);
}

void TFormMapSetArea::ButtonOkClick()
{
    AreaRect = AreaMaker->AreaRect;
    accept();
}
