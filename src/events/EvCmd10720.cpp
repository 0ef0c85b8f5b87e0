/*
 * Edits the command that opens a shop. The shop type, message set and deal cases are held in
 * FValues, while the goods are kept apart in FGoods, one id for each row of ListBox1 in the same
 * order. Restore empties the goods, ReadLine and the Add button append to them through AddGood,
 * and the Delete button removes them from both places. UpdateControls derives from all this which
 * controls can be used, and Params appends the ids to the four fixed parameters.
 */
#include "EvCmd10720.h"

#include "CodePage.h"
#include "EvCmdCodes.h"
#include "EvCmdSelection.h"
#include "PaintHelpers.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

#include <cstdio>

TShopCall LastShopCall;

std::string ShopGoodText(int32_t ItemId)
{
    const TTavItemItem* item = DbItem ? DbItem->FindById(ItemId) : nullptr;
    if (!item)
        return "?";
    // Six places are a minimum, so a larger price widens the row. The longest 32-bit number takes
    // 11 characters, which fits with its terminator.
    char price[16];
    std::snprintf(price, sizeof price, "%6d", item->Price);
    std::string text = item->Name;
    // A name of 6 bytes gets 14 spaces, and one of 20 bytes or more is not cut. The count is in
    // bytes of the stored name, before AddGood converts the row to Unicode.
    if (text.size() < 20)
        text.append(20 - text.size(), ' ');
    return text + price;
}

TFormEvCmd10720::TFormEvCmd10720(QWidget* Owner)
    : TFormEvCmdValues<TShopCall>(Owner, EvCmd::CallShop, tr("Call Shop"), LastShopCall)
{
    auto* settings = new QHBoxLayout;
    settings->addWidget(NewRadioRow(tr("Shop"), {tr("Buy and sell"), tr("Buy only"), tr("Sell only")},
                                    ShopTypeButtons, this));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setMinimumContentsLength(20);
    settings->addWidget(NewRowGroup(tr("Messages"), {ComboBox1}, this));
    Content->addLayout(settings);
    CheckBox1 = NewCheckBox(tr("Own cases for a deal and for no deal"), this);
    Content->addWidget(CheckBox1);

    auto* goods = new QGroupBox(tr("Goods"), this);
    GoodsGroup = goods;
    auto* grid = new QGridLayout(goods);
    ListBox1 = new QListWidget(goods);
    ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The price column lines up by spaces alone, which needs a font of fixed width. A usual row
    // has 20 + 6 = 26 characters, and the width below leaves room for 28.
    ListBox1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ListBox1->setMinimumWidth(ListBox1->fontMetrics().horizontalAdvance(QString(28, QLatin1Char('M'))));
    ListBox2 = new QListWidget(goods);
    ListBox2->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ButtonAdd = new QPushButton(tr("<< Add"), goods);
    ButtonDelete = new QPushButton(tr("Delete >>"), goods);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(ButtonAdd);
    middle->addWidget(ButtonDelete);
    middle->addStretch();
    grid->addWidget(ListBox1, 0, 0);
    grid->addLayout(middle, 0, 1);
    grid->addWidget(ListBox2, 0, 2);
    Content->addWidget(goods);

    StoreOnChoose(ShopTypeButtons, FValues.ShopType, true);
    StoreOnSelect(ComboBox1, FValues.MessageSet, 0);
    StoreOnClick(CheckBox1, FValues.DealCases);
    // The selection in either list decides whether Add and Delete are enabled, so a change of it
    // has to refresh the controls.
    const auto refresh = [this] {
        if (!Updating())
            UpdateControls();
    };
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, refresh);
    connect(ListBox2, &QListWidget::itemSelectionChanged, this, refresh);
    // A double click bypasses the button, so it checks the button's state to obey the same
    // conditions. The other list does the same for Add.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] {
        if (ButtonDelete->isEnabled())
            ButtonDeleteClick();
    });
    connect(ListBox2, &QListWidget::itemDoubleClicked, this, [this] {
        if (ButtonAdd->isEnabled())
            ButtonAddClick();
    });
    connect(ButtonAdd, &QPushButton::clicked, this, &TFormEvCmd10720::ButtonAddClick);
    connect(ButtonDelete, &QPushButton::clicked, this, &TFormEvCmd10720::ButtonDeleteClick);
}

