/*
 * Edits the four message window options and writes them as one command line. FormShow starts from
 * the last confirmed options, lets an existing line override them, and UpdateControls shows the
 * result. Clicks then go straight into FOptions, so OK builds the line without reading a control.
 * LastMessageOptions changes on OK alone, so a cancelled form leaves the defaults for the next one
 * as they were.
 */
#include "EvCmd10120.h"

#include "EvCmdCodes.h"
#include "EvCmdMessageParts.h"
#include "TD_Event.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TMessageOptions LastMessageOptions;

namespace {

// Builds a titled row of radio buttons whose ids are their positions in Texts. The ids are stored
// as parameter values, so reordering the captions would change the meaning of existing data:
// "Bottom", third in its list, is saved as 2.
QButtonGroup* AddRadioGroup(QWidget* Form, QVBoxLayout* Layout, const QString& Title,
                            const QStringList& Texts)
{
    auto* box = new QGroupBox(Title, Form);
    auto* row = new QHBoxLayout(box);
    auto* group = new QButtonGroup(Form);
    for (int i = 0; i < Texts.size(); ++i) {
        auto* radio = new QRadioButton(Texts[i], box);
        group->addButton(radio, i);
        row->addWidget(radio);
    }
    Layout->addWidget(box);
    return group;
}

} // namespace

TFormEvCmd10120::TFormEvCmd10120(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::SetMessageOptions)
{
    setWindowTitle(tr("Message Options"));
    auto* layout = new QVBoxLayout(this);
    TypeGroup = AddRadioGroup(this, layout, tr("Window"), {tr("Normal"), tr("Transparent")});
    PositionGroup = AddRadioGroup(this, layout, tr("Position"), {tr("Top"), tr("Middle"), tr("Bottom")});
    auto* options = new QGroupBox(tr("Options"), this);
    auto* column = new QVBoxLayout(options);
    CheckAvoidHero = new QCheckBox(tr("Move the window so that it does not cover the hero"), options);
    CheckEventsMove = new QCheckBox(tr("Let other events move while a message is shown"), options);
    column->addWidget(CheckAvoidHero);
    column->addWidget(CheckEventsMove);
    layout->addWidget(options);

    auto* buttons = MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, ButtonHelp);
    layout->addLayout(buttons);

    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);
    connect(TypeGroup, &QButtonGroup::idClicked, this, [this](int Id) {
        if (!Updating())
            FOptions.WindowType = Id;
    });
    connect(PositionGroup, &QButtonGroup::idClicked, this, [this](int Id) {
        if (!Updating())
            FOptions.Position = Id;
    });
    // A check box emits toggled for setChecked too, not just for a user's click, which is why the
    // handler asks Updating().
    connect(CheckAvoidHero, &QCheckBox::toggled, this, [this](bool On) {
        if (!Updating())
            FOptions.AvoidHero = On;
    });
    connect(CheckEventsMove, &QCheckBox::toggled, this, [this](bool On) {
        if (!Updating())
            FOptions.EventsMove = On;
    });
}

void TFormEvCmd10120::FormShow()
{
    FOptions = LastMessageOptions;
    if (Lines && Lines->GetCount() > 0) {
        const TTavEventScriptLine& line = *Lines->GetLine(0);
        FOptions.WindowType = line.GetParam(0);
        FOptions.Position = line.GetParam(1);
        // Any nonzero parameter counts as on, and OK writes it back as 1: a stored 5 becomes 1.
        FOptions.AvoidHero = line.GetParam(2) != 0;
        FOptions.EventsMove = line.GetParam(3) != 0;
    }
    UpdateControls();
}

void TFormEvCmd10120::UpdateControls()
{
    TUpdating updating(*this);
    // A value outside the groups checks no button and is written back as it came.
    CheckGroupButton(TypeGroup, FOptions.WindowType);
    CheckGroupButton(PositionGroup, FOptions.Position);
    CheckAvoidHero->setChecked(FOptions.AvoidHero);
    CheckEventsMove->setChecked(FOptions.EventsMove);
}

void TFormEvCmd10120::ButtonOkClick()
{
    LastMessageOptions = FOptions;
    // Whatever Lines held before, the result is exactly one line.
    Lines->Clear();
    Lines->Add(
        EvCmd::SetMessageOptions, 0, {},
        {FOptions.WindowType, FOptions.Position, FOptions.AvoidHero ? 1 : 0, FOptions.EventsMove ? 1 : 0});
}
