/*
 * Edits a comment as plain text in a memo. FormShow converts the stored lines from the code page
 * to Unicode and joins them, and ButtonOkClick splits the text at the line breaks and converts
 * each piece back, one piece to a script line.
 */
#include "EvCmd12410.h"

#include "CodePage.h"
#include "EvCmdCodes.h"
#include "EvCmdMessageParts.h"
#include "FixedMemo.h"
#include "TD_Event.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QVBoxLayout>

TFormEvCmd12410::TFormEvCmd12410(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::Comment)
{
    setWindowTitle(tr("Comment"));
    Memo1 = new TFixedMemo(this);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Exactly four lines fit (the memo's rule: (height - 6) div line height).
    Memo1->setFixedHeight(QFontMetrics(Memo1->font()).height() * MaxTextLines + 6);
    Memo1->setMinimumWidth(330);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addLayout(MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, ButtonHelp));
    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);
    Memo1->OnCancel = [this](QObject*) { ButtonCancel->click(); };
    Memo1->OnCtrlReturn = [this](QObject*) { ButtonOk->click(); };
}

void TFormEvCmd12410::FormShow()
{
    TUpdating updating(*this);
    QStringList texts;
    // A single empty line opens as an empty box.
    const bool singleEmpty = Lines && Lines->GetCount() == 1 && Lines->GetLine(0)->StringParam.empty();
    if (Lines && !singleEmpty)
        for (int i = 0; i < Lines->GetCount() && i < MaxTextLines; ++i)
            texts << CodePageToUnicode(Lines->GetLine(i)->StringParam);
    Memo1->setPlainText(texts.join(QLatin1Char('\n')));
    Memo1->setFocus();
}

void TFormEvCmd12410::ButtonOkClick()
{
    std::vector<std::string> texts;
    const QString text = Memo1->toPlainText();
    // Splitting an empty string would give one empty piece, so the test makes an empty memo pass
    // no texts at all.
    if (!text.isEmpty())
        for (const QString& line : text.split(QLatin1Char('\n')))
            texts.push_back(UnicodeToCodePage(line));
    WriteEvCmdTextLines(*Lines, TTavEventScriptLine(EvCmd::Comment, 0), texts);
}
