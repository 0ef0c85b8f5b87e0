// A small database built in code: a few entries in every part, with names, arrays, sub-lists
// and command lists filled, for tests that need a realistic database in memory.
#pragma once

class TTavDataBase;

namespace ardtest {

// Resets the database and fills every part: three heroes, skills, items, monsters, groups,
// terrains, attributes and conditions, two animations and chipsets, vocabulary and system
// texts, five switches and variables, and two common events with command lists.
void FillDataBase(TTavDataBase& db);

} // namespace ardtest
