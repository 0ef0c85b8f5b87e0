// Number input: the number of digits (1 to 6) and the variable that receives the number.
// One line, P0 and P1.
#pragma once

#include "EvCmdBase.h"

class QPushButton;
class TDialEdit;

struct TNumberInputSettings {
    int32_t Digits = 1;
    int32_t Variable = 1;
};
// Follows the last confirmed number input of the run.
extern TNumberInputSettings LastNumberInput;

class TFormEvCmd10150 : public TFormEvCmdBase {
    Q_OBJECT
public:
    explicit TFormEvCmd10150(QWidget* Owner);

    TDialEdit* DialDigits;
    QPushButton* ButtonVariable; // shows the variable's caption; a click opens the picker
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;

    const TNumberInputSettings& Settings() const { return FSettings; }

protected:
    void FormShow() override;
    void ButtonOkClick() override;

private:
    void UpdateControls();
    void ButtonVariableClick();
    TNumberInputSettings FSettings;
};
