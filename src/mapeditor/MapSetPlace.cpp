/*
 * Lets the user pick a map from a tree and a cell on it, and gives both back only after OK.
 * Showing the dialog first saves the shared tree's active id and scrolls, then moves them to the
 * preset place. A tree change sets MapId and clears the cell; a left press sets a new one. Either
 * way the cell view notifies the dialog, which refreshes its label and OK button. Closing or
 * destroying the dialog puts the saved tree state back. Presets must therefore be filled in before
 * the dialog is shown.
 */
#include "MapSetPlace.h"

#include "FormPlacement.h"
#include "Hourglass.h"
#include "MapDialogParts.h"
#include "MapEditUtils.h"
#include "MapTreePanel.h"
#include "ModalDialogs.h"
#include "CodePage.h"
#include "ControlPaint.h"
#include "TD_MapTree.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

// ---- cell picker

TFormMapPosSetter::TFormMapPosSetter(QWidget* Parent) : TFormMapViewer(Parent)
{
    DummyPaintBox->setCursor(Qt::ArrowCursor);
    // The frame is drawn after the map, since the picture would otherwise cover it.
    PaintBox->OnPaint = [this](QObject* Sender, QPainter& Canvas, const QRect& Clip) {
        PaintBoxPaint(Sender, Canvas, Clip);
        if (HasCell())
            DrawCursorFrame(Canvas, CellRectToPixels(QRect(Cell, QSize(1, 1))));
    };
    DummyPaintBox->OnMouseDown = [this](QObject* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                                        QPoint Pos) {
        if (Button == Qt::MiddleButton)
            MiddleButtonDown(Sender, Button, Shift, Pos);
        else
            PosMouseDown(Button, Pos);
    };
    // The member is read when the double click happens, so the owner may assign its handler after
    // construction.
    DummyPaintBox->OnDblClick = [this](QObject*) { FireNotify(OnDblClick, this); };
}

void TFormMapPosSetter::SetCell(QPoint NewCell)
{
    // The old cell must be invalidated before Cell is overwritten, or its frame would stay on
    // screen. OnChange fires even when the cell is the same or none.
    if (HasCell())
        InvalidateCellsWrapped(QRect(Cell, QSize(1, 1)));
    Cell = NewCell;
    if (HasCell())
        InvalidateCellsWrapped(QRect(Cell, QSize(1, 1)));
    FireNotify(OnChange, this);
}

void TFormMapPosSetter::MapChanged()
{
    TFormMapViewer::MapChanged();
    // A cell of the previous map means nothing on the new one. SetCell also fires OnChange, which
    // is how the dialog's label and OK button follow a map change.
    SetCell(QPoint(-1, -1));
}

void TFormMapPosSetter::PosMouseDown(Qt::MouseButton Button, QPoint Pos)
{
    // A press is ignored while another widget holds the mouse grab.
    QWidget* grabber = QWidget::mouseGrabber();
    if (Button != Qt::LeftButton || !Map || (grabber && grabber != DummyPaintBox))
        return;
    MapFrame->setFocus(Qt::MouseFocusReason);
    SetCell(PointToCell(Pos.x(), Pos.y()));
}

// ---- place picker

TFormMapSetPlace::TFormMapSetPlace(QWidget* Owner) : TFormTavBase(Owner)
{
    setObjectName(QStringLiteral("FormMapSetPlace"));
    setWindowTitle(tr("Choose a place"));
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 0);
    main->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->setSpacing(0);
    Panel4 = new QWidget(this);
    Panel4->setFixedWidth(176);
    auto* panelLayout = new QVBoxLayout(Panel4);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    MapTreePanel = new TFormMapTree(Panel4);
    panelLayout->addWidget(MapTreePanel);
    top->addWidget(Panel4);
    PosSetter = new TFormMapPosSetter(this);
    PosSetter->setMinimumSize(160, 120);
    top->addWidget(PosSetter, 1);
    main->addLayout(top, 1);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(8, 4, 8, 8);
    const QString captions[3] = {tr("1/1"), tr("1/2"), tr("1/4")};
    QToolButton** buttons[3] = {&MenuButton1, &MenuButton2, &MenuButton3};
    for (int i = 0; i < 3; ++i) {
        QToolButton* button = new QToolButton(this);
        *buttons[i] = button;
        button->setText(captions[i]);
        button->setCheckable(true);
        button->setAutoExclusive(true);
        row->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, i] { ZoomButtonClick(i + 1); });
    }
    // Must agree with the cell size of 16 that FormShow sets.
    MenuButton2->setChecked(true);
    row->addSpacing(6);
    Label1 = new QLabel(this);
    Label1->setMinimumWidth(180);
    row->addWidget(Label1, 1);
    AddMapDialogButtons(this, row, ButtonOk, ButtonCancel);
    main->addLayout(row);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    resize(556, 301);
}

