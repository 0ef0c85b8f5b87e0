// The game's terms and message texts: battle messages, three shop types, two inn types,
// menu and parameter names, save, load and end-game texts. 120 strings, each always written.
#pragma once

#include "Catalog.h"

#include <array>
#include <string>

// The eleven texts of one shop type; text k (1 to 11) is Texts[k - 1].
class TTavVocabularyShop {
public:
    static constexpr int TextCount = 11;
    std::array<std::string, TextCount> Texts;
};

// The five texts of one inn type.
class TTavVocabularyInn {
public:
    static constexpr int TextCount = 5;
    std::array<std::string, TextCount> Texts;
};

class TTavVocabulary : public TCatalogBaseItem {
public:
    static constexpr int ShopTypes = 3;
    static constexpr int InnTypes = 2;
    // Field ids: shop type t text k is ShopTextId (t, k), inn type t text k InnTextId (t, k).
    static constexpr int ShopTextId(int type, int k) { return 41 + 13 * type + (k - 1); }
    static constexpr int InnTextId(int type, int k) { return 80 + 5 * type + (k - 1); }

    TTavVocabulary() { Clear(); }
    const TCatalogFieldTable& Fields() const override;
    void Clear() override;

    // Shop type 0 to 2, inn type 0 to 1; nothing outside.
    TTavVocabularyShop* GetShop(int type);
    TTavVocabularyInn* GetInn(int type);

    // The string of a field id, shop and inn texts included; nothing for an unused id.
    std::string* Text(int id);
    const std::string* Text(int id) const { return const_cast<TTavVocabulary*>(this)->Text(id); }

private:
    std::array<std::string, 154> texts_; // battle messages and terms, by field id
    std::array<TTavVocabularyShop, ShopTypes> shops_;
    std::array<TTavVocabularyInn, InnTypes> inns_;
};
