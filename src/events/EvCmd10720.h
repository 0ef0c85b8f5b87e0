// Call a shop: the shop type (0 buy and sell, 1 buy only, 2 sell only), the message set (0 to 2
// for A to C), whether the deal has its own cases, and the goods. P3 is always 0; from P4 the
// item ids of the goods in list order (none for a sell-only shop). With the deal cases the line
// opens a block: the deal case and the no-deal case with their bodies, then the closing line.
#pragma once

#include "EvCmdLineForm.h"

#include <vector>

class QCheckBox;
class QListWidget;

struct TShopCall {
    int32_t ShopType = 0;
    int32_t MessageSet = 0;
    int32_t DealCases = 0;
};
extern TShopCall LastShopCall;

class TFormEvCmd10720 : public TFormEvCmdValues<TShopCall> {
    Q_OBJECT
public:
    static constexpr int MaxGoods = 100;
    static constexpr int SellOnly = 2;

    explicit TFormEvCmd10720(QWidget* Owner);

    TEvCmdRadioGroup ShopTypeButtons;
    QComboBox* ComboBox1; // the message set
    QCheckBox* CheckBox1; // the deal cases
    QWidget* GoodsGroup;
    QListWidget* ListBox1; // the goods
    QListWidget* ListBox2; // every item
    QPushButton* ButtonAdd;
    QPushButton* ButtonDelete;

    const std::vector<int32_t>& Goods() const { return FGoods; }

    void UpdateControls() override;
    // Appends every selected item, in list order, while there are fewer than 100 goods.
    void ButtonAddClick();
    // Removes every selected good.
    void ButtonDeleteClick();

protected:
    void FillLists() override;
    void Restore() override;
    void ReadLine(const TTavEventScriptLine& Line) override;
    std::vector<int32_t> Params() const override;

private:
    void AddGood(int32_t Id);
    bool Buying() const { return FValues.ShopType == 0 || FValues.ShopType == 1; }
    std::vector<int32_t> FGoods;
};

// A good's row in the goods list: the item's name padded to 20 bytes and its price in 6 places;
// "?" when no item has that id.
std::string ShopGoodText(int32_t ItemId);