// Covers a dialog destroyed without passing through done(); after done() the call does nothing.
// The tree must still exist here if the dialog was shown and not closed.
TFormMapSetPlace::~TFormMapSetPlace()
{
    RestoreMapTree();
}

void TFormMapSetPlace::SetMapLocked(bool Flag)
{
    FMapLocked = Flag;
    MapTreePanel->setEnabled(!Flag);
    SetControlColor(MapTreePanel->TreeView1, Flag ? ClBtnFace() : ClWindow());
}

// Spontaneous show events come from the window system, such as after minimizing. Running FormShow
// for them would save the picker's own tree state over the caller's.
void TFormMapSetPlace::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    if (!Event->spontaneous())
        FormShow();
}

void TFormMapSetPlace::FormShow()
{
    FShown = true;
    FSavedActiveId = MapTree ? MapTree->ActiveMapId : 0;
    FSavedScrolls.clear();
    if (MapTree) {
        // Showing and scrolling maps here moves their stored scroll, which is saved with the
        // tree; it comes back when the picker closes.
        FSavedScrolls.reserve(size_t(MapTree->GetCount()));
        for (int i = 0; i < MapTree->GetCount(); ++i) {
            const TTavMapTreeItem* item = MapTree->GetItem(i);
            FSavedScrolls.push_back({item->Id, item->ScrollX, item->ScrollY});
        }
        // A preset id missing from the tree leaves the active item as it is. With no preset, an
        // active area gives way to its parent map.
        if (MapId > 0 && MapTree->GetById(MapId)) {
            MapTree->ActiveMapId = MapId;
        } else if (MapId == 0) {
            const TTavMapTreeItem* active = MapTree->GetActiveItem();
            if (active && active->Kind == TTavMapTreeItem::KindArea)
                MapTree->ActiveMapId = active->ParentId;
        }
    }

    PosSetter->MapTree = MapTree;
    PosSetter->Map = &FMap;
    PosSetter->OnChange = [this](QObject*) { CellChanged(); };
    PosSetter->OnDblClick = [this](QObject*) { PickerDblClick(); };
    PosSetter->CellSize = 16;
    PosSetter->MapFrame->setFocus();

    // Scrolls the preset cell into view, in pixels of 32 per cell: cell (10,10) gives 160 and 200,
    // leaving 160 pixels to its left and 120 above it.
    if (MapTree && MapTree->ActiveMapId == MapId && X >= 0)
        if (TTavMapTreeItem* active = MapTree->GetActiveItem()) {
            active->ScrollX = X * 32 - 160;
            active->ScrollY = Y * 32 - 120;
        }

    MapTreePanel->SetReadOnly(true);
    MapTreePanel->ShowAreas = ShowAreas;
    MapTreePanel->MapTree = MapTree;
    MapTreePanel->Map = &FMap;
    MapTreePanel->PreviewMap = CurrentMap;
    // Assigned before FillTree so that a change reported during filling reaches TreeChanged, which
    // alone sets FMapName.
    MapTreePanel->OnChange = [this](QObject*) { TreeChanged(); };
    MapTreePanel->FillTree();

    // Comes after FillTree because a tree change clears the cell. X and Y still hold the preset
    // then, as only ButtonOkClick overwrites them.
    PosSetter->SetCell(QPoint(X, Y));
    UpdateLabel();
    UpdateOkButton();
}

