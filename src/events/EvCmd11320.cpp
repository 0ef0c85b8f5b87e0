#include "EvCmd11320.h"

#include "EvCmdCodes.h"
#include "TD_Event.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

int32_t LastFlashTarget = EvCmdCharacter::Hero;
// The character flash starts with a time of one second.
TTimedColor LastCharacterFlash{31, 31, 31, 31, 10};

TFormEvCmd11320::TFormEvCmd11320(QWidget* Owner)
    : TEvCmdFlashForm(Owner, EvCmd::FlashCharacter, LastCharacterFlash), FTargets(new QComboBox(this))
{
    setWindowTitle(tr("Flash Character"));
    ComboBox1 = FTargets.List();
    ComboBox1->setMinimumWidth(180);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Character"), this));
    row->addWidget(ComboBox1, 1);
    FormLayout->insertLayout(0, row);
    FTargets.StoreIdOnSelect(FTarget, [this] { return Updating(); });
}

void TFormEvCmd11320::FormShow()
{
    // Without a map (a common event edited with no map open) only the fixed characters remain.
    FTargets.Fill({{tr("Hero"), EvCmdCharacter::Hero},
                   {tr("Small ship"), EvCmdCharacter::SmallShip},
                   {tr("Big ship"), EvCmdCharacter::BigShip},
                   {tr("Airship"), EvCmdCharacter::Airship},
                   {tr("This event"), EvCmdCharacter::ThisEvent}},
                  *this);
    TakeRemembered();
    FTarget = LastFlashTarget;
    if (Lines && Lines->GetCount() > 0) {
        FTarget = Lines->GetLine(0)->GetParam(0);
        ReadColor(*Lines->GetLine(0), 1);
    }
    ShowColor();
    // A target that is not on the map (any more) selects nothing and is kept.
    FTargets.Select(FTarget, FTarget);
}

void TFormEvCmd11320::ButtonOkClick()
{
    StoreRemembered();
    LastFlashTarget = FTarget;
    std::vector<int32_t> params = ColorParams();
    params.insert(params.begin(), FTarget);
    Lines->Clear();
    Lines->Add(EvCmd::FlashCharacter, 0)->Params = params;
}
