// Pan screen: one line of five parameters, P0 the operation (0 lock the screen position,
// 1 unlock it, 2 move the screen, 3 return it to its normal position), P1 the direction (0 up,
// 1 right, 2 down, 3 left), P2 the distance in map cells (1 to 100), P3 the speed (1 to 6:
// 1/8, 1/4, 1/2 of normal, normal, double, fourfold), P4 wait (1 yes, 0 no). Values the
// operation does not use are written as they stand.
#pragma once

#include "EvCmdBase.h"
#include "EvCmdOperand.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class TDialEdit;

struct TPanSettings {
    int32_t Operation = 0;
    int32_t Direction = 0;
    int32_t Distance = 1;
    int32_t Speed = 4;
};
extern TPanSettings LastPan;

class TFormEvCmd11060 : public TFormEvCmdBase {
    Q_OBJECT
public:
    explicit TFormEvCmd11060(QWidget* Owner);

    TEvCmdRadioGroup RadioButtonA; // operation, tags 0 to 3
    QGroupBox* DirectionGroup;
    TEvCmdRadioGroup RadioButtonB; // direction: up 0, right 1, down 2, left 3
    QGroupBox* DistanceGroup;
    TDialEdit* DialEdit1; // distance
    QGroupBox* SpeedGroup;
    QComboBox* ComboBox1; // speed - 1
    QGroupBox* OptionGroup;
    QCheckBox* CheckBox1; // wait
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;

    const TPanSettings& Values() const { return FValues; }
    bool Wait() const { return FWait; }

protected:
    void FormShow() override;
    void ButtonOkClick() override;

private:
    void UpdateControls();
    TPanSettings FValues;
    bool FWait = true;
};
