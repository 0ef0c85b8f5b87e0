// Erase Screen: one line, P0 the erase transition (-1 the one set for teleports, else 0 to 19).
#pragma once

#include "EvCmdScreenParts.h"

class TFormEvCmd11010 : public TEvCmdScreenTransitionForm {
    Q_OBJECT
public:
    explicit TFormEvCmd11010(QWidget* Owner);
};
