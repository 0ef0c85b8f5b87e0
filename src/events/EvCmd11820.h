// Forbid or allow teleporting.
#pragma once

#include "EvCmdPermission.h"

// Starts at 0; the dialog's constructor hands it to the base class.
extern int32_t LastTeleportPermission;

class TFormEvCmd11820 : public TFormEvCmdPermission {
    Q_OBJECT
public:
    explicit TFormEvCmd11820(QWidget* Owner);
};
