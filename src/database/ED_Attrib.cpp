/*
 * Builds the attributes page and ties its controls to the current record in both directions. The
 * constructor creates the controls, then binds the change handlers that write into the record, and
 * calls FinishCreate last; LoadEntry copies the record's fields back into the controls.
 */
#include "ED_Attrib.h"

#include "DialEdit.h"
#include "FrameControls.h"
#include "TD_DataBase.h"

#include <QLabel>
#include <QRadioButton>

TDataListPosition EDAttribListPosition;

TFormEDAttrib::TFormEDAttrib(QWidget* Owner)
    : TDataListPage(Owner, *DbAttrib, ClipboardNumber, EDAttribListPosition)
{
    setObjectName(QStringLiteral("FormEDAttrib"));
    OverEdit1 = AddNameEdit(this, 200, 8, 160);

    auto* kind = new TFakeGroupBox(this);
    kind->setGeometry(200, 56, 240, 70);
    kind->SetCaption(tr("Kind"));
    RadioButton1 = new QRadioButton(tr("Weapon attribute"), kind);
    RadioButton1->setGeometry(10, 18, 200, 20);
    RadioButton2 = new QRadioButton(tr("Magic attribute"), kind);
    RadioButton2->setGeometry(10, 42, 200, 20);

    auto* rates = new TFakeGroupBox(this);
    rates->setGeometry(200, 136, 240, 150);
    rates->SetCaption(tr("Effect rate by resistance rank (%)"));
    // AddRankEdits fills the array in rank order, so the first edit belongs to RateA and the last
    // to RateE.
    TDialEdit* rateEdits[5];
    AddRankEdits(rates, rateEdits, 1000, 90, 24);
    DialEdit1 = rateEdits[0];
    DialEdit2 = rateEdits[1];
    DialEdit3 = rateEdits[2];
    DialEdit4 = rateEdits[3];
    DialEdit5 = rateEdits[4];

    OnNameChange(OverEdit1, NameBytes);
    // The button's place in the list is the stored value: 0 for weapon, 1 for magic. LoadEntry
    // must list the buttons in the same order.
    OnRadioChange({RadioButton1, RadioButton2}, [this](int Kind) { Entry()->Kind = uint8_t(Kind); });
    OnDialChange(DialEdit1, [this](int V) { Entry()->RateA = V; });
    OnDialChange(DialEdit2, [this](int V) { Entry()->RateB = V; });
    OnDialChange(DialEdit3, [this](int V) { Entry()->RateC = V; });
    OnDialChange(DialEdit4, [this](int V) { Entry()->RateD = V; });
    OnDialChange(DialEdit5, [this](int V) { Entry()->RateE = V; });
    FinishCreate();
}

TTavAttribItem* TFormEDAttrib::Entry() const
{
    // The cast relies on the page having been built on DbAttrib.
    return static_cast<TTavAttribItem*>(CurrentEntry);
}

void TFormEDAttrib::LoadEntry()
{
    const TTavAttribItem& a = *Entry();
    SetText(OverEdit1, a.Name);
    SetRadio({RadioButton1, RadioButton2}, a.Kind);
    DialEdit1->SetValue(a.RateA);
    DialEdit2->SetValue(a.RateB);
    DialEdit3->SetValue(a.RateC);
    DialEdit4->SetValue(a.RateD);
    DialEdit5->SetValue(a.RateE);
}
