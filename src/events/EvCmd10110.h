// The message command: up to four text lines, the first on the command line, each further one
// on a continuation line. Also offered in battle events.
#pragma once

#include "EvCmdBase.h"

class QPushButton;
class TFixedMemo;

class TFormEvCmd10110 : public TFormEvCmdBase {
    Q_OBJECT
public:
    explicit TFormEvCmd10110(QWidget* Owner);

    static constexpr int MaxTextLines = 4;

    TFixedMemo* Memo1;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;

protected:
    void FormShow() override;
    void ButtonOkClick() override;
};
