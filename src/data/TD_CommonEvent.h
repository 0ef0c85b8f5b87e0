// Common events: event scripts not tied to a map, called from other events or started
// automatically or in parallel, optionally only while a switch is on.
#pragma once

#include "TD_Event.h"

#include <cstdint>

class TTavCommonEventItem : public TTavBaseEventPageItem {
public:
    enum : uint8_t { ctAutomatic = 3, ctParallel = 4, ctCalled = 5 };

    explicit TTavCommonEventItem(int32_t id) : TTavBaseEventPageItem(id) { Clear(); }
    const TCatalogFieldTable& Fields() const override;
    void Clear() override;

    uint8_t Trigger;
    uint8_t SwitchFlag;
    int32_t SwitchId;
};

class TTavCommonEvent : public TCatalogOf<TTavCommonEventItem> {
public:
    TTavCommonEvent() { ReuseItems(); }
};
