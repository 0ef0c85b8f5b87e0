/*
 * Supplies the name field of switch and variable records and builds their numbered captions, both
 * through NumberedCaption, so that the two kinds look alike.
 */
#include "TD_Switch.h"

#include <cstdio>

std::string NumberedCaption(int32_t id, const std::string& name)
{
    char number[16];
    // The longest result, -2147483648, takes 12 bytes with its end mark, so 16 are enough; 12345
    // keeps all five digits.
    std::snprintf(number, sizeof number, "%.4d", id);
    return name.empty() ? std::string(number) : std::string(number) + ":" + name;
}

const TCatalogFieldTable& TTavSwitchItem::Fields() const
{
    static const TCatalogFieldTable table{PlainFieldsOf<TTavSwitchItem>,
                                          {FieldString<1, &TTavSwitchItem::Name, true>}};
    return table;
}

void TTavSwitchItem::GetCaption(std::string& text) const
{
    text = NumberedCaption(Id, Name);
}

const TCatalogFieldTable& TTavVariableItem::Fields() const
{
    static const TCatalogFieldTable table{PlainFieldsOf<TTavVariableItem>,
                                          {FieldString<1, &TTavVariableItem::Name, true>}};
    return table;
}

void TTavVariableItem::GetCaption(std::string& text) const
{
    text = NumberedCaption(Id, Name);
}
