/*
 * Lets the user pick a level and a skill for one learned skill of a hero and stores the result in
 * the hero's sorted list. EditLearnedSkill sets the starting values and calls Exclude before the
 * dialog runs, since showEvent builds the rows from both. hideEvent copies the choice back into
 * Level and SkillId, where the caller reads it once the dialog has closed. The destructor then
 * keeps the two values in globals, from which the next dialog's constructor starts.
 */
#include "ED_PlayerLearning.h"

#include "CodePage.h"
#include "DialEdit.h"
#include "ED_FormParts.h"
#include "FormPlacement.h"
#include "FrameControls.h"
#include "ModalDialogs.h"
#include "TD_DataBase.h"
#include "TD_Player.h"
#include "TD_Skill.h"

#include <QComboBox>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

// Editing an existing entry, or cancelling, replaces these two as well. A skill of 0, left when
// nothing could be chosen, makes the next dialog start on its first row.
int LastLearningLevel = 1;
int LastLearningSkill = 1;

TFormEDPlayerLearning::TFormEDPlayerLearning(QWidget* Owner)
    : QDialog(Owner), Level(LastLearningLevel), SkillId(LastLearningSkill)
{
    setObjectName(QStringLiteral("FormEDPlayerLearning"));
    setWindowTitle(tr("Learned Skill"));
    setFixedSize(300, 112);
    GroupBox1 = new TFakeGroupBox(this);
    GroupBox1->setGeometry(8, 8, 196, 96);
    GroupBox1->SetCaption(tr("Skill learned"));
    auto* labelLevel = new QLabel(tr("Level:"), GroupBox1);
    labelLevel->setGeometry(12, 22, 60, 20);
    DialEdit1 = new TDialEdit(GroupBox1);
    DialEdit1->setGeometry(76, 20, 70, 22);
    DialEdit1->SetMinValue(1);
    DialEdit1->SetMaxValue(50);
    auto* labelSkill = new QLabel(tr("Skill:"), GroupBox1);
    labelSkill->setGeometry(12, 52, 60, 20);
    ComboBox1 = new QComboBox(GroupBox1);
    ComboBox1->setGeometry(12, 68, 172, 22);
    ComboBox1->setEditable(false);
    AddOkCancel(this, ButtonOk, ButtonCancel, 212, 12, 212, 40);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);

    // One flag per skill, with id n at index n - 1. The size is fixed here, and without a skill
    // database the list is empty, which disables OK in showEvent.
    FExcluded.assign(size_t(DbSkill ? DbSkill->GetCount() : 0), false);
}

TFormEDPlayerLearning::~TFormEDPlayerLearning()
{
    LastLearningLevel = Level;
    LastLearningSkill = SkillId;
}

void TFormEDPlayerLearning::Exclude(int32_t Id)
{
    if (Id >= 1 && Id <= int32_t(FExcluded.size()))
        FExcluded[size_t(Id - 1)] = true;
}

void TFormEDPlayerLearning::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    if (Event->spontaneous())
        return;
    ComboBox1->clear();
    FRowIds.clear();
    int selected = -1;
    for (size_t index = 0; index < FExcluded.size(); ++index) {
        if (FExcluded[index])
            continue;
        const auto* skill = DbSkill ? DbSkill->GetItem(int(index)) : nullptr;
        const int32_t id = int32_t(index + 1);
        ComboBox1->addItem(skill ? CodePageToUnicode(skill->Name) : QString());
        FRowIds.push_back(id);
        // Picks the first offered skill at or above SkillId. With skills 1 to 5, of which 2 and 3
        // are excluded, SkillId 3 selects row 1, skill 4. If none is that high, the selection
        // falls back to row 0 below.
        if (selected < 0 && id >= SkillId)
            selected = int(FRowIds.size()) - 1;
    }
    ComboBox1->setCurrentIndex(FRowIds.empty() ? -1 : std::max(selected, 0));
    // With every skill excluded there is nothing to choose: OK would store skill 0.
    ButtonOk->setEnabled(!FRowIds.empty());
    DialEdit1->SetValue(Level);
    ComboBox1->setFocus();
}

void TFormEDPlayerLearning::hideEvent(QHideEvent* Event)
{
    QDialog::hideEvent(Event);
    // Minimising the window also hides it; the values are taken when the dialog itself closes.
    if (Event->spontaneous())
        return;
    Level = DialEdit1->Value();
    const int row = ComboBox1->currentIndex();
    // The row number is not the skill id, because excluded skills leave gaps. EditLearnedSkill
    // treats the 0 as no change.
    SkillId = row >= 0 && row < int(FRowIds.size()) ? FRowIds[size_t(row)] : 0;
}

int CompareLearnedSkills(const TTavPlayerLearningItem* A, const TTavPlayerLearningItem* B)
{
    if (A->Level != B->Level)
        return A->Level < B->Level ? -1 : 1;
    if (A->SkillId != B->SkillId)
        return A->SkillId < B->SkillId ? -1 : 1;
    return 0;
}

int EditLearnedSkill(QWidget* Owner, TTavPlayerItem& Hero, int Index)
{
    TTavPlayerLearning& list = Hero.LearnedSkills;
    const int count = list.GetCount();
    if (Index < 0 || Index > count || (Index == count && count >= MaxLearnedSkills))
        return -1;
    TTavPlayerLearningItem* entry = Index < count ? list.GetItem(Index) : nullptr;
    TFormEDPlayerLearning form(Owner);
    MoveToOwnerClientPos(&form, 540, 200);
    // A new entry skips this and keeps the remembered values that the constructor set.
    if (entry) {
        form.Level = entry->Level;
        form.SkillId = entry->SkillId;
    }
    for (int i = 0; i < count; ++i)
        if (i != Index)
            form.Exclude(list.GetItem(i)->SkillId);
    if (ExecModal(form) != QDialog::Accepted || form.SkillId < 1)
        return -1;
    // Appended only after OK, so a cancelled new entry leaves the list as it was.
    if (!entry)
        entry = list.Append();
    entry->Level = form.Level;
    entry->SkillId = form.SkillId;
    list.SortAndRenumber([](const TCatalogItem* a, const TCatalogItem* b) {
        return CompareLearnedSkills(static_cast<const TTavPlayerLearningItem*>(a),
                                    static_cast<const TTavPlayerLearningItem*>(b));
    });
    // Sorting may have moved the entry, so Index no longer holds. With levels 5, 10 and 20,
    // changing the first to 15 returns index 1.
    return list.IndexOf(entry);
}
