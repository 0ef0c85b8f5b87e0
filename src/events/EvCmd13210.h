// Change battle backdrop: one line without parameters, the backdrop's file name (folder
// "Backdrop") as its string. Opens the backdrop picker instead of a window of its own.
#pragma once

#include "EvCmdBase.h"

class TFormEvCmd13210 : public TFormEvCmdBase {
    Q_OBJECT
public:
    explicit TFormEvCmd13210(QWidget* Owner);
    // True when the picker was confirmed; `Lines` is unchanged otherwise.
    bool Execute() override;
};
