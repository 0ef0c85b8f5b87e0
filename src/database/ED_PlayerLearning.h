// The learned-skill dialog of the heroes page: a level and one skill of the database, chosen
// from the skills the hero does not learn elsewhere.
#pragma once

#include <QDialog>

#include <cstdint>
#include <vector>

class QComboBox;
class QPushButton;
class TDialEdit;
class TFakeGroupBox;
class TTavPlayerItem;
class TTavPlayerLearningItem;

// The level and skill that a new entry starts with; they follow the last dialog for the run.
extern int LastLearningLevel;
extern int LastLearningSkill;

class TFormEDPlayerLearning : public QDialog {
    Q_OBJECT
public:
    // Takes the current number of skills of DbSkill and the remembered level and skill.
    explicit TFormEDPlayerLearning(QWidget* Owner);
    // Stores Level and SkillId as the remembered values, whatever closed the dialog.
    ~TFormEDPlayerLearning() override;

    // Leaves a skill out of the choice; ids outside 1 to the number of skills are ignored.
    void Exclude(int32_t Id);

    // In: the entry edited; out after the dialog closed (OK or Cancel): the values chosen,
    // skill 0 when no skill could be chosen.
    int Level;
    int SkillId;

    // The skill id of each row of ComboBox1.
    const std::vector<int32_t>& RowSkillIds() const { return FRowIds; }

    TFakeGroupBox* GroupBox1;
    QComboBox* ComboBox1;
    TDialEdit* DialEdit1;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

protected:
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;

private:
    std::vector<bool> FExcluded;
    std::vector<int32_t> FRowIds;
};

// Sort order of learned skills: level ascending, then skill id ascending.
int CompareLearnedSkills(const TTavPlayerLearningItem* A, const TTavPlayerLearningItem* B);

// The heroes page's edit command on the learned skill at Index (an existing entry; Index equal
// to the number of entries for a new one, refused once the hero has 500). The dialog is placed
// at client point (540, 200) of Owner and offers every skill but those of the hero's other
// entries. On OK the entry takes the values chosen, the list is sorted and renumbered 1 to n,
// and the edited entry's new index is returned; -1 when nothing changed.
int EditLearnedSkill(QWidget* Owner, TTavPlayerItem& Hero, int Index);
inline constexpr int MaxLearnedSkills = 500;
