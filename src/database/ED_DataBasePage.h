// The page protocol of the database window and the base of every page that edits a catalog
// through an entry list: the list with its popup menu (copy, paste, clear, cut, multi-copy)
// and change-maximum button, the entry being edited, the updating flag that keeps values set
// while loading from being reported, and the change report to the window.
#pragma once

#include "ControlEvents.h"
#include "FormTavBase.h"

#include <functional>
#include <string>

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class TCatalog;
class TCatalogItem;
class TDialEdit;
class TMarkListBox;
class TOverEdit;
class TSmartListBox;

// The edit's text in the code page, whole. The edit refuses input beyond MaxBytes bytes
// (SetEditMaxBytes; given here when the edit has no limit yet), so the text is never cut: a
// stored text longer than the limit is written back as it was loaded. Loading is not used; the
// parameter stays for the callers.
std::string CutEditToBytes(TOverEdit* Edit, int MaxBytes, bool& Loading);
class TTavMap;
class TTavMapTree;

inline constexpr int DataBasePageWidth = 769;
inline constexpr int DataBasePageHeight = 481;

class TFormDataBaseBase : public TFormTavBase {
    Q_OBJECT
public:
    explicit TFormDataBaseBase(QWidget* Owner);

    // Set by the window only after the page has been created and shown.
    TNotifyEvent OnModified;
    TTavMapTree* MapTree = nullptr;
    TTavMap* Map = nullptr;

    // Reports a change to the window, then refreshes the page. Every edit calls it after
    // writing the database.
    virtual void Modified();
    // Enabled states, derived labels and previews of the shown entry.
    virtual void UpdateControls() {}
    // F4 and F5 of the window.
    virtual void SelectPrevious() {}
    virtual void SelectNext() {}
};

// Remembered top row and selected row of a page's list, for the run.
struct TDataListPosition {
    int TopRow = 0;
    int SelectedRow = 0;
};

class TDataListPage : public TFormDataBaseBase {
    Q_OBJECT
public:
    // The list stands at the page's left edge, ListHeight high, with the maximum button below.
    TDataListPage(QWidget* Owner, TCatalog& Catalog, unsigned ClipboardFormat, TDataListPosition& Position,
                  int ListWidth = 180);
    ~TDataListPage() override;

    TSmartListBox* DataList;
    QMenu* DataListPopupMenu;
    QAction* Menu_DataCopy;
    QAction* Menu_DataPaste;
    QAction* Menu_DataClear;
    QAction* Menu_DataCut;
    QAction* Menu_DataMultiCopy;
    QPushButton* ButtonMax;

    // The entry shown; null forces the next DataListClick to load.
    TCatalogItem* CurrentEntry = nullptr;
    // True while the controls are filled from CurrentEntry.
    bool Loading = false;

    TCatalog& Catalog() const { return FCatalog; }
    unsigned ClipboardFormat() const { return FClipboardFormat; }

    void SelectPrevious() override;
    void SelectNext() override;

    // Loads the entry at the list's selected row unless it is already shown.
    void DataListClick();
    void ReloadEntry();
    void ButtonMaxClick();
    // Before the popup opens: loads the selected entry and enables paste for a matching block.
    void DataListPopupMenuPopup();
    void Menu_DataCopyClick();
    void Menu_DataPasteClick();
    void Menu_DataClearClick();
    void Menu_DataCutClick();
    void Menu_DataMultiCopyClick();

protected:
    // Fills every control from CurrentEntry (Loading is set meanwhile).
    virtual void LoadEntry() = 0;
    // Fills the list, restores its position and loads the entry; the last step of a page's
    // constructor, once its controls exist.
    void FinishCreate();

    // Change handlers: each ignores changes while loading, writes the value into the shown
    // entry and reports the change.
    void OnDialChange(TDialEdit* Edit, std::function<void(int)> Write);
    void OnCheckChange(QCheckBox* Box, std::function<void(bool)> Write);
    void OnComboChange(QComboBox* Box, std::function<void(int)> Write);
    // Checking button i writes i.
    void OnRadioChange(const std::vector<QAbstractButton*>& Buttons, std::function<void(int)> Write);
    // The edit refuses input beyond MaxBytes bytes of the code page from now on (set this before
    // the first LoadEntry). The name edit also rewrites the row.
    void OnTextChange(TOverEdit* Edit, int MaxBytes, std::function<void(const std::string&)> Write,
                      bool RewritesRow = false);
    // The entry's name edit: field 1, rewriting its list row.
    void OnNameChange(TOverEdit* Edit, int MaxBytes);
    // A click on a mark: Resize takes the number of rows, then Write takes each row's mark with
    // the id row + 1.
    void OnMarksChange(TMarkListBox* List, std::function<void(int Rows)> Resize,
                       std::function<void(int Id, int Mark)> Write);
    // Runs Write and reports the change, unless the page is loading or shows no entry.
    void Edited(const std::function<void()>& Write);
    // Loading helpers.
    static void SetText(TOverEdit* Edit, const std::string& Bytes);
    static void SetRadio(const std::vector<QAbstractButton*>& Buttons, int Value);

private:
    TCatalog& FCatalog;
    unsigned FClipboardFormat;
    TDataListPosition& FPosition;
};

// Puts a caption label and a dial edit over the range at (X, Y) of the parent.
// The caption "Name:" over the entry's name edit at (X, Y).
TOverEdit* AddNameEdit(QWidget* Parent, int X, int Y, int Width);
// Five dial edits 0 to Max, one per resistance rank A to E, in rows inside the parent.
void AddRankEdits(QWidget* Parent, TDialEdit* (&Edits)[5], int Max, int EditX, int RowHeight);
// Label is given the caption when asked for.
TDialEdit* AddDialEdit(QWidget* Parent, const QString& Caption, int X, int Y, int Min, int Max,
                       int Width = 64, QLabel** Label = nullptr);
