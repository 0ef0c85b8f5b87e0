// The switch and variable pickers: choose a number from the database's names, in groups of
// twenty, and rename entries or change how many exist. Edits live in the picker's own list of
// names until Apply (or OK while Apply is enabled) writes them into the catalog.
#pragma once

#include "FormTavBase.h"

#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class TCatalog;
class TListBoxBase;
class TOverEdit;
class TSmartListBox;

class TFormSelNumberBase : public TFormTavBase {
    Q_OBJECT
public:
    static constexpr int GroupSize = 20;
    static constexpr int NameBytes = 20;

    // Names := the catalog's names in index order. The catalog may be null (no names).
    TFormSelNumberBase(QWidget* Owner, TCatalog* Catalog);

    int SelectedId = 1;        // in-out, 1-based
    bool NamesChanged = false; // read by every caller whatever the result
    std::vector<std::string> Names;
    bool Updating = false;

    TListBoxBase* GroupList;
    TSmartListBox* DataList;
    QMenu* DataListPopupMenu;
    QAction* MenuCopy;
    QAction* MenuPaste;
    QAction* MenuClear;
    QAction* ActionPrevious;
    QAction* ActionNext;
    QLabel* Label1;
    TOverEdit* OverEdit1;
    QPushButton* ButtonMax;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonApply;

    int Maximum() const { return int(Names.size()); }

    void SelectPrevious();
    void SelectNext();
    void CopyName();
    void PasteName();
    void ClearName();
    void ChangeMaximum();
    // Writes the names and the count into the catalog.
    void WriteNames();

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void FormShow();
    void BuildGroups();
    void BuildRows();
    void GroupListClick();
    void DataListClick();
    void OverEdit1Change();
    void RewriteSelectedRow();
    void ButtonApplyClick();
    void ButtonOkClick();
    bool HasSelectedName() const;
    TCatalog* FCatalog;
};

class TFormSelSwitch : public TFormSelNumberBase {
    Q_OBJECT
public:
    explicit TFormSelSwitch(QWidget* Owner = nullptr);
};

class TFormSelVariable : public TFormSelNumberBase {
    Q_OBJECT
public:
    explicit TFormSelVariable(QWidget* Owner = nullptr);
};

extern TFormSelSwitch* FormSelSwitch;
extern TFormSelVariable* FormSelVariable;

// "[ 0041 - 0060 ]".
QString GroupRowText(int First, int Last);
// "0007:Door", "0012:" without a name.
QString DataRowText(int Number, const std::string& Name);
