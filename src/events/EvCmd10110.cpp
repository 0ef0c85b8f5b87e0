#include "EvCmd10110.h"

#include "CodePage.h"
#include "EvCmdCodes.h"
#include "FixedMemo.h"
#include "TD_Event.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFormEvCmd10110::TFormEvCmd10110(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::ShowMessage)
{
    setWindowTitle(tr("Show Message"));
    Memo1 = new TFixedMemo(this);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    const QFontMetrics metrics(Memo1->font());
    // Sized so that exactly four lines fit (the memo's own rule: (height - 6) div line height).
    Memo1->setFixedHeight(metrics.height() * MaxTextLines + 6);
    Memo1->setMinimumWidth(330);

    ButtonOk = new QPushButton(tr("OK"), this);
    ButtonCancel = new QPushButton(tr("Cancel"), this);
    ButtonHelp = new QPushButton(tr("Help"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    buttons->addWidget(ButtonHelp);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addLayout(buttons);

    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);
    Memo1->OnCancel = [this](QObject*) { ButtonCancel->click(); };
    Memo1->OnCtrlReturn = [this](QObject*) { ButtonOk->click(); };
}

void TFormEvCmd10110::FormShow()
{
    TUpdating updating(*this);
    QStringList texts;
    const bool single_empty = Lines && Lines->GetCount() == 1 && Lines->GetLine(0)->StringParam.empty();
    if (Lines && !single_empty)
        for (int i = 0; i < Lines->GetCount() && i < MaxTextLines; ++i)
            texts << CodePageToUnicode(Lines->GetLine(i)->StringParam);
    Memo1->setPlainText(texts.join(QLatin1Char('\n')));
    Memo1->setFocus();
}

void TFormEvCmd10110::ButtonOkClick()
{
    std::vector<std::string> texts;
    const QString text = Memo1->toPlainText();
    if (!text.isEmpty())
        for (const QString& line : text.split(QLatin1Char('\n')))
            texts.push_back(UnicodeToCodePage(line));
    WriteEvCmdTextLines(*Lines, TTavEventScriptLine(EvCmd::ShowMessage, 0), texts);
}
