// Forbid or allow escaping.
#pragma once

#include "EvCmdPermission.h"

// Starts at 0 and reaches the base class through the dialog's constructor.
extern int32_t LastEscapePermission;

class TFormEvCmd11840 : public TFormEvCmdPermission {
    Q_OBJECT
public:
    explicit TFormEvCmd11840(QWidget* Owner);
};
