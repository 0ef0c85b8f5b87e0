#include "EvCmd11030.h"

#include "DialEdit.h"
#include "EvCmdCodes.h"
#include "EvCmdColorControls.h"
#include "EvCmdMessageParts.h"
#include "EvCmdScreenParts.h"
#include "TD_Event.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

TScreenTone LastScreenTone;

TFormEvCmd11030::TFormEvCmd11030(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::SetScreenTone)
{
    setWindowTitle(tr("Set Screen Tone"));
    ToneGroup = new TEvCmdToneGroup(tr("Tone"), this);
    ScrollFrame1 = ToneGroup->Preview;
    TimeAndWait = new TEvCmdTimeAndWait(this);
    DialEdit5 = TimeAndWait->DialTime;
    CheckBox1 = TimeAndWait->CheckWait;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ToneGroup);
    layout->addWidget(TimeAndWait);
    layout->addLayout(MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, ButtonHelp));
    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);

    ToneGroup->Updating = [this] { return Updating(); };
    ToneGroup->OnEdit = [this](int Index, int Value) {
        int32_t* fields[] = {&FValues.Red, &FValues.Green, &FValues.Blue, &FValues.Saturation};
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

void TFormEvCmd11030::FormShow()
{
    FValues = LastScreenTone;
    FWait = SharedWaitFlag;
    if (Lines && Lines->GetCount() > 0) {
        const TTavEventScriptLine& line = *Lines->GetLine(0);
        FValues = {line.GetParam(0), line.GetParam(1), line.GetParam(2), line.GetParam(3), line.GetParam(4)};
        FWait = line.GetParam(5) == 1;
    }
    ShowValues();
}

void TFormEvCmd11030::ShowValues()
{
    // The tone dials first, their sliders and the preview following them.
    ToneGroup->Show({FValues.Red, FValues.Green, FValues.Blue, FValues.Saturation});
    TUpdating updating(*this);
    DialEdit5->SetValue(FValues.Time);
    CheckBox1->setChecked(FWait);
}

void TFormEvCmd11030::ButtonOkClick()
{
    LastScreenTone = FValues;
    SharedWaitFlag = FWait;
    Lines->Clear();
    Lines->Add(EvCmd::SetScreenTone, 0, {},
               {FValues.Red, FValues.Green, FValues.Blue, FValues.Saturation, FValues.Time, FWait ? 1 : 0});
}
