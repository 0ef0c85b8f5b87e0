// Change enemy condition: one line of three parameters, P0 the member index, P1 0 inflict or
// 1 remove, P2 the condition id.
#pragma once

#include "EvCmdLineForm.h"

class QComboBox;

struct TEnemyConditionChange {
    int32_t Enemy = 0; // the shared remembered member at start
    int32_t Operation = 0;
    int32_t Condition = 1;
};
extern TEnemyConditionChange LastEnemyConditionChange;

class TFormEvCmd13130 : public TFormEvCmdValues<TEnemyConditionChange> {
    Q_OBJECT
public:
    explicit TFormEvCmd13130(QWidget* Owner);

    QComboBox* ComboBox1;          // the members
    TEvCmdRadioGroup RadioButtonB; // operation
    QComboBox* ComboBox2;          // the conditions, entry k for id k + 1

    void UpdateControls() override;

protected:
    void FillLists() override;
    void Restore() override;
    void Remember() override;
    void ReadLine(const TTavEventScriptLine& Line) override;
    std::vector<int32_t> Params() const override;
};
