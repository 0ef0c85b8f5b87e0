// Comment: up to four text lines that the player ignores, the first on the command line, each
// further one on a continuation line. Also offered in battle events.
#pragma once

#include "EvCmdBase.h"

class QPushButton;
class TFixedMemo;

class TFormEvCmd12410 : public TFormEvCmdBase {
    Q_OBJECT
public:
    explicit TFormEvCmd12410(QWidget* Owner);

    static constexpr int MaxTextLines = 4;

    TFixedMemo* Memo1;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;

protected:
    void FormShow() override;
    void ButtonOkClick() override;
};
