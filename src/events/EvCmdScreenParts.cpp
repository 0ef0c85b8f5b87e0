#include "EvCmdScreenParts.h"

#include "DialEdit.h"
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
        if (!Updating() && Index >= 0)
            FTransition = Index - 1;
    });
}

void TEvCmdScreenTransitionForm::FormShow()
{
    FTransition = SharedScreenTransition;
    if (Lines && Lines->GetCount() > 0)
        FTransition = Lines->GetLine(0)->GetParam(0);
    UpdateControls();
}

void TEvCmdScreenTransitionForm::UpdateControls()
{
    TUpdating updating(*this);
    SelectListIndex(ComboBox1, FTransition + 1);
}

void TEvCmdScreenTransitionForm::ButtonOkClick()
{
    SharedScreenTransition = FTransition;
    Lines->Clear();
    Lines->Add(Code(), 0, {}, {FTransition});
}
