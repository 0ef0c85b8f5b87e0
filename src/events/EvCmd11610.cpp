/*
 * Edits the variable and the four flags of a key input command. The base form is given
 * LastKeyInput as the remembered record, while ReadLine and Params convert between FValues and the
 * line's five parameters.
 */
#include "EvCmd11610.h"

#include "EvCmdCodes.h"
#include "TD_Event.h"

#include <QCheckBox>
#include <QGroupBox>

TKeyInput LastKeyInput;

TFormEvCmd11610::TFormEvCmd11610(QWidget* Owner)
    : TFormEvCmdValues<TKeyInput>(Owner, EvCmd::KeyInput, tr("Key Input"), LastKeyInput)
{
    DashBox1 = new TEvCmdNumberBox(TNumberBoxKind::Variable, this);
    Content->addWidget(NewRowGroup(tr("Variable for the key code"), {DashBox1}, this));
    StoreOnPicked(DashBox1, FValues.Variable);
    CheckBoxes[0] = NewCheckBox(tr("Wait until a key is pressed"), this);
    auto* keys = new QGroupBox(tr("Keys"), this);
    auto* column = new QVBoxLayout(keys);
    const QString captions[] = {tr("Direction keys (1 to 4)"), tr("Decision key (5)"), tr("Cancel key (6)")};
    // Box 0 is the wait option made above, so the keys start at 1 and their captions at i - 1.
    for (int i = 1; i < 4; ++i) {
        CheckBoxes[size_t(i)] = NewCheckBox(captions[i - 1], keys);
        column->addWidget(CheckBoxes[size_t(i)]);
    }
    Content->addWidget(CheckBoxes[0]);
    Content->addWidget(keys);
    for (size_t i = 0; i < 4; ++i)
        StoreOnClick(CheckBoxes[i], FValues.Flags[i]);
}

void TFormEvCmd11610::ReadLine(const TTavEventScriptLine& Line)
{
    FValues.Variable = Line.GetParam(0);
    // Flags follow the variable: Flags[0], the wait option, is P1 and Flags[3], the cancel key, is
    // P4. Params must keep this order.
    for (int i = 0; i < 4; ++i)
        FValues.Flags[size_t(i)] = Line.GetParam(i + 1);
}

void TFormEvCmd11610::UpdateControls()
{
    TUpdating updating(*this);
    DashBox1->SetNumber(FValues.Variable);
    for (size_t i = 0; i < 4; ++i)
        CheckBoxes[i]->setChecked(FValues.Flags[i] != 0);
}

std::vector<int32_t> TFormEvCmd11610::Params() const
{
    return {FValues.Variable, FValues.Flags[0], FValues.Flags[1], FValues.Flags[2], FValues.Flags[3]};
}
