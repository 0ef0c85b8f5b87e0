/*
 * Edits an inn call as three numbers kept in FValues. ReadLine fills them from an existing line,
 * the constructor ties each control to one of them, and Params returns them in the order ReadLine
 * expects. FillLists shows each message set as a sample sentence built from the database
 * vocabulary, so the user chooses by text rather than by number.
 */
#include "EvCmd10730.h"

#include "CodePage.h"
#include "DialEdit.h"
#include "EvCmdCodes.h"
#include "EvCmdSelection.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>

TInnCall LastInnCall;

TFormEvCmd10730::TFormEvCmd10730(QWidget* Owner)
    : TFormEvCmdValues<TInnCall>(Owner, EvCmd::CallInn, tr("Call Inn"), LastInnCall)
{
    ComboBox1 = new QComboBox(this);
    ComboBox1->setMinimumContentsLength(30);
    Content->addWidget(NewRowGroup(tr("Messages"), {ComboBox1}, this));
    DialEdit1 = NewDial(0, 999999, this);
    Content->addWidget(NewRowGroup(tr("Price"), {DialEdit1}, this));
    CheckBox1 = NewCheckBox(tr("Own cases for a stay and for no stay"), this);
    Content->addWidget(CheckBox1);
    StoreOnSelect(ComboBox1, FValues.MessageSet, 0);
    StoreOnChange(DialEdit1, FValues.Price);
    StoreOnClick(CheckBox1, FValues.StayCases);
}

void TFormEvCmd10730::FillLists()
{
    QStringList sets;
    // Without a vocabulary, or without its text 95, the unit stays empty and the samples are built
    // without it.
    const std::string unit = DbVocabulary && DbVocabulary->Text(95) ? *DbVocabulary->Text(95) : std::string();
    // The loop indexes this array by set number, so it needs an entry for every number below
    // InnTypes.
    const char* letters[] = {"A:", "B:"};
    for (int set = 0; set < TTavVocabulary::InnTypes; ++set) {
        const TTavVocabularyInn* inn = DbVocabulary ? DbVocabulary->GetInn(set) : nullptr;
        std::string text = letters[set];
        // A set without an inn entry still adds its bare letter, which keeps list index and set
        // number equal.
        if (inn)
            text += inn->Texts[0] + "x" + unit + inn->Texts[1] + inn->Texts[2];
        sets.append(CodePageToUnicode(text));
    }
    FillNames(ComboBox1, sets);
}

void TFormEvCmd10730::ReadLine(const TTavEventScriptLine& Line)
{
    FValues.MessageSet = Line.GetParam(0);
    FValues.Price = Line.GetParam(1);
    FValues.StayCases = Line.GetParam(2);
}

void TFormEvCmd10730::UpdateControls()
{
    TUpdating updating(*this);
    // A set number the list does not have, such as 2 with two entries, clears the selection
    // instead of showing another set.
    ComboBox1->setCurrentIndex(
        FValues.MessageSet >= 0 && FValues.MessageSet < ComboBox1->count() ? FValues.MessageSet : -1);
    DialEdit1->SetValue(FValues.Price);
    CheckBox1->setChecked(FValues.StayCases != 0);
}

std::vector<int32_t> TFormEvCmd10730::Params() const
{
    return {FValues.MessageSet, FValues.Price, FValues.StayCases};
}
