/*
 * Builds the widgets that command dialogs have in common and moves command strings in and out of a
 * text box. A box from NewTextCommandMemo is loaded by ShowTextCommandLines and read back by
 * WriteTextCommandLines, with the strings converted from the code page to Unicode and back.
 */
#include "EvCmdMessageParts.h"

#include "CodePage.h"
#include "EvCmdCodes.h"
#include "FixedMemo.h"
#include "TD_Event.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>

#include <string>
#include <vector>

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
    // An exclusive group refuses to uncheck its checked button, so a value outside the group would
    // leave the old choice visible.
    Group->setExclusive(false);
    for (QAbstractButton* button : Group->buttons())
        button->setChecked(Group->id(button) == Id);
    Group->setExclusive(true);
}

TFixedMemo* NewTextCommandMemo(QWidget* Parent)
{
    auto* memo = new TFixedMemo(Parent);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Exactly four rows fit (the box's rule: (height - 6) div line height).
    memo->setFixedHeight(QFontMetrics(memo->font()).height() * TextCommandRows + 6);
    memo->setMinimumWidth(330);
    return memo;
}

void ConnectTextCommandKeys(TFixedMemo* Memo, QPushButton* Ok, QPushButton* Cancel)
{
    // The buttons are held as plain pointers and must live as long as the box can receive keys. A
    // click on a disabled button does nothing, so the keys follow the buttons' state.
    Memo->OnCancel = [Cancel](QObject*) { Cancel->click(); };
    Memo->OnCtrlReturn = [Ok](QObject*) { Ok->click(); };
}

void ShowTextCommandLines(TFixedMemo* Memo, const TTavEventScriptList* Lines)
{
    QStringList texts;
    const bool singleEmpty = Lines && Lines->GetCount() == 1 && Lines->GetLine(0)->StringParam.empty();
    if (Lines && !singleEmpty)
        for (int i = 0; i < Lines->GetCount() && i < TextCommandRows; ++i)
            texts << CodePageToUnicode(Lines->GetLine(i)->StringParam);
    Memo->setPlainText(texts.join(QLatin1Char('\n')));
}

void WriteTextCommandLines(TTavEventScriptList& Lines, int32_t Code, const TFixedMemo* Memo)
{
    std::vector<std::string> texts;
    const QString text = Memo->toPlainText();
    // Splitting an empty text would yield one empty row; this way no row is passed on. Empty rows
    // between others are kept.
    if (!text.isEmpty())
        for (const QString& line : text.split(QLatin1Char('\n')))
            texts.push_back(UnicodeToCodePage(line));
    WriteEvCmdTextLines(Lines, TTavEventScriptLine(Code, 0), texts);
}
