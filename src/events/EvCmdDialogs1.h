// Registers the dialogs of the hero state, battle, shop, inn and name entry, place and vehicle,
// picture and battle animation, and wait, input, map, teleport, escape, save and menu commands.
#pragma once

#include "EvCmdBase.h"

#include <cstdint>
#include <map>

void RegisterCommandDialogs1(std::map<int32_t, TEvCmdDialogFactory>& Table);
