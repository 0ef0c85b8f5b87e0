#include "EvCmdSelection.h"

#include "PaintHelpers.h"
#include "TD_Event.h"

#include <QComboBox>
#include <QGridLayout>
#include <QRadioButton>

void ReadKindAndValue(const TTavEventScriptLine& Line, int Index, int32_t& Kind, int32_t& Fixed,
                      int32_t& Variable)
{
    Kind = Line.GetParam(Index);
    if (Kind == KindFixed)
        Fixed = Line.GetParam(Index + 1);
    else if (Kind == KindVariable)
        Variable = Line.GetParam(Index + 1);
}

int32_t ValueOfKind(int32_t Kind, int32_t Fixed, int32_t Variable)
{
    if (Kind == KindFixed)
        return Fixed;
    if (Kind == KindVariable)
        return Variable;
    return 0;
}

TEvCmdSelection::TEvCmdSelection(const QString& FixedCaption, const QString& VariableCaption, QWidget* Parent)
    : QWidget(Parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(Buttons.Add(FixedCaption, this), 0, 0);
    ComboBox1 = new QComboBox(this);
    grid->addWidget(ComboBox1, 0, 1);
    grid->addWidget(Buttons.Add(VariableCaption, this), 1, 0);
    VariableBox = new TEvCmdNumberBox(TNumberBoxKind::Variable, this);
    grid->addWidget(VariableBox, 1, 1);
}

void TEvCmdSelection::SetNames(const QStringList& Names)
{
    ComboBox1->clear();
    ComboBox1->addItems(Names);
}

void TEvCmdSelection::Refresh(int32_t Kind, int32_t& Id, int32_t Variable)
{
    Buttons.SetChecked(Kind);
    SetControlsEnabled(Kind == KindFixed, {ComboBox1});
    SetControlsEnabled(Kind == KindVariable, {VariableBox});
    if (Kind == KindFixed) {
        if (Id > ComboBox1->count())
            Id = 1;
        ComboBox1->setCurrentIndex(Id >= 1 && Id <= ComboBox1->count() ? Id - 1 : -1);
    } else if (Kind == KindVariable)
        VariableBox->SetNumber(Variable);
}
