/*
 * Maps a common event to its numbered fields and adds a trigger and a switch condition to the
 * script its base class handles.
 */
#include "TD_CommonEvent.h"

const TCatalogFieldTable& TTavCommonEventItem::Fields() const
{
    static const TCatalogFieldTable table{
        PlainFieldsOf<TTavCommonEventItem>,
        {
            FieldString<1, &TTavCommonEventItem::Name, true>,
            FieldBuffer<11, &TTavCommonEventItem::Trigger>,
            FieldByte<12, &TTavCommonEventItem::SwitchFlag, 0>,
            FieldInt<13, &TTavCommonEventItem::SwitchId, 1>,
            FieldInt<21, &TTavCommonEventItem::CommandBlockSize, 0>,
            FieldBlock<22, &TTavCommonEventItem::CommandBlock, &TTavCommonEventItem::CommandBlockSize>,
        }};
    return table;
}

void TTavCommonEventItem::Clear()
{
    // The base call resets the script; the members below have no initialisers, so the constructor
    // relies on this method.
    TTavBaseEventPageItem::Clear();
    Name.clear();
    Trigger = ctCalled;
    SwitchFlag = 0;
    SwitchId = 1;
}
