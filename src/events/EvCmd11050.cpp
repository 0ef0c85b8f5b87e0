/*
 * Edits one screen shake line in a dialog of its own. FormShow loads FValues and FWait, the
 * handlers set in the constructor keep them current while the user works, and ButtonOkClick writes
 * them out. The controls are not read again on OK, so a new control needs its own handler.
 */
#include "EvCmd11050.h"

#include "DialEdit.h"
#include "EvCmdCodes.h"
#include "EvCmdMessageParts.h"
#include "EvCmdScreenParts.h"
#include "Slider.h"
#include "TD_Event.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Holds the last confirmed settings as the start for a new command; cancelling leaves it alone.
TShakeSettings LastShake;

namespace {

// A slider of 1 to 9 between its two end captions.
TSlider* AddScale(QGridLayout* Grid, int Row, const QString& Caption, const QString& Low, const QString& High,
                  QWidget* Parent)
{
    auto* slider = new TSlider(Parent);
    slider->SetMin(1);
    slider->SetMax(9);
    slider->setMinimumSize(160, 25);
    Grid->addWidget(new QLabel(Caption, Parent), Row, 0);
    Grid->addWidget(new QLabel(Low, Parent), Row, 1);
    Grid->addWidget(slider, Row, 2);
    Grid->addWidget(new QLabel(High, Parent), Row, 3);
    return slider;
}

} // namespace

TFormEvCmd11050::TFormEvCmd11050(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::ShakeScreen)
{
    setWindowTitle(tr("Shake Screen"));
    auto* group = new QGroupBox(tr("Shaking"), this);
    auto* grid = new QGridLayout(group);
    Slider1 = AddScale(grid, 0, tr("Strength"), tr("Weak"), tr("Strong"), group);
    Slider2 = AddScale(grid, 1, tr("Speed"), tr("Slow"), tr("Fast"), group);
    TimeAndWait = new TEvCmdTimeAndWait(this);
    // The dial and the box are made by TimeAndWait; these members only point to them.
    DialEdit1 = TimeAndWait->DialTime;
    CheckBox1 = TimeAndWait->CheckWait;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(TimeAndWait);
    layout->addLayout(MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, ButtonHelp));
    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);

    // ShowValues also moves the slider, so the handler stores the position only when no update is
    // running.
    Slider1->OnChange = [this](QObject*) {
        if (!Updating())
            FValues.Strength = Slider1->Position();
    };
    Slider2->OnChange = [this](QObject*) {
        if (!Updating())
            FValues.Speed = Slider2->Position();
    };
    DialEdit1->OnChange = [this](QObject*) {
        if (!Updating())
            FValues.Time = DialEdit1->Value();
    };
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool On) {
        if (!Updating())
            FWait = On;
    });
}

void TFormEvCmd11050::FormShow()
{
    // The remembered values are loaded first, then an existing line replaces all of them, so a new
    // command opens with the last choice.
    FValues = LastShake;
    FWait = SharedWaitFlag;
    if (Lines && Lines->GetCount() > 0) {
        const TTavEventScriptLine& line = *Lines->GetLine(0);
        FValues = {line.GetParam(0), line.GetParam(1), line.GetParam(2)};
        // Only 1 means wait; another value reads as no wait and is written back as 0.
        FWait = line.GetParam(3) == 1;
    }
    ShowValues();
}

void TFormEvCmd11050::ShowValues()
{
    TUpdating updating(*this);
    Slider1->SetPosition(FValues.Strength);
    Slider2->SetPosition(FValues.Speed);
    DialEdit1->SetValue(FValues.Time);
    CheckBox1->setChecked(FWait);
}

void TFormEvCmd11050::ButtonOkClick()
{
    LastShake = FValues;
    // The flag is shared with other forms, so a new pan command, for one, opens with the wait
    // choice confirmed here.
    SharedWaitFlag = FWait;
    // Clearing first leaves exactly one line, for a new command as for an edited one.
    Lines->Clear();
    Lines->Add(EvCmd::ShakeScreen, 0, {}, {FValues.Strength, FValues.Speed, FValues.Time, FWait ? 1 : 0});
}
