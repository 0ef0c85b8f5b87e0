/*
 * Edits a choice command, which is a block of lines: the command itself, a case line per choice at
 * the same indent, and the bodies under them. FormShow splits it, keeping the bodies in FBodies
 * and putting the case texts into the edits. OK puts the block together again through
 * WriteEvCmdBlock, from the new texts and the kept bodies.
 */
#include "EvCmd10140.h"

#include "CodePage.h"
#include "DialEdit.h"
#include "EvCmdCodes.h"
#include "EvCmdMessageParts.h"
#include "TD_Event.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFormEvCmd10140::TFormEvCmd10140(QWidget* Owner)
    : TFormEvCmdBase(Owner, EvCmd::ShowChoices), FBodies(std::make_unique<TEvCmdBlockBodies>())
{
    setWindowTitle(tr("Show Choices"));
    auto* choices = new QGroupBox(tr("Choices"), this);
    auto* grid = new QGridLayout(choices);
    auto* cancel = new QGroupBox(tr("When cancelled"), this);
    auto* cancelColumn = new QVBoxLayout(cancel);
    CancelGroup = new QButtonGroup(this);
    auto* ignored = new QRadioButton(tr("Ignore"), cancel);
    CancelGroup->addButton(ignored, 0);
    cancelColumn->addWidget(ignored);
    for (int i = 0; i < ChoiceCount; ++i) {
        grid->addWidget(new QLabel(tr("Choice %1").arg(i + 1), choices), i, 0);
        ChoiceEdits[i] = new TOverEdit(choices);
        SetEditMaxBytes(ChoiceEdits[i], MaxChoiceBytes);
        grid->addWidget(ChoiceEdits[i], i, 1);
        auto* radio = new QRadioButton(tr("Same as choice %1").arg(i + 1), cancel);
        // Ids are one above the choice's index because 0 means ignore: the first choice gets 1,
        // the fourth 4, and the branch below 5.
        CancelGroup->addButton(radio, i + 1);
        cancelColumn->addWidget(radio);
    }
    auto* branch = new QRadioButton(tr("Branch of its own"), cancel);
    CancelGroup->addButton(branch, CancelBranch);
    cancelColumn->addWidget(branch);

    auto* buttons = MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, ButtonHelp);
    auto* row = new QHBoxLayout;
    row->addWidget(choices);
    row->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);

    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);
    connect(CancelGroup, &QButtonGroup::idClicked, this, [this](int Id) {
        if (!Updating())
            FCancelCase = Id;
    });
}

// Defined here because the header just forward-declares TEvCmdBlockBodies, and unique_ptr needs
// the complete type to delete it.
TFormEvCmd10140::~TFormEvCmd10140() = default;

void TFormEvCmd10140::FormShow()
{
    TUpdating updating(*this);
    std::array<QString, ChoiceCount> texts;
    if (!Lines || Lines->GetCount() == 0) {
        // Written into the game data as they stand, so not translated.
        texts = {QStringLiteral("Yes"), QStringLiteral("No"), QString(), QString()};
        // A new command treats cancelling as its second choice, "No".
        FCancelCase = 2;
        FBodies = std::make_unique<TEvCmdBlockBodies>();
    } else {
        const TTavEventScriptLine& command = *Lines->GetLine(0);
        FCancelCase = command.GetParam(0);
        FBodies = std::make_unique<TEvCmdBlockBodies>(*Lines);
        for (int i = 1; i < Lines->GetCount(); ++i) {
            const TTavEventScriptLine& line = *Lines->GetLine(i);
            const int32_t choice = line.GetParam(0);
            // Choices nested inside a body have a deeper indent and are passed over. The range
            // check keeps the parameter within the four slots of texts. If two case lines carry
            // the same number, the later text wins.
            if (line.Indent == command.Indent && line.Code == EvCmd::ChoiceCase && choice >= 0 &&
                choice < ChoiceCount)
                texts[size_t(choice)] = CodePageToUnicode(line.StringParam);
        }
    }
    for (int i = 0; i < ChoiceCount; ++i)
        ChoiceEdits[size_t(i)]->setText(texts[size_t(i)]);
    CheckGroupButton(CancelGroup, FCancelCase);
    ChoiceEdits[0]->setFocus();
}

void TFormEvCmd10140::ButtonOkClick()
{
    // Counts up to the last filled edit, so gaps survive: "Yes", empty, "Maybe", empty gives 3
    // choices and the joined text "Yes//Maybe". With all edits empty, one empty choice is still
    // written.
    int count = 1;
    for (int i = 0; i < ChoiceCount; ++i)
        if (!ChoiceEdits[size_t(i)]->text().isEmpty())
            count = i + 1;
    std::vector<std::string> texts;
    std::string joined;
    for (int i = 0; i < count; ++i) {
        texts.push_back(UnicodeToCodePage(ChoiceEdits[size_t(i)]->text()));
        if (i > 0)
            joined += '/';
        joined += texts.back();
    }
    const TTavEventScriptLine command(EvCmd::ShowChoices, 0, joined, {FCancelCase});
    // The kept bodies live in their own list, so Lines may be rewritten while they are copied.
    WriteEvCmdBlock(*Lines, command, *FBodies, texts);
}
