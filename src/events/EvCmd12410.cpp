#include "EvCmd12410.h"

#include "EvCmdCodes.h"
#include "EvCmdMessageParts.h"
#include "FixedMemo.h"

#include <QPushButton>
#include <QVBoxLayout>

TFormEvCmd12410::TFormEvCmd12410(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::Comment)
{
    setWindowTitle(tr("Comment"));
    Memo1 = NewTextCommandMemo(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addLayout(MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, ButtonHelp));
    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);
    ConnectTextCommandKeys(Memo1, ButtonOk, ButtonCancel);
}

void TFormEvCmd12410::FormShow()
{
    TUpdating updating(*this);
    ShowTextCommandLines(Memo1, Lines);
    Memo1->setFocus();
}

void TFormEvCmd12410::ButtonOkClick()
{
    WriteTextCommandLines(*Lines, EvCmd::Comment, Memo1);
}
