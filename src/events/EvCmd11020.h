// Show Screen: one line, P0 the show transition (-1 the one set for teleports, else 0 to 19).
#pragma once

#include "EvCmdScreenParts.h"

class TFormEvCmd11020 : public TEvCmdScreenTransitionForm {
    Q_OBJECT
public:
    explicit TFormEvCmd11020(QWidget* Owner);
};
