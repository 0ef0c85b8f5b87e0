// Registers the dialogs of the flow control commands: conditional branch, label, jump to label,
// call event and comment (the loop and the commands written at once are built in).
#pragma once

#include "EvCmdBase.h"

#include <cstdint>
#include <map>

void RegisterFlowControlDialogs(std::map<int32_t, TEvCmdDialogFactory>& Table);
