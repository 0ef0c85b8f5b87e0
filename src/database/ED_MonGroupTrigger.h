// The start condition of a battle event page: its text on the monster groups page and the
// dialog that edits it (switches A and B on, a variable at least a value, a turn number, party
// exhaustion, the HP of one enemy of the group and of one hero). The dialog edits a copy; only
// OK writes it back.
#pragma once

#include "FormTavBase.h"
#include "TD_MonGroup.h"

#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TDashBox;
class TDialEdit;

// One part per set condition, in flag order, joined by "; "; "(None)" without any. Names that
// cannot be resolved show "?". The text is in the code page.
std::string BattleConditionText(const TTavBattleEventTrigger& Trigger, const TTavMonGroupItem* Group);
// True when every checked range (exhaustion, enemy HP, hero HP) has its upper end at or above
// its lower end; unchecked ones are not looked at. OK refuses the dialog otherwise.
bool BattleConditionRangesValid(const TTavBattleEventTrigger& Trigger);

class TFormEDMonGroupBattleEventTrigger : public TFormTavBase {
    Q_OBJECT
public:
    static constexpr int ValueLimit = 999999;
    explicit TFormEDMonGroupBattleEventTrigger(QWidget* Owner = nullptr);

    TTavBattleEventTrigger EditTrigger;
    // The group whose members fill the enemy list.
    const TTavMonGroupItem* MonsterGroup = nullptr;
    // A picker renamed switches or variables (whatever the dialog's result).
    bool DataBaseChanged = false;

    QCheckBox* CheckBoxA;
    QCheckBox* CheckBoxB;
    QCheckBox* CheckBoxC;
    QCheckBox* CheckBoxD;
    QCheckBox* CheckBoxE;
    QCheckBox* CheckBoxF;
    QCheckBox* CheckBoxG;
    TDashBox* DashBoxA;
    TDashBox* DashBoxB;
    TDashBox* DashBoxC;
    TDialEdit* DialEditC;
    TDialEdit* DialEditD1;
    TDialEdit* DialEditD2;
    TDialEdit* DialEditE1;
    TDialEdit* DialEditE2;
    QComboBox* ComboBoxF;
    TDialEdit* DialEditF1;
    TDialEdit* DialEditF2;
    QComboBox* ComboBoxG;
    TDialEdit* DialEditG1;
    TDialEdit* DialEditG2;
    QLabel* LabelA;
    QLabel* LabelB;
    QLabel* LabelC1;
    QLabel* LabelC2;
    QLabel* LabelD1;
    QLabel* LabelD2;
    QLabel* LabelE1;
    QLabel* LabelE2;
    QLabel* LabelF1;
    QLabel* LabelF2;
    QLabel* LabelF3;
    QLabel* LabelG1;
    QLabel* LabelG2;
    QLabel* LabelG3;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    // Checks the boxes from the flags, switches each condition's controls with its box and
    // shows the values of the checked ones.
    void ShowTrigger();
    void CheckBoxClick();
    void DashBoxAClick();
    void DashBoxBClick();
    void DashBoxCClick();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void FormShow();
    void PickSwitchOf(int32_t& Field);
    bool FLoading = false;
};