// With ShowAreas off, an area stands for its parent map, so MapId is the parent's id. The root, or
// an area whose parent isn't found, leaves MapId 0 and the name empty.
void TFormMapSetPlace::TreeChanged()
{
    const TTavMapTreeItem* item = MapTree ? MapTree->GetActiveItem() : nullptr;
    MapId = 0;
    FMapName.clear();
    if (item && item->Kind != TTavMapTreeItem::KindRoot) {
        if (ShowAreas || item->Kind == TTavMapTreeItem::KindMap) {
            MapId = item->Id;
            FMapName = item->Name;
        } else if (const TTavMapTreeItem* owner = MapTree->GetById(item->ParentId)) {
            MapId = owner->Id;
            FMapName = owner->Name;
        }
    }
    PosSetter->MapChanged();
}

void TFormMapSetPlace::UpdateOkButton()
{
    // When no cell is required, a chosen map is enough, and OK then returns -1 for X and Y.
    ButtonOk->setEnabled((!CellRequired && MapId > 0) || PosSetter->HasCell());
}

void TFormMapSetPlace::CellChanged()
{
    UpdateLabel();
    UpdateOkButton();
}

void TFormMapSetPlace::UpdateLabel()
{
    // Map 7 named Town with cell (3,12) reads "0007:Town (003,012)". The name is joined outside
    // asprintf, so a percent sign in it is not taken as a format.
    const QString name = CodePageToUnicode(FMapName);
    if (PosSetter->HasCell())
        Label1->setText(QString::asprintf("%.4d:", MapId) + name +
                        QString::asprintf(" (%.3d,%.3d)", PosSetter->Cell.x(), PosSetter->Cell.y()));
    else if (MapId > 0)
        Label1->setText(QString::asprintf("%.4d:", MapId) + name);
    else
        Label1->clear();
}

void TFormMapSetPlace::PickerDblClick()
{
    if (PosSetter->HasCell())
        ButtonOk->click();
}

void TFormMapSetPlace::ZoomButtonClick(int Tag)
{
    static const int sizes[3] = {32, 16, 8};
    if (Tag < 1 || Tag > 3)
        return;
    THourglass hourglass;
    PosSetter->SetZoom(sizes[Tag - 1]);
    QToolButton* buttons[3] = {MenuButton1, MenuButton2, MenuButton3};
    // Keeps the buttons in step when the zoom is set from code; setChecked doesn't emit clicked,
    // so this doesn't run again.
    buttons[Tag - 1]->setChecked(true);
}

void TFormMapSetPlace::ButtonOkClick()
{
    X = PosSetter->Cell.x();
    Y = PosSetter->Cell.y();
    accept();
}

void TFormMapSetPlace::RestoreMapTree()
{
    // FShown makes the restore happen once per showing, so the destructor can't undo later changes
    // to the tree.
    if (!FShown || !MapTree)
        return;
    FShown = false;
    MapTree->ActiveMapId = FSavedActiveId;
    // Items are looked up again by id, and those no longer in the tree are skipped.
    for (const TSavedScroll& saved : FSavedScrolls)
        if (TTavMapTreeItem* item = MapTree->GetById(saved.Id)) {
            item->ScrollX = saved.X;
            item->ScrollY = saved.Y;
        }
}

void TFormMapSetPlace::done(int Result)
{
    // Restored before the base closes the dialog, so code reacting to the close already sees the
    // caller's active map.
    RestoreMapTree();
    TFormTavBase::done(Result);
}

bool PickMapPlace(QWidget* Owner, const TMapPlaceRequest& Request, int32_t& MapId, int32_t& X, int32_t& Y)
{
    auto form = std::make_unique<TFormMapSetPlace>(Owner);
    CenterOnOwner(form.get());
    form->MapTree = Request.MapTree;
    form->CurrentMap = Request.CurrentMap;
    form->ShowAreas = Request.ShowAreas;
    form->CellRequired = Request.CellRequired;
    form->SetMapLocked(Request.MapLocked);
    form->MapId = MapId;
    form->X = X;
    form->Y = Y;
    // FormShow reads the presets during this call. On Cancel the caller's MapId, X and Y stay
    // untouched.
    if (ExecModal(*form) != QDialog::Accepted)
        return false;
    MapId = form->MapId;
    X = form->X;
    Y = form->Y;
    return true;
}
