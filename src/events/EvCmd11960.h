// Forbid or allow the system menu.
#pragma once

#include "EvCmdPermission.h"

extern int32_t LastMenuPermission;

class TFormEvCmd11960 : public TFormEvCmdPermission {
    Q_OBJECT
public:
    explicit TFormEvCmd11960(QWidget* Owner);
};
