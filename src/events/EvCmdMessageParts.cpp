#include "EvCmdMessageParts.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout* MakeOkCancelHelpRow(QWidget* Form, QPushButton*& Ok, QPushButton*& Cancel, QPushButton*& Help)
{
    Ok = new QPushButton(QCoreApplication::translate("TFormEvCmdBase", "OK"), Form);
    Cancel = new QPushButton(QCoreApplication::translate("TFormEvCmdBase", "Cancel"), Form);
    Help = new QPushButton(QCoreApplication::translate("TFormEvCmdBase", "Help"), Form);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(Ok);
    row->addWidget(Cancel);
    row->addWidget(Help);
    return row;
}

void CheckGroupButton(QButtonGroup* Group, int Id)
{
    Group->setExclusive(false);
    for (QAbstractButton* button : Group->buttons())
        button->setChecked(Group->id(button) == Id);
    Group->setExclusive(true);
}
