/*
 * Asks two modal questions, a map shift and a vehicle choice, and hands the answers back through
 * reference parameters. The free functions at the end create a form, set its inputs, run it and
 * copy its outputs only when it was accepted, so a cancelled dialog leaves the caller's variables
 * alone. The shift form reads the map size when it is shown, limits the amount to the size along
 * the chosen axis and remembers the last accepted direction and amount in statics shared by later
 * forms.
 */
#include "MapShiftDialogs.h"

#include "DialEdit.h"
#include "FormPlacement.h"
#include "MapDialogParts.h"
#include "ModalDialogs.h"
#include "TD_Map.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QShowEvent>

#include <memory>

// 0 matches no case in showEvent, so on the first opening Up stays checked as the constructor left
// it.
int TFormMapShift::LastDirection = 0;
int TFormMapShift::LastAmount = 1;

TFormMapShift::TFormMapShift(QWidget* Owner) : TFormTavBase(Owner)
{
    setObjectName(QStringLiteral("FormMapShift"));
    setWindowTitle(tr("Shift the map"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(tr("Direction"), this);
    auto* grid = new QVBoxLayout(group);
    RadioUp = new QRadioButton(tr("Up"), group);
    RadioLeft = new QRadioButton(tr("Left"), group);
    RadioRight = new QRadioButton(tr("Right"), group);
    RadioDown = new QRadioButton(tr("Down"), group);
    for (QRadioButton* b : {RadioUp, RadioLeft, RadioRight, RadioDown}) {
        grid->addWidget(b);
        connect(b, &QRadioButton::clicked, this, [this, b] { DirectionClick(b); });
    }
    RadioUp->setChecked(true);
    layout->addWidget(group);
    auto* amountRow = new QHBoxLayout;
    DialEdit1 = new TDialEdit(this);
    DialEdit1->setObjectName(QStringLiteral("DialEdit1"));
    DialEdit1->SetMinValue(1);
    DialEdit1->SetMaxValue(MapHeight);
    DialEdit1->SetValue(1);
    amountRow->addWidget(DialEdit1);
    amountRow->addWidget(new QLabel(tr("cells"), this));
    layout->addLayout(amountRow);
    AddMapDialogButtons(this, layout, ButtonOk, ButtonCancel);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
}

void TFormMapShift::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    // The show steps run once per opening; restoring a minimised program shows it spontaneously.
    if (Event->spontaneous())
        return;
    // The constructor could use just the default height, because AskMapShift assigns the real size
    // after construction. This bound suits the vertical directions; Left and Right replace it
    // below.
    DialEdit1->SetMaxValue(MapHeight);
    QRadioButton* remembered = nullptr;
    switch (LastDirection) {
    case 8:
        remembered = RadioUp;
        break;
    case 4:
        remembered = RadioLeft;
        break;
    case 6:
        remembered = RadioRight;
        break;
    case 2:
        remembered = RadioDown;
        break;
    default:
        break;
    }
    // Checking a button that was not checked runs its click step, which sets the bound.
    if (remembered && !remembered->isChecked()) {
        // setChecked emits toggled but not clicked, so DirectionClick is called by hand; otherwise
        // a remembered Left would keep the height as its bound.
        remembered->setChecked(true);
        DirectionClick(remembered);
    }
    // Restored after the bound: on a map 40 wide and 15 high, a remembered Left by 30 needs the
    // limit of 40 in place first.
    DialEdit1->SetValue(LastAmount);
}

void TFormMapShift::DirectionClick(QRadioButton* Button)
{
    const bool vertical = Button == RadioUp || Button == RadioDown;
    DialEdit1->SetMaxValue(vertical ? MapHeight : MapWidth);
}

void TFormMapShift::ButtonOkClick()
{
    const int amount = DialEdit1->Value();
    // Clearing both leaves the unused axis at 0: Left by 3 gives DX -3 and DY 0, Down by 3 gives
    // DX 0 and DY 3.
    DX = DY = 0;
    if (RadioUp->isChecked()) {
        DY = -amount;
        LastDirection = 8;
    } else if (RadioLeft->isChecked()) {
        DX = -amount;
        LastDirection = 4;
    } else if (RadioRight->isChecked()) {
        DX = amount;
        LastDirection = 6;
    } else if (RadioDown->isChecked()) {
        DY = amount;
        LastDirection = 2;
    }
    // Remembered on OK alone, so a cancelled dialog changes neither static.
    LastAmount = amount;
    accept();
}

TFormMapShipPos::TFormMapShipPos(QWidget* Owner) : TFormTavBase(Owner)
{
    setObjectName(QStringLiteral("FormMapShipPos"));
    setWindowTitle(tr("Vehicle start position"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(tr("Vehicle"), this);
    auto* column = new QVBoxLayout(group);
    const QString captions[3] = {tr("Small ship"), tr("Large ship"), tr("Airship")};
    for (int i = 0; i < 3; ++i) {
        RadioButtons[i] = new QRadioButton(captions[i], group);
        RadioButtons[i]->installEventFilter(this);
        column->addWidget(RadioButtons[i]);
    }
    RadioButtons[0]->setChecked(true);
    layout->addWidget(group);
    AddMapDialogButtons(this, layout, ButtonOk, ButtonCancel);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
}

bool TFormMapShipPos::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::MouseButtonDblClick)
        for (QRadioButton* b : RadioButtons)
            if (Watched == b) {
                b->setChecked(true);
                // The button is checked first because this click runs ButtonOkClick, which reads
                // the checked state and accepts the dialog.
                ButtonOk->click();
                return true;
            }
    return TFormTavBase::eventFilter(Watched, Event);
}

void TFormMapShipPos::ButtonOkClick()
{
    // The button's index plus one is the answer: the third button, index 2, gives 3.
    for (int i = 0; i < 3; ++i)
        if (RadioButtons[i]->isChecked())
            Vehicle = i + 1;
    accept();
}

bool AskMapShift(QWidget* Owner, int MapWidth, int MapHeight, int& Dx, int& Dy)
{
    auto form = std::make_unique<TFormMapShift>(Owner);
    CenterOnOwner(form.get());
    // The size must be set before ExecModal, since showEvent turns it into the upper bound.
    form->MapWidth = MapWidth;
    form->MapHeight = MapHeight;
    if (ExecModal(*form) != QDialog::Accepted)
        return false;
    Dx = form->DX;
    Dy = form->DY;
    return true;
}

bool ShiftMapByDialog(QWidget* Owner, TTavMap& Map)
{
    int dx = 0, dy = 0;
    if (!AskMapShift(Owner, Map.Width, Map.Height, dx, dy))
        return false;
    Map.Shift(dx, dy);
    Map.Modified = 1;
    return true;
}

bool AskVehicle(QWidget* Owner, int& Vehicle)
{
    auto form = std::make_unique<TFormMapShipPos>(Owner);
    CenterOnOwner(form.get());
    if (ExecModal(*form) != QDialog::Accepted)
        return false;
    Vehicle = form->Vehicle;
    return true;
}
