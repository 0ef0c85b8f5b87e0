// Forbid or allow saving.
#pragma once

#include "EvCmdPermission.h"

// Starts at 0; the constructor passes it to the base class.
extern int32_t LastSavePermission;

class TFormEvCmd11930 : public TFormEvCmdPermission {
    Q_OBJECT
public:
    explicit TFormEvCmd11930(QWidget* Owner);
};
