// Name lookups in the database parts (DbSwitch, DbVariable, DbPlayer, ...), shared by the list
// boxes of the database pages and command dialogs and by the event script texts. Each gives a
// plain text and never fails: "?" for a missing entry or while no database exists; a named
// entry gives its name, an unnamed one "". Texts are the model's raw bytes.
#pragma once

#include <cstdint>
#include <string>

class TCatalog;

// The entry's name; "?" when the catalog is missing or holds no such id.
std::string DataItemName(const TCatalog* Catalog, int32_t Id);

// Switch and variable captions carry the number: "0007:Door", or "0012" for an unnamed one.
std::string GetSwitchCaption(int32_t Id);
std::string GetVariableCaption(int32_t Id);
std::string GetHeroName(int32_t Id);
std::string GetSkillName(int32_t Id);
std::string GetItemName(int32_t Id);
std::string GetMonsterName(int32_t Id);
std::string GetMonGroupName(int32_t Id);
std::string GetConditionName(int32_t Id);
std::string GetAnimationName(int32_t Id);
std::string GetChipSetName(int32_t Id);
std::string GetCommonEventName(int32_t Id);
