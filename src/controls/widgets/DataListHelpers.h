// Row texts, name lookups and list refreshes of the catalog list boxes that the database
// pages and the command dialogs show. Texts are the model's raw bytes (the editor's code
// page); the list boxes show them converted for display.
#pragma once

#include <cstdint>
#include <string>

class QListWidget;
class TCatalog;

// "%.4d:%s" of the entry at that index: its id and its name ("0001:" for an empty name).
std::string FormatDataListRow(const TCatalog& Catalog, int Index);
// The entry's name; "?" when the catalog is missing or holds no such id.
std::string DataItemName(const TCatalog* Catalog, int32_t Id);

// Lookups in the database parts (DbSwitch, DbVariable, DbPlayer, ...); "?" for a missing entry
// or while no database exists. A named entry gives its name, an unnamed one "". Switch and
// variable captions carry the number: "0007:Door", or "0012" for an unnamed one.
std::string GetSwitchCaption(int32_t Id);
std::string GetVariableCaption(int32_t Id);
std::string GetHeroName(int32_t Id);
std::string GetSkillName(int32_t Id);
std::string GetItemName(int32_t Id);
std::string GetMonGroupName(int32_t Id);
std::string GetConditionName(int32_t Id);
std::string GetAnimationName(int32_t Id);
std::string GetChipSetName(int32_t Id);
std::string GetCommonEventName(int32_t Id);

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
