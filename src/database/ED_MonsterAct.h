// One battle action of a monster: a basic action, a skill or a transformation, the condition
// under which it may be chosen, the switches it turns on or off and its rating. The dialog
// edits a record of its own; a new action starts from the settings of the last dialog. Also
// the texts of the monsters page's action list and the action clipboard.
#pragma once

#include "FormTavBase.h"
#include "TD_Monster.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TDashBox;
class TDialEdit;
class TFakeGroupBox;

// Clipboard format of one monster action; the map's encounter entries use the same number.
inline constexpr unsigned MonsterActionClipboardFormat = 569;
inline constexpr int MaxMonsterActions = 500;
inline constexpr int BasicActionCount = 8;
inline constexpr int ConditionKindCount = 8;

// The settings the next new action starts from; they follow every closed dialog, OK or Cancel.
extern TTavMonsterActItem LastMonsterAction;

// The list texts of an action: its action, its condition and its rating.
QString MonsterActionText(const TTavMonsterActItem& Action);
QString MonsterConditionText(const TTavMonsterActItem& Action);
// The range of condition values A and B of a condition kind (kinds 0 and 1 use none: 0 to 0).
void ConditionValueRange(int Kind, int& Min, int& Max);

// Reads the action on the clipboard into Action. False (Action unchanged) when the clipboard
// holds none, the block is damaged, or its record is no action: the fields every action stores
// (kind, basic action, condition kind) are missing, or a kind, index or id is out of range.
bool PasteMonsterAction(TTavMonsterActItem& Action);

class TFormEDMonsterAct : public TFormTavBase {
    Q_OBJECT
public:
    explicit TFormEDMonsterAct(QWidget* Owner = nullptr);
    // Stores every field of Action as the settings of the next new action.
    ~TFormEDMonsterAct() override;

    TTavMonsterActItem Action{0};
    // Whether switches were renamed in a switch picker, whatever the result.
    bool NamesChanged = false;

    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QComboBox* ComboBox3;
    QComboBox* ComboBox4;
    TFakeGroupBox* GroupCondition;
    TDialEdit* DialEdit1;
    QLabel* Label1;
    TDialEdit* DialEdit2;
    QLabel* Label2;
    TDashBox* DashBox3;
    TDialEdit* DialEdit3;
    QCheckBox* CheckBox1;
    TDashBox* DashBox1;
    QCheckBox* CheckBox2;
    TDashBox* DashBox2;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void FormShow();
    void UpdateConditionControls();
    void UpdateActionControls();
    void ComboBox4Change();
    void PickSwitchOf(int32_t& Field);
    bool FUpdating = false;
};

// The monsters page's edit of the action at Row of the list (Row equal to the number of actions
// for a new one, refused once the monster has 500). The dialog is placed at client point
// (260, 96) of Owner. On OK the action takes the dialog's settings (a new one is appended) and
// its index is returned; -1 otherwise. NamesChanged tells whether switches were renamed.
int EditMonsterAction(QWidget* Owner, TTavMonsterAct& Actions, int Row, bool& NamesChanged);