void TFormEvCmd10720::FillLists()
{
    // Emptied first, so filling again does not repeat the items. The rows have to stay in database
    // order, because ButtonAddClick works out the id from the row.
    ListBox2->clear();
    if (DbItem)
        for (int i = 0; i < DbItem->GetCount(); ++i)
            ListBox2->addItem(CodePageToUnicode(DbItem->GetItem(i)->Name));
    QStringList sets;
    const char* letters[] = {"A:", "B:", "C:"};
    for (int set = 0; set < TTavVocabulary::ShopTypes; ++set) {
        const TTavVocabularyShop* shop = DbVocabulary ? DbVocabulary->GetShop(set) : nullptr;
        // Without a vocabulary entry the set is still listed, by its letter alone, so the list
        // index remains the message set number.
        sets.append(QString::fromLatin1(letters[set]) +
                    (shop ? CodePageToUnicode(shop->Texts[0]) : QString()));
    }
    FillNames(ComboBox1, sets);
}

void TFormEvCmd10720::Restore()
{
    TFormEvCmdValues<TShopCall>::Restore();
    // The goods are not part of TShopCall, so the base class cannot reset them. ReadLine only
    // appends, so goods left here would end up in front of those of the line.
    FGoods.clear();
    ListBox1->clear();
}

void TFormEvCmd10720::ReadLine(const TTavEventScriptLine& Line)
{
    FValues.ShopType = Line.GetParam(0);
    FValues.MessageSet = Line.GetParam(1);
    FValues.DealCases = Line.GetParam(2);
    // The goods start at P4; P3 is skipped, as Params writes 0 there. A line with 6 parameters has
    // two goods, P4 and P5. The limit of MaxGoods is not applied to goods that are read.
    for (int i = 4; i < Line.ParamCount(); ++i)
        AddGood(Line.GetParam(i));
}

// The one place where goods are added, which keeps FGoods and the rows of ListBox1 in step. An id
// may appear more than once, and an unknown one is kept with "?" as its row.
void TFormEvCmd10720::AddGood(int32_t Id)
{
    FGoods.push_back(Id);
    ListBox1->addItem(CodePageToUnicode(ShopGoodText(Id)));
}

void TFormEvCmd10720::UpdateControls()
{
    TUpdating updating(*this);
    ShopTypeButtons.SetChecked(FValues.ShopType);
    // A message set outside the list shows no selection, while FValues keeps the number.
    ComboBox1->setCurrentIndex(
        FValues.MessageSet >= 0 && FValues.MessageSet < ComboBox1->count() ? FValues.MessageSet : -1);
    CheckBox1->setChecked(FValues.DealCases != 0);
    const bool buying = Buying();
    SetControlsEnabled(buying, {GoodsGroup, ListBox1, ListBox2});
    ButtonAdd->setEnabled(buying && !ListBox2->selectedItems().isEmpty() && int(FGoods.size()) < MaxGoods);
    ButtonDelete->setEnabled(buying && !ListBox1->selectedItems().isEmpty());
}

void TFormEvCmd10720::ButtonAddClick()
{
    // The limit is tested before every row: with 98 goods and five items selected, the first two
    // are added and the rest are left out. Row 0 is item 1, hence row + 1.
    for (int row = 0; row < ListBox2->count() && int(FGoods.size()) < MaxGoods; ++row)
        if (ListBox2->item(row)->isSelected())
            AddGood(row + 1);
    UpdateControls();
}

void TFormEvCmd10720::ButtonDeleteClick()
{
    // Goes from the last row up, so removing a row does not shift those still to be checked.
    for (int row = ListBox1->count() - 1; row >= 0; --row)
        if (ListBox1->item(row)->isSelected()) {
            // takeItem hands the item over to the caller, who has to delete it. The same position
            // then leaves FGoods, so that row and id keep matching.
            delete ListBox1->takeItem(row);
            FGoods.erase(FGoods.begin() + row);
        }
    UpdateControls();
}

std::vector<int32_t> TFormEvCmd10720::Params() const
{
    std::vector<int32_t> params{FValues.ShopType, FValues.MessageSet, FValues.DealCases, 0};
    // A sell-only shop writes just the four fixed parameters, but FGoods is kept, so changing the
    // type back brings the goods into the line again. Buy only with goods 3 and 7 gives {1, set,
    // cases, 0, 3, 7}.
    if (FValues.ShopType != SellOnly)
        params.insert(params.end(), FGoods.begin(), FGoods.end());
    return params;
}
