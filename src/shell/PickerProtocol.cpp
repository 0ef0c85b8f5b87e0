/*
 * Holds what the material pickers share: finding the row for a stored name, scrolling a list to
 * it, and a form that lists fixed rows followed by the materials of one folder. FillList builds
 * FRows and the list box together, and SelectedName later reads FRows by the current row, so the
 * two must keep the same order.
 */
#include "PickerProtocol.h"

#include "DialogButtons.h"
#include "CodePage.h"
#include "ListControls.h"

#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>

// An unmarked match anywhere wins over a marked one, hence two passes: with a marked "Hero" in row
// 0 and a plain "Hero" in row 1, the name "Hero" gives 1. An unknown name gives row 0, and only an
// empty list gives -1.
int FindMaterialRow(const std::vector<std::string>& Rows, const std::string& Name)
{
    if (Rows.empty())
        return -1;
    for (size_t i = 0; i < Rows.size(); ++i)
        if (SameTextIgnoreCase(Rows[i], Name))
            return int(i);
    const std::string marked = Name + std::string(RuntimePackageMark);
    for (size_t i = 0; i < Rows.size(); ++i)
        if (SameTextIgnoreCase(Rows[i], marked))
            return int(i);
    return 0;
}

void SelectRowWithOffset(TIconListBox* List, int Row, int Offset)
{
    if (Row < 0 || Row >= List->count())
        return;
    List->setCurrentRow(Row);
    // Keeps up to Offset rows visible above the selection: row 20 with offset 6 puts row 14 at the
    // top, row 3 puts row 0 there.
    const int top = std::max(Row - Offset, 0);
    List->scrollToItem(List->item(top), QAbstractItemView::PositionAtTop);
}

// Only the address of Extensions is kept, so the list must outlive the form.
TFormSelMaterial::TFormSelMaterial(QWidget* Owner, std::string Folder, const TExtensionList& Extensions)
    : TFormTavBase(Owner), FFolder(std::move(Folder)), FExtensions(&Extensions)
{
    ListBox1 = new TIconListBox(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->OnClick = [this](QObject*) { ListBox1Click(); };
    ListBox1->OnDblClick = [this](QObject*) {
        if (DblClickIsOk)
            ButtonOk->click();
    };
    NewOkCancelButtons(this, ButtonOk, ButtonCancel);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    LayOut(0, 0);
}

void TFormSelMaterial::LayOut(int PreviewWidth, int PreviewHeight)
{
    const int listHeight = std::max(PreviewHeight, 256);
    ListBox1->setGeometry(8, 8, 180, listHeight);
    // Without a preview the width is the list's 180 plus a margin of 8 on both sides. LayOut(0, 0)
    // thus gives a list 256 high, buttons at 272 and a form of 196 x 305.
    const int width = PreviewWidth > 0 ? PreviewLeft() + PreviewWidth + 8 : 196;
    const int buttonsTop = 8 + listHeight + 8;
    ButtonOk->setGeometry(width - 176, buttonsTop, 80, 25);
    ButtonCancel->setGeometry(width - 88, buttonsTop, 80, 25);
    setFixedSize(std::max(width, 196), buttonsTop + 33);
}

void TFormSelMaterial::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    if (!Event->spontaneous())
        FormShow();
}

void TFormSelMaterial::FillList(const std::vector<std::string>& FixedRows, const std::string& Preset,
                                int SelectRow)
{
    std::vector<std::string> materials;
    ListMaterials(materials, FFolder, *FExtensions);
    FRows = FixedRows;
    FRows.insert(FRows.end(), materials.begin(), materials.end());
    ListBox1->clear();
    for (const std::string& row : FRows)
        ListBox1->addItem(CodePageToUnicode(row));
    // A SelectRow of 0 or more overrides Preset; a negative one means the name decides.
    const int row = SelectRow >= 0 ? SelectRow : FindMaterialRow(FRows, Preset);
    SelectRowWithOffset(ListBox1, row, TopOffset);
    ListBox1Click();
}

std::string TFormSelMaterial::SelectedName() const
{
    const int row = ListBox1->currentRow();
    if (row < 0 || size_t(row) >= FRows.size())
        return {};
    return StripRuntimePackageMark(FRows[size_t(row)]);
}
