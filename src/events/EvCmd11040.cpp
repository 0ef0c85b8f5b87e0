#include "EvCmd11040.h"

#include "DialEdit.h"
#include "EvCmdCodes.h"
#include "EvCmdColorControls.h"
#include "EvCmdMessageParts.h"
#include "EvCmdScreenParts.h"
#include "TD_Event.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

TFlashSettings LastScreenFlash;

TEvCmdFlashForm::TEvCmdFlashForm(QWidget* Owner, int32_t Code, TFlashSettings& Remembered)
    : TFormEvCmdBase(Owner, Code), FRemembered(Remembered)
{
    FlashGroup = new TEvCmdFlashGroup(tr("Flash colour"), this);
    ScrollFrame1 = FlashGroup->Sample;
    TimeAndWait = new TEvCmdTimeAndWait(this);
    DialEdit5 = TimeAndWait->DialTime;
    CheckBox1 = TimeAndWait->CheckWait;

    FormLayout = new QVBoxLayout(this);
    FormLayout->addWidget(FlashGroup);
    FormLayout->addWidget(TimeAndWait);
    FormLayout->addLayout(MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, ButtonHelp));
    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);

    FlashGroup->Updating = [this] { return Updating(); };
    FlashGroup->OnEdit = [this](int Index, int Value) {
        int32_t* fields[] = {&FValues.Red, &FValues.Green, &FValues.Blue, &FValues.Strength};
        *fields[Index] = Value;
    };
    DialEdit5->OnChange = [this](QObject*) {
        if (!Updating())
            FValues.Time = DialEdit5->Value();
    };
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool On) {
        if (!Updating())
            FWait = On;
    });
}

void TEvCmdFlashForm::TakeRemembered()
{
    FValues = FRemembered;
    FWait = SharedWaitFlag;
}

void TEvCmdFlashForm::StoreRemembered() const
{
    FRemembered = FValues;
    SharedWaitFlag = FWait;
}

void TEvCmdFlashForm::ReadFlash(const TTavEventScriptLine& Line, int First)
{
    FValues = {Line.GetParam(First), Line.GetParam(First + 1), Line.GetParam(First + 2),
               Line.GetParam(First + 3), Line.GetParam(First + 4)};
    FWait = Line.GetParam(First + 5) == 1;
}

void TEvCmdFlashForm::ShowFlash()
{
    FlashGroup->Show({FValues.Red, FValues.Green, FValues.Blue, FValues.Strength});
    TUpdating updating(*this);
    DialEdit5->SetValue(FValues.Time);
    CheckBox1->setChecked(FWait);
}

std::vector<int32_t> TEvCmdFlashForm::FlashParams() const
{
    return {FValues.Red, FValues.Green, FValues.Blue, FValues.Strength, FValues.Time, FWait ? 1 : 0};
}

TFormEvCmd11040::TFormEvCmd11040(QWidget* Owner) : TEvCmdFlashForm(Owner, EvCmd::FlashScreen, LastScreenFlash)
{
    setWindowTitle(tr("Flash Screen"));
}

void TFormEvCmd11040::FormShow()
{
    TakeRemembered();
    if (Lines && Lines->GetCount() > 0)
        ReadFlash(*Lines->GetLine(0), 0);
    ShowFlash();
}

void TFormEvCmd11040::ButtonOkClick()
{
    StoreRemembered();
    Lines->Clear();
    TTavEventScriptLine* line = Lines->Add(EvCmd::FlashScreen, 0);
    line->Params = FlashParams();
}
