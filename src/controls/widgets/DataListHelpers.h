// Row texts, name lookups and list refreshes of the catalog list boxes that the database
// pages and the command dialogs show. Texts are the model's raw bytes (the editor's code
// page); the list boxes show them converted for display.
#pragma once

#include "DataNames.h"

#include <cstdint>
#include <string>

class QListWidget;
class TCatalog;

// "%.4d:%s" of the entry at that index: its id and its name ("0001:" for an empty name).
std::string FormatDataListRow(const TCatalog& Catalog, int Index);
// The name lookups (DataItemName, GetSwitchCaption, GetHeroName, ...) are in DataNames.h.

// The list box's first visible row (0 for an empty list) and setting it.
int DataListTopRow(const QListWidget* List);
void SetDataListTopRow(QListWidget* List, int Row);

// Refills every row from the catalog; a catalog without entries first gains entry 1. The
// selected row stays when it still exists, else the last row is selected; the top row stays.
void FillDataList(QListWidget* List, TCatalog& Catalog);
// Sets the top row, then the selected row; an index out of range selects row 0.
void RestoreDataListPosition(QListWidget* List, int TopRow, int SelectedRow);
// Rewrites the selected row's text from the catalog entry at that index.
void RefreshDataListRow(QListWidget* List, const TCatalog& Catalog);
