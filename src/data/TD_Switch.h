// Names of the game's switches and variables, by number.
#pragma once

#include "Catalog.h"

#include <string>

class TTavSwitchItem : public TCatalogItem {
public:
    explicit TTavSwitchItem(int32_t id) : TCatalogItem(id) { Clear(); }
    const TCatalogFieldTable& Fields() const override;
    void Clear() override { Name.clear(); }
    // "0007:Door", or "0012" without a name.
    void GetCaption(std::string& text) const;
};

class TTavVariableItem : public TCatalogItem {
public:
    explicit TTavVariableItem(int32_t id) : TCatalogItem(id) { Clear(); }
    const TCatalogFieldTable& Fields() const override;
    void Clear() override { Name.clear(); }
    void GetCaption(std::string& text) const;
};

class TTavSwitch : public TCatalogOf<TTavSwitchItem> {
public:
    TTavSwitch() { ReuseItems(); }
};
class TTavVariable : public TCatalogOf<TTavVariableItem> {
public:
    TTavVariable() { ReuseItems(); }
};

// The caption of a numbered name: the number with at least four digits, a colon and the name.
std::string NumberedCaption(int32_t id, const std::string& name);
