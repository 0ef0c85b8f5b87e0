/*
 * Builds the shared time and wait row and two dialogs that each write a single command line. Both
 * dialogs start from remembered values, let an existing line override them, and on OK remember the
 * values before replacing the lines. Handlers skip changes made while Updating holds, so showing a
 * value does not alter the stored one.
 */
#include "EvCmdScreenParts.h"

#include "DialEdit.h"
#include "EvCmdColorControls.h"
#include "EvCmdMessageParts.h"
#include "EvCmdSelection.h"
#include "EvCmdTransitions.h"
#include "TD_Event.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TEvCmdTimeAndWait::TEvCmdTimeAndWait(QWidget* Parent, bool WithTime) : QWidget(Parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // Without a time DialTime stays null, so only users that ask for it may use the dial.
    if (WithTime) {
        DialTime = new TDialEdit(this);
        DialTime->SetMinValue(0);
        DialTime->SetMaxValue(1000);
        row->addWidget(new QLabel(tr("Time"), this));
        row->addWidget(DialTime);
        row->addWidget(new QLabel(tr("tenths of a second"), this));
        row->addSpacing(12);
    }
    CheckWait = new QCheckBox(tr("Wait until it ends"), this);
    row->addWidget(CheckWait);
    row->addStretch();
}

TEvCmdScreenTransitionForm::TEvCmdScreenTransitionForm(QWidget* Owner, int32_t Code, const QStringList& Names)
    : TFormEvCmdBase(Owner, Code)
{
    ComboBox1 = new QComboBox(this);
    // Filled before the handler below is connected, so filling cannot change FTransition.
    FillScreenTransitionList(ComboBox1, Names);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Transition"), this));
    row->addWidget(ComboBox1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, ButtonHelp));
    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int Index) {
        // Entry 0 stands for -1 and entry 5 for transition 4. An index of -1 means no selection
        // and would otherwise be stored as -2.
        if (!Updating() && Index >= 0)
            FTransition = Index - 1;
    });
}

void TEvCmdScreenTransitionForm::FormShow()
{
    FTransition = SharedScreenTransition;
    // An existing command wins over the remembered transition, which serves only a new one.
    if (Lines && Lines->GetCount() > 0)
        FTransition = Lines->GetLine(0)->GetParam(0);
    UpdateControls();
}

void TEvCmdScreenTransitionForm::UpdateControls()
{
    TUpdating updating(*this);
    // Transition 19 selects entry 20. A number outside the list selects nothing, and FTransition
    // keeps it, so OK writes it back unless the user picks an entry.
    SelectListIndex(ComboBox1, FTransition + 1);
}

void TEvCmdScreenTransitionForm::ButtonOkClick()
{
    SharedScreenTransition = FTransition;
    Lines->Clear();
    Lines->Add(Code(), 0, {}, {FTransition});
}

// Remembered is kept by reference and written on OK, so it must outlive the form, while edits go
// to the copy in FValues and are lost on cancel.
TEvCmdTimedColorForm::TEvCmdTimedColorForm(QWidget* Owner, int32_t Code, TEvCmdColorGroup* Colors,
                                           TTimedColor& Remembered)
    : TFormEvCmdBase(Owner, Code), ColorGroup(Colors), FRemembered(Remembered), FValues(Remembered)
{
    TimeAndWait = new TEvCmdTimeAndWait(this);
    DialEdit5 = TimeAndWait->DialTime;
    CheckBox1 = TimeAndWait->CheckWait;
    FormLayout = new QVBoxLayout(this);
    FormLayout->addWidget(ColorGroup);
    FormLayout->addWidget(TimeAndWait);
    FormLayout->addLayout(MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, ButtonHelp));
    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);

    ColorGroup->Updating = [this] { return Updating(); };
    ColorGroup->OnEdit = [this](int Index, int Value) {
        // The group's indexes 0 to 3 have to follow this order; a fourth field beyond them does
        // not exist.
        int32_t* fields[] = {&FValues.Red, &FValues.Green, &FValues.Blue, &FValues.Level};
        *fields[Index] = Value;
    };
    DialEdit5->OnChange = [this](QObject*) {
        // Without the check, showing a time outside the dial's range could replace the stored one.
        if (!Updating())
            FValues.Time = DialEdit5->Value();
    };
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool On) {
        if (!Updating())
            FWait = On;
    });
}

void TEvCmdTimedColorForm::TakeRemembered()
{
    FValues = FRemembered;
    FWait = SharedWaitFlag;
}

void TEvCmdTimedColorForm::StoreRemembered() const
{
    FRemembered = FValues;
    SharedWaitFlag = FWait;
}

void TEvCmdTimedColorForm::ReadColor(const TTavEventScriptLine& Line, int First)
{
    // Six parameters in a row: with First = 0 the colour is 0 to 3, the time 4 and the wait flag
    // 5.
    FValues = {Line.GetParam(First), Line.GetParam(First + 1), Line.GetParam(First + 2),
               Line.GetParam(First + 3), Line.GetParam(First + 4)};
    // Only 1 means wait; a 2 is read as no and written back as 0.
    FWait = Line.GetParam(First + 5) == 1;
}

void TEvCmdTimedColorForm::ShowColor()
{
    ColorGroup->Show({FValues.Red, FValues.Green, FValues.Blue, FValues.Level});
    TUpdating updating(*this);
    DialEdit5->SetValue(FValues.Time);
    CheckBox1->setChecked(FWait);
}

std::vector<int32_t> TEvCmdTimedColorForm::ColorParams() const
{
    // Same order as ReadColor reads, so both have to change together.
    return {FValues.Red, FValues.Green, FValues.Blue, FValues.Level, FValues.Time, FWait ? 1 : 0};
}

void TEvCmdTimedColorForm::FormShow()
{
    // Loaded first so that a new command has values; an existing line then replaces all of them,
    // the wait flag included.
    TakeRemembered();
    if (Lines && Lines->GetCount() > 0)
        ReadColor(*Lines->GetLine(0), 0);
    ShowColor();
}

void TEvCmdTimedColorForm::ButtonOkClick()
{
    StoreRemembered();
    Lines->Clear();
    Lines->Add(Code(), 0)->Params = ColorParams();
}
