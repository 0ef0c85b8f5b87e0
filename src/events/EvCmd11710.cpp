/*
 * Edits the chipset id of a command: ReadLine takes it from parameter 0, UpdateControls shows it
 * in the list, and Params writes it back as the sole parameter.
 */
#include "EvCmd11710.h"

#include "EvCmdCodes.h"
#include "EvCmdSelection.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

#include <QComboBox>
#include <QGroupBox>

TChipSetChange LastChipSetChange;

TFormEvCmd11710::TFormEvCmd11710(QWidget* Owner)
    : TFormEvCmdValues<TChipSetChange>(Owner, EvCmd::ChangeChipSet, tr("Change Chipset"), LastChipSetChange)
{
    ComboBox1 = new QComboBox(this);
    ComboBox1->setMinimumContentsLength(20);
    Content->addWidget(NewRowGroup(tr("Chipset"), {ComboBox1}, this));
    StoreOnSelect(ComboBox1, FValues.ChipSet, 1);
}

void TFormEvCmd11710::FillLists()
{
    FillNames(ComboBox1, DbChipSet);
}

void TFormEvCmd11710::ReadLine(const TTavEventScriptLine& Line)
{
    FValues.ChipSet = Line.GetParam(0);
}

void TFormEvCmd11710::UpdateControls()
{
    // Marks the form as updating, so that showing the stored id is not taken for a choice by the
    // user.
    TUpdating updating(*this);
    SelectEntryOfId(ComboBox1, FValues.ChipSet);
}

std::vector<int32_t> TFormEvCmd11710::Params() const
{
    return {FValues.ChipSet};
}
