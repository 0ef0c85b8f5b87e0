/*
 * Turns a database id into display text through two helpers. Switches and variables go through
 * CaptionOf, which lets the entry build its own caption, while the other getters go through
 * DataItemName, which reads the entry's Name. Both helpers turn a null list and an unknown id into
 * the same null item, so the getters pass their Db pointer on unchecked.
 */
#include "DataNames.h"

#include "Catalog.h"
#include "TD_DataBase.h"

namespace {

// A template, so it accepts any list type whose GetById gives a pointer to an entry with
// GetCaption.
template <class TList> std::string CaptionOf(const TList* List, int32_t Id)
{
    const auto* item = List ? List->GetById(Id) : nullptr;
    if (!item)
        return "?";
    std::string text;
    item->GetCaption(text);
    return text;
}

} // namespace

std::string DataItemName(const TCatalog* Catalog, int32_t Id)
{
    const TCatalogItem* item = Catalog ? Catalog->FindById(Id) : nullptr;
    return item ? item->Name : std::string("?");
}

std::string GetSwitchCaption(int32_t Id)
{
    return CaptionOf(DbSwitch, Id);
}
std::string GetVariableCaption(int32_t Id)
{
    return CaptionOf(DbVariable, Id);
}
std::string GetHeroName(int32_t Id)
{
    return DataItemName(DbPlayer, Id);
}
std::string GetSkillName(int32_t Id)
{
    return DataItemName(DbSkill, Id);
}
std::string GetItemName(int32_t Id)
{
    return DataItemName(DbItem, Id);
}
std::string GetMonsterName(int32_t Id)
{
    return DataItemName(DbMonster, Id);
}
std::string GetMonGroupName(int32_t Id)
{
    return DataItemName(DbMonGroup, Id);
}
std::string GetConditionName(int32_t Id)
{
    return DataItemName(DbStatus, Id);
}
std::string GetAnimationName(int32_t Id)
{
    return DataItemName(DbAnimation, Id);
}
std::string GetChipSetName(int32_t Id)
{
    return DataItemName(DbChipSet, Id);
}
std::string GetCommonEventName(int32_t Id)
{
    return DataItemName(DbCommonEvent, Id);
}
