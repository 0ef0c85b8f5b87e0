/*
 * Turns catalog entries into "id:name" rows and shows them in a list box without losing the user's
 * place. Refilling and refreshing read the list's selection and top row before changing any text,
 * and a refill puts both back afterwards. Rows and catalog indexes run in step, so a row number
 * also serves as the catalog index.
 */
#include "DataListHelpers.h"

#include "Catalog.h"
#include "CodePage.h"
#include "Hourglass.h"

#include <QListWidget>
#include <QScrollBar>

#include <cstdio>

namespace {

std::string IdText(int32_t Id)
{
    // The longest 32-bit id, "-2147483648", takes 12 bytes with its terminator; id 7 gives "0007".
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.4d", static_cast<int>(Id));
    return buffer;
}

QString DisplayText(const std::string& Bytes)
{
    return CodePageToUnicode(Bytes);
}

} // namespace

std::string FormatDataListRow(const TCatalog& Catalog, int Index)
{
    const TCatalogItem* item = Catalog.GetItem(Index);
    if (!item)
        return std::string();
    return IdText(item->Id) + ":" + item->Name;
}

int DataListTopRow(const QListWidget* List)
{
    if (List->count() == 0)
        return 0;
    const QModelIndex index = List->indexAt(QPoint(1, 1));
    return index.isValid() ? index.row() : 0;
}

void SetDataListTopRow(QListWidget* List, int Row)
{
    if (List->count() == 0)
        return;
    // The early return keeps the upper limit at 0 or more, as std::clamp needs.
    Row = std::clamp(Row, 0, List->count() - 1);
    List->scrollToItem(List->item(Row), QAbstractItemView::PositionAtTop);
}

void FillDataList(QListWidget* List, TCatalog& Catalog)
{
    THourglass hourglass;
    if (Catalog.GetCount() == 0)
        Catalog.GetOrCreate(1);
    const int top = DataListTopRow(List);
    const int selected = List->currentRow();
    {
        // Blocked signals hide the temporary empty list from listeners; the block ends before
        // setCurrentRow, which reports the final row.
        const QSignalBlocker blocker(List);
        List->setUpdatesEnabled(false);
        struct Restore {
            QListWidget* List;
            ~Restore() { List->setUpdatesEnabled(true); }
        } restore{List};
        List->clear();
        QStringList rows;
        rows.reserve(Catalog.GetCount());
        for (int i = 0; i < Catalog.GetCount(); ++i)
            rows << DisplayText(FormatDataListRow(Catalog, i));
        List->addItems(rows);
    }
    // With row 5 selected and only 4 rows left, row 3 is selected.
    if (selected >= 0 && selected < List->count())
        List->setCurrentRow(selected);
    else
        List->setCurrentRow(List->count() - 1);
    // Comes last, because selecting a row may scroll the list.
    SetDataListTopRow(List, top);
}

void RestoreDataListPosition(QListWidget* List, int TopRow, int SelectedRow)
{
    SetDataListTopRow(List, TopRow);
    if (SelectedRow >= 0 && SelectedRow < List->count())
        List->setCurrentRow(SelectedRow);
    else if (List->count() > 0)
        List->setCurrentRow(0);
}

void RefreshDataListRow(QListWidget* List, const TCatalog& Catalog)
{
    const int row = List->currentRow();
    // Without a selection the row is -1 and item() returns null.
    QListWidgetItem* item = List->item(row);
    if (!item)
        return;
    const int top = DataListTopRow(List);
    // Replacing the text repaints only that row's rectangle.
    item->setText(DisplayText(FormatDataListRow(Catalog, row)));
    if (DataListTopRow(List) != top)
        List->viewport()->update();
}
