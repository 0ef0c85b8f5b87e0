/*
 * Edits the time of a wait command in one dial. FormShow picks the starting time, from the
 * existing line or else the last confirmed wait, and the dial's changes are kept in FTime until OK
 * writes them as a fresh line.
 */
#include "EvCmd11410.h"

#include "DialEdit.h"
#include "EvCmdCodes.h"
#include "TD_Event.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

int32_t LastWaitTime = 10;

TFormEvCmd11410::TFormEvCmd11410(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::Wait)
{
    setWindowTitle(tr("Wait"));
    auto* group = new QGroupBox(tr("Wait time"), this);
    DialEdit1 = new TDialEdit(group);
    DialEdit1->SetMinValue(0);
    DialEdit1->SetMaxValue(1000);
    DialEdit1->SetValue(10);
    auto* unit = new QLabel(tr("tenths of a second"), group);
    auto* row = new QHBoxLayout(group);
    row->addWidget(DialEdit1);
    row->addWidget(unit);
    row->addStretch();

    ButtonOk = new QPushButton(tr("OK"), this);
    ButtonCancel = new QPushButton(tr("Cancel"), this);
    ButtonHelp = new QPushButton(tr("Help"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    buttons->addWidget(ButtonHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(buttons);

    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);
    // Connected after the initial SetValue, so setting up the dial does not reach the handler.
    DialEdit1->OnChange = [this](QObject*) { DialEdit1Change(); };
}

void TFormEvCmd11410::FormShow()
{
    FTime = LastWaitTime;
    if (Lines && Lines->GetCount() > 0)
        FTime = Lines->GetLine(0)->GetParam(0);
    UpdateControls();
    DialEdit1->setFocus();
}

void TFormEvCmd11410::UpdateControls()
{
    TUpdating updating(*this);
    DialEdit1->SetValue(FTime);
}

void TFormEvCmd11410::DialEdit1Change()
{
    // UpdateControls sets the dial under TUpdating; that change comes from FTime and must not be
    // stored back.
    if (Updating())
        return;
    FTime = DialEdit1->Value();
}

void TFormEvCmd11410::ButtonOkClick()
{
    // Remembered only on OK, so a cancelled dialog does not alter the next starting time.
    LastWaitTime = FTime;
    Lines->Clear();
    Lines->Add(EvCmd::Wait, 0, {}, {FTime});
}
