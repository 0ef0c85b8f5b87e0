/*
 * Gives every vocabulary string a numeric field id and finds its storage: plain texts sit in an
 * array indexed by id, shop and inn texts in blocks of their own. The field table is built once
 * from the id list, and each field reaches its string through Text, so the arithmetic there
 * settles the place for the record stream and for callers alike.
 */
#include "TD_Vocabulary.h"

#include <utility>

namespace {
// Every field id of the record, in ascending order.
constexpr int VocabularyIds[] = {
    1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,  20,
    21,  22,  23,  24,  25,  26,  27,  28,  29,  30,  31,  32,  33,  34,  35,  36,  37,  41,  42,  43,
    44,  45,  46,  47,  48,  49,  50,  51,  54,  55,  56,  57,  58,  59,  60,  61,  62,  63,  64,  67,
    68,  69,  70,  71,  72,  73,  74,  75,  76,  77,  80,  81,  82,  83,  84,  85,  86,  87,  88,  89,
    92,  93,  95,  101, 102, 103, 104, 105, 106, 107, 108, 110, 112, 114, 115, 117, 123, 124, 125, 126,
    127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 146, 147, 148, 151, 152, 153,
};
constexpr size_t VocabularyIdCount = sizeof(VocabularyIds) / sizeof(VocabularyIds[0]);
static_assert(VocabularyIdCount == 120);

constexpr bool IsVocabularyId(int id)
{
    for (int v : VocabularyIds)
        if (v == id)
            return true;
    return false;
}

// Id is a template argument, so the lambda needs no capture. Ids come from VocabularyIds, so Text
// returns no null here.
template <int Id>
inline constexpr TCatalogField VocabularyField{Id, [](TCatalogBaseItem& item, TCatalogVarData& d) {
                                                   d.SetString(static_cast<TTavVocabulary&>(item).Text(Id),
                                                               false);
                                               }};

template <size_t... K> TCatalogFieldTable MakeVocabularyTable(std::index_sequence<K...>)
{
    return TCatalogFieldTable{VocabularyField<VocabularyIds[K]>...};
}
} // namespace

const TCatalogFieldTable& TTavVocabulary::Fields() const
{
    static const TCatalogFieldTable table =
        MakeVocabularyTable(std::make_index_sequence<VocabularyIdCount>());
    return table;
}

void TTavVocabulary::Clear()
{
    for (auto& t : texts_)
        t.clear();
    for (auto& shop : shops_)
        for (auto& t : shop.Texts)
            t.clear();
    for (auto& inn : inns_)
        for (auto& t : inn.Texts)
            t.clear();
}

TTavVocabularyShop* TTavVocabulary::GetShop(int type)
{
    return type >= 0 && type < ShopTypes ? &shops_[static_cast<size_t>(type)] : nullptr;
}

TTavVocabularyInn* TTavVocabulary::GetInn(int type)
{
    return type >= 0 && type < InnTypes ? &inns_[static_cast<size_t>(type)] : nullptr;
}

std::string* TTavVocabulary::Text(int id)
{
    if (!IsVocabularyId(id))
        return nullptr;
    // Shops are 13 ids apart but hold 11 texts; the two ids between (52, 53, 65, 66) are not
    // listed and were refused above. Id 56 gives 15 / 13 = 1 and 15 % 13 = 2: second shop, third
    // text.
    if (id >= 41 && id <= 77)
        return &shops_[static_cast<size_t>((id - 41) / 13)].Texts[static_cast<size_t>((id - 41) % 13)];
    // Id 87 gives 7 / 5 = 1 and 7 % 5 = 2: second inn, third text.
    if (id >= 80 && id <= 89)
        return &inns_[static_cast<size_t>((id - 80) / 5)].Texts[static_cast<size_t>((id - 80) % 5)];
    // The highest listed id, 153, is the last slot of texts_.
    return &texts_[static_cast<size_t>(id)];
}
