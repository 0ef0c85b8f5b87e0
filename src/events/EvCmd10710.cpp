/*
 * Edits the command that starts a battle. The settings are collected in FValues: ReadLine fills it
 * from an existing line, the widgets store into its fields, and UpdateControls shows it again.
 * Params and StringParam turn it back into the command's six parameters and its string. Fields
 * that the chosen kind does not use keep their values, so switching a kind back and forth loses
 * nothing while the dialog is open.
 */
#include "EvCmd10710.h"

#include "CodePage.h"
#include "DashBox.h"
#include "EvCmdCodes.h"
#include "EvCmdSelection.h"
#include "PaintHelpers.h"
#include "PickerProtocol.h"
#include "SelPictures.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>

// Handed to the base form by the constructor as this command's remembered settings.
TBattleStart LastBattleStart;

TFormEvCmd10710::TFormEvCmd10710(QWidget* Owner)
    : TFormEvCmdValues<TBattleStart>(Owner, EvCmd::StartBattle, tr("Start Battle"), LastBattleStart)
{
    // This call sets Group, so it has to come before the lines that use it. ComboBox1 and DashBox1
    // are only further names for controls inside that group, not controls of their own.
    Content->addWidget(NewSelectionGroup(tr("Monster group"), Group, this));
    ComboBox1 = Group->ComboBox1;
    ComboBox1->setMinimumContentsLength(16);
    DashBox1 = Group->VariableBox;

    auto* backdrop = new QGroupBox(tr("Backdrop"), this);
    auto* grid = new QGridLayout(backdrop);
    grid->addWidget(BackdropButtons.Add(tr("As the terrain gives it"), backdrop), 0, 0, 1, 2);
    grid->addWidget(BackdropButtons.Add(tr("Picture"), backdrop), 1, 0);
    DashBox2 = new TDashBox(backdrop);
    grid->addWidget(DashBox2, 1, 1);
    grid->setColumnStretch(1, 1);
    Content->addWidget(backdrop);

    auto* outcome = new QHBoxLayout;
    auto* escape = new QGroupBox(tr("Escape"), this);
    auto* escapeColumn = new QVBoxLayout(escape);
    // The order of the captions has to follow the numbers of P3: 0 impossible, 1 the event stops,
    // 2 own case. The defeat captions below follow P4 in the same way.
    for (const QString& caption : {tr("Impossible"), tr("The event stops"), tr("Own case")})
        escapeColumn->addWidget(EscapeButtons.Add(caption, escape));
    auto* defeat = new QGroupBox(tr("Defeat"), this);
    auto* defeatColumn = new QVBoxLayout(defeat);
    for (const QString& caption : {tr("Game over"), tr("Own case")})
        defeatColumn->addWidget(DefeatButtons.Add(caption, defeat));
    defeatColumn->addStretch();
    outcome->addWidget(escape);
    outcome->addWidget(defeat);
    Content->addLayout(outcome);
    CheckBox1 = NewCheckBox(tr("First strike"), this);
    Content->addWidget(CheckBox1);

    StoreOnChoose(Group->Buttons, FValues.GroupKind, true);
    StoreOnSelect(ComboBox1, FValues.Group, 1);
    StoreOnPicked(DashBox1, FValues.GroupVariable);
    StoreOnChoose(BackdropButtons, FValues.BackdropKind, true);
    // The picture box gets its own handler because it opens a picker and stores a file name, not a
    // number.
    DashBox2->OnClick = [this](QObject*) { DashBox2Click(); };
    StoreOnChoose(EscapeButtons, FValues.Escape);
    StoreOnChoose(DefeatButtons, FValues.Defeat);
    StoreOnClick(CheckBox1, FValues.FirstStrike);
}

void TFormEvCmd10710::FillLists()
{
    FillNames(ComboBox1, DbMonGroup);
}

void TFormEvCmd10710::ReadLine(const TTavEventScriptLine& Line)
{
    // P0 and P1 are read together, since P0 decides whether P1 is a group id or a variable number.
    // Parameters {1, 12} mean the group held in variable 12, {0, 12} mean group 12.
    ReadKindAndValue(Line, 0, FValues.GroupKind, FValues.Group, FValues.GroupVariable);
    FValues.BackdropKind = Line.GetParam(2);
    FValues.Backdrop = Line.StringParam;
    FValues.Escape = Line.GetParam(3);
    FValues.Defeat = Line.GetParam(4);
    FValues.FirstStrike = Line.GetParam(5);
}

void TFormEvCmd10710::UpdateControls()
{
    // Marks the form as updating while the widgets are set from FValues, so these changes can be
    // told from the user's.
    TUpdating updating(*this);
    Group->RefreshKeepingId(FValues.GroupKind, FValues.Group, FValues.GroupVariable);
    BackdropButtons.SetChecked(FValues.BackdropKind);
    // The picture can be chosen only for backdrop kind 1. For the terrain's backdrop the box is
    // disabled and its text is not set.
    SetControlsEnabled(FValues.BackdropKind == 1, {DashBox2});
    if (FValues.BackdropKind == 1)
        DashBox2->SetText(CodePageToUnicode(FValues.Backdrop));
    EscapeButtons.SetChecked(FValues.Escape);
    DefeatButtons.SetChecked(FValues.Defeat);
    CheckBox1->setChecked(FValues.FirstStrike != 0);
}

void TFormEvCmd10710::DashBox2Click()
{
    // The picker starts on the current name, and FValues.Backdrop changes only through the second
    // lambda. The box shows the new name once UpdateControls has run.
    const bool ok = RunPicker(
        FormSelBackdrop, this, [this](TFormSelBackdrop& Form) { Form.FileName = FValues.Backdrop; },
        [this](TFormSelBackdrop& Form) { FValues.Backdrop = Form.FileName; });
    if (ok)
        UpdateControls();
}

std::vector<int32_t> TFormEvCmd10710::Params() const
{
    // The order is that of P0 to P5 and has to match ReadLine. P1 is a single slot, filled from
    // Group or GroupVariable according to the kind: kind 1 with variable 12 gives {1, 12, ...}.
    return {FValues.GroupKind,    ValueOfKind(FValues.GroupKind, FValues.Group, FValues.GroupVariable),
            FValues.BackdropKind, FValues.Escape,
            FValues.Defeat,       FValues.FirstStrike};
}

std::string TFormEvCmd10710::StringParam() const
{
    // A picture name kept from an earlier choice is not written when the terrain gives the
    // backdrop.
    return FValues.BackdropKind == 1 ? FValues.Backdrop : std::string();
}
