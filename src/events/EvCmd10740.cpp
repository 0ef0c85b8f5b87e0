/*
 * Edits the hero name entry line through FValues, which ReadLine fills and Params returns in the
 * same parameter order. The hero list comes from the database and is matched by id.
 */
#include "EvCmd10740.h"

#include "EvCmdCodes.h"
#include "EvCmdSelection.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>

THeroNameEntry LastHeroNameEntry;

TFormEvCmd10740::TFormEvCmd10740(QWidget* Owner)
    : TFormEvCmdValues<THeroNameEntry>(Owner, EvCmd::EnterHeroName, tr("Enter Hero Name"), LastHeroNameEntry)
{
    ComboBox1 = new QComboBox(this);
    ComboBox1->setMinimumContentsLength(16);
    Content->addWidget(NewRowGroup(tr("Hero"), {ComboBox1}, this));
    // The order of the captions gives the stored mode: Hiragana is 0, Katakana is 1.
    Content->addWidget(NewRadioRow(tr("Input starts in"),
                                   {QStringLiteral("Hiragana"), QStringLiteral("Katakana")}, InputModeButtons,
                                   this));
    CheckBox1 = NewCheckBox(tr("Show the current name at the start"), this);
    Content->addWidget(CheckBox1);
    // Hero ids start at 1 but list indexes at 0, hence the 1 here: the first entry stands for hero
    // 1.
    StoreOnSelect(ComboBox1, FValues.Hero, 1);
    StoreOnChoose(InputModeButtons, FValues.InputMode);
    StoreOnClick(CheckBox1, FValues.ShowName);
}

void TFormEvCmd10740::FillLists()
{
    FillNames(ComboBox1, DbPlayer);
}

void TFormEvCmd10740::ReadLine(const TTavEventScriptLine& Line)
{
    FValues.Hero = Line.GetParam(0);
    FValues.InputMode = Line.GetParam(1);
    FValues.ShowName = Line.GetParam(2);
}

void TFormEvCmd10740::UpdateControls()
{
    TUpdating updating(*this);
    SelectEntryOfId(ComboBox1, FValues.Hero);
    InputModeButtons.SetChecked(FValues.InputMode);
    // Any nonzero parameter shows as checked.
    CheckBox1->setChecked(FValues.ShowName != 0);
}

std::vector<int32_t> TFormEvCmd10740::Params() const
{
    return {FValues.Hero, FValues.InputMode, FValues.ShowName};
}
