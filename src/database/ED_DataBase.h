// The database window: a modal dialog with thirteen tabs, one page form at a time, OK, Cancel
// and Apply. Pages edit the in-memory database; the window alone writes the database file (OK,
// Apply) and reads it back on every close, so edits that were not written are discarded.
#pragma once

#include "ED_DataBasePage.h"
#include "FormTavBase.h"

#include <QPointer>

#include <array>

class QAction;
class QPushButton;
class QTabBar;
class TMenuButton;
class TTavMap;
class TTavMapTree;

inline constexpr int DataBasePageCount = 13;

// One tab: its caption and the page it builds (null while the page is not available).
struct TDataBasePageClass {
    const char* Caption;
    TFormDataBaseBase* (*Create)(QWidget* Owner);
};

// The pages in tab order.
extern const std::array<TDataBasePageClass, DataBasePageCount> DataBasePageClasses;
// The page of each tab while it exists.
extern std::array<QPointer<TFormDataBaseBase>, DataBasePageCount> DataBasePageForms;
// The tab selected when the window last closed, for the run.
extern int LastDataBaseTab;

class TFormDataBase : public TFormTavBase {
    Q_OBJECT
public:
    explicit TFormDataBase(QWidget* Owner = nullptr);
    ~TFormDataBase() override;

    // The project's map tree and the map open in the map editor; handed to every page.
    TTavMapTree* MapTree = nullptr;
    TTavMap* Map = nullptr;

    QTabBar* TabControl;
    QWidget* Foundation;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonApply;
    TMenuButton* MenuButtonMusic;
    QAction* Action_F4;
    QAction* Action_CtrlF4;
    QAction* Action_F5;
    QAction* Action_CtrlF5;
    QAction* Action_CtrlTab;
    QAction* Action_ShiftCtrlTab;

    // The page of the selected tab, or null.
    TFormDataBaseBase* CurrentPage() const;
    static bool PageAvailable(int Tab);

    void TabControlChange();
    void ShowPage();
    void ReleasePages();
    void EnableApply(QObject* Sender);
    void ButtonOkClick();
    void ButtonApplyClick();
    void Action_F4Execute();
    void Action_F5Execute();
    void Action_CtrlTabExecute();
    void Action_ShiftCtrlTabExecute();
    void MenuButtonMusicClick();

    // Every close (OK, Cancel, Escape, the close box) releases the page and reloads the file.
    void done(int Result) override;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void FormActivate();
    // Writes the database file; an error is shown and false returned.
    bool SaveDataBase();
    // The next tab with a page from Tab on, stepping by Step (+1 or -1) and wrapping.
    static int AvailableTab(int Tab, int Step);
    void SelectTab(int Tab);
    bool FActivated = false;
    bool FClosing = false;
};
