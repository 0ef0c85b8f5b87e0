// The command pickers: TFormEvCmdList offers the 90 commands of map and common events on three
// pages of 30 buttons, TFormEvCmdList2 the 30 commands of battle events. A button runs its
// command's dialog; EditCommand runs the dialog of the command held in `Lines`. The picker
// closes with OK after the first confirmed dialog and stays open after a cancelled one.
//
// The dialog of each button comes from the dialog registry by the button's code; a command
// whose dialog is not in the registry has its button disabled and cannot be edited.
#pragma once

#include "EvCmdBase.h"
#include "TD_Event.h"

#include <QDialog>

#include <array>
#include <cstdint>

class QPushButton;
class QTabWidget;
class TButtonList;
struct TEvCmdInfo;

// The remembered buttons (page x 30 + button), for the run.
extern int LastCommandIndex;
extern int LastBattleCommandIndex;

// The caption of a command's picker button: its name in words, ending "..." when the command
// opens a window.
QString EvCmdButtonCaption(const TEvCmdInfo& Info);

// The dialog of a picker button; empty when the index is outside the picker or the command has
// no dialog yet.
TEvCmdDialogFactory CommandDialogClass(int Index);
TEvCmdDialogFactory BattleCommandDialogClass(int Index);

class TFormEvCmdList : public QDialog {
    Q_OBJECT
public:
    explicit TFormEvCmdList(QWidget* Owner);

    bool DataBaseChanged = false;
    TTavEventScriptList Lines;
    int32_t EventNumber = 0;
    TTavEventItem* Event = nullptr;
    TTavMapTree* MapTree = nullptr;
    TTavMap* Map = nullptr;

    // Runs the dialog of the command on line 0 of `Lines`; false at once, opening nothing,
    // for an empty `Lines` or a code this picker does not offer or has no dialog for.
    bool EditCommand();

    QTabWidget* PageControl1;
    std::array<TButtonList*, 3> ButtonLists{};
    QPushButton* ButtonCancel;

protected:
    void showEvent(QShowEvent* Ev) override;

private:
    void FormShow();
    void ButtonListButtonClick(int Page, int Button);
    bool RunDialog(const TEvCmdDialogFactory& Factory);
};

class TFormEvCmdList2 : public QDialog {
    Q_OBJECT
public:
    explicit TFormEvCmdList2(QWidget* Owner);

    TTavMonGroupItem* MonsterGroup = nullptr;
    bool DataBaseChanged = false;
    TTavEventScriptList Lines;

    bool EditCommand();

    TButtonList* ButtonList1;
    QPushButton* ButtonCancel;

protected:
    void showEvent(QShowEvent* Ev) override;

private:
    void FormShow();
    void ButtonListButtonClick(int Button);
    bool RunDialog(const TEvCmdDialogFactory& Factory);
};
