/*
 * Lets the user pick a hero and edit a text that starts from one of that hero's fields. FormShow
 * loads the hero and text, picking another hero replaces the text with that hero's own, and OK
 * writes one line. Derived forms supply the field through HeroText and the remembered id by
 * reference. The text is held in FText as code page bytes and turned into Unicode only for the
 * edit box.
 */
#include "EvCmd10610.h"

#include "CodePage.h"
#include "DialEdit.h"
#include "EvCmdCodes.h"
#include "EvCmdMessageParts.h"
#include "EvCmdSelection.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

int32_t LastHeroNameId = 1;

TEvCmdHeroTextForm::TEvCmdHeroTextForm(QWidget* Owner, int32_t Code, int32_t& Remembered)
    : TFormEvCmdBase(Owner, Code), FRemembered(Remembered)
{
    ComboBox1 = new QComboBox(this);
    ComboBox1->setMinimumWidth(160);
    OverEdit1 = new TOverEdit(this);
    SetEditMaxBytes(OverEdit1, MaxTextBytes);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Hero"), this), 0, 0);
    grid->addWidget(ComboBox1, 0, 1);
    grid->addWidget(new QLabel(Code == EvCmd::ChangeHeroName ? tr("New name") : tr("New title"), this), 1, 0);
    grid->addWidget(OverEdit1, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, ButtonHelp));
    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int Index) { ComboBox1Change(Index); });
    OverEdit1->OnChange = [this](QObject*) {
        if (!Updating())
            FText = UnicodeToCodePage(OverEdit1->text());
    };
}

void TEvCmdHeroTextForm::FormShow()
{
    TUpdating updating(*this);
    FillNames(ComboBox1, DbPlayer);
    FHero = FRemembered;
    FText.clear();
    // The hero's current text is only a starting point; an existing line overrides both hero and
    // text below.
    if (const TTavPlayerItem* hero = DbPlayer ? DbPlayer->GetById(FHero) : nullptr)
        FText = HeroText(*hero);
    if (Lines && Lines->GetCount() > 0) {
        const TTavEventScriptLine& line = *Lines->GetLine(0);
        FHero = line.GetParam(0);
        FText = line.StringParam;
    }
    ShowValues();
}

void TEvCmdHeroTextForm::ShowValues()
{
    // Without the guard, selecting the hero would run ComboBox1Change and replace the line's text
    // with the hero's own.
    TUpdating updating(*this);
    SelectEntryOfId(ComboBox1, FHero);
    OverEdit1->setText(CodePageToUnicode(FText));
}

void TEvCmdHeroTextForm::ComboBox1Change(int Index)
{
    // Qt reports index -1 when the list has no current entry.
    if (Updating() || Index < 0)
        return;
    FHero = Index + 1;
    // An id with no hero keeps the text as it was.
    if (const TTavPlayerItem* hero = DbPlayer ? DbPlayer->GetById(FHero) : nullptr)
        FText = HeroText(*hero);
    ShowValues();
}

void TEvCmdHeroTextForm::ButtonOkClick()
{
    FRemembered = FHero;
    Lines->Clear();
    Lines->Add(Code(), 0, FText, {FHero});
}

TFormEvCmd10610::TFormEvCmd10610(QWidget* Owner)
    : TEvCmdHeroTextForm(Owner, EvCmd::ChangeHeroName, LastHeroNameId)
{
    setWindowTitle(tr("Change Hero Name"));
}

std::string TFormEvCmd10610::HeroText(const TTavPlayerItem& Hero) const
{
    return Hero.Name;
}
