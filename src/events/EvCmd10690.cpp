/*
 * Edits the command that changes one of the six screen transitions. The kind decides whether the
 * erase or the show list is visible, and both lists store into the same transition field. FormShow
 * and a change of kind load that field from the system record, an edited line overrides it, and
 * ShowValues brings the widgets in step. OK writes kind and transition as a single line.
 */
#include "EvCmd10690.h"

#include "EvCmdCodes.h"
#include "EvCmdMessageParts.h"
#include "EvCmdSelection.h"
#include "EvCmdTransitions.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

int32_t LastScreenTransitionKind = 0;

namespace {

// Hands the new list back through List. The list is a child of the group, so hiding the group
// hides it too.
QGroupBox* ListGroup(const QString& Title, QComboBox*& List, const QStringList& Names, QWidget* Parent)
{
    auto* group = new QGroupBox(Title, Parent);
    List = new QComboBox(group);
    FillNames(List, Names);
    auto* row = new QHBoxLayout(group);
    row->addWidget(List);
    return group;
}

} // namespace

TFormEvCmd10690::TFormEvCmd10690(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::ChangeScreenTransition)
{
    setWindowTitle(tr("Change Screen Transition"));
    ComboBox1 = new QComboBox(this);
    FillNames(ComboBox1, {tr("Teleport, erase"), tr("Teleport, show"), tr("Battle start, erase"),
                             tr("Battle start, show"), tr("Battle end, erase"), tr("Battle end, show")});
    EraseGroup = ListGroup(tr("Erase transition"), ComboBox2, EraseTransitionNames(), this);
    ShowGroup = ListGroup(tr("Show transition"), ComboBox3, ShowTransitionNames(), this);
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(new QLabel(tr("Transition of"), this));
    kindRow->addWidget(ComboBox1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(kindRow);
    layout->addWidget(EraseGroup);
    layout->addWidget(ShowGroup);
    layout->addLayout(MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, ButtonHelp));
    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int Index) {
        if (Updating() || Index < 0)
            return;
        FKind = Index;
        TakeSystemTransition();
        ShowValues();
    });
    // One handler serves both lists, since the index means the same field; FKind tells which set
    // of names it refers to.
    for (QComboBox* list : {ComboBox2, ComboBox3})
        connect(list, &QComboBox::currentIndexChanged, this, [this](int Index) {
            if (!Updating() && Index >= 0)
                FTransition = Index;
        });
}

void TFormEvCmd10690::TakeSystemTransition()
{
    // An unknown kind or no system record leaves the transition unchanged.
    if (DbSystem && FKind >= 0 && FKind < TTavSystem::TransitionCount)
        FTransition = DbSystem->Transitions[size_t(FKind)];
}

void TFormEvCmd10690::FormShow()
{
    FKind = LastScreenTransitionKind;
    // Taken before the line is read, so the system record's transition serves only when there is
    // no line to edit.
    TakeSystemTransition();
    if (Lines && Lines->GetCount() > 0) {
        const TTavEventScriptLine& line = *Lines->GetLine(0);
        FKind = line.GetParam(0);
        FTransition = line.GetParam(1);
    }
    ShowValues();
}

void TFormEvCmd10690::ShowValues()
{
    // Selecting the kind would otherwise run its handler and replace a transition read from the
    // line with the system record's.
    TUpdating updating(*this);
    SelectListIndex(ComboBox1, FKind);
    // Even kinds erase and odd kinds show: kind 3, battle start show, gives 3 % 2 = 1 and so the
    // show list. Exactly one of the two groups is visible for every value of FKind.
    EraseGroup->setVisible(FKind % 2 == 0);
    ShowGroup->setVisible(FKind % 2 != 0);
    SelectListIndex(ComboBox2, FTransition);
    SelectListIndex(ComboBox3, FTransition);
}

void TFormEvCmd10690::ButtonOkClick()
{
    // The next new command opens on this kind, but with the system record's transition and not the
    // one chosen here.
    LastScreenTransitionKind = FKind;
    Lines->Clear();
    Lines->Add(EvCmd::ChangeScreenTransition, 0, {}, {FKind, FTransition});
}
