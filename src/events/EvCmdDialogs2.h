// The dialogs of the hero appearance, system setting, sound and movie, screen, character
// action and battle event commands, registered into the dialog registry by code.
#pragma once

#include "EvCmdBase.h"

#include <map>

void RegisterCommandDialogs2(std::map<int32_t, TEvCmdDialogFactory>& Table);

// Puts the remembered values of these dialogs back to their values at start-up.
void ResetCommandDialogs2Values();
