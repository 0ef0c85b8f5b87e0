// The wait command: one line, P0 the time in tenths of a second (0 to 1000).
#pragma once

#include "EvCmdBase.h"

class QLabel;
class QPushButton;
class TDialEdit;

// The time a new wait command starts with; follows the last confirmed wait of the run.
extern int32_t LastWaitTime;

class TFormEvCmd11410 : public TFormEvCmdBase {
    Q_OBJECT
public:
    explicit TFormEvCmd11410(QWidget* Owner);

    TDialEdit* DialEdit1;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;

    // The time the dialog holds.
    int32_t Time() const { return FTime; }

protected:
    void FormShow() override;
    void ButtonOkClick() override;

private:
    void UpdateControls();
    void DialEdit1Change();
    int32_t FTime = 10;
};
