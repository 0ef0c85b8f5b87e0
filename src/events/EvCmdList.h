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

class QFontMetrics;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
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

// What both pickers share: their lines, the database flag, running a dialog and dispatching an
// edit or a button by code.
class TEvCmdPickerBase : public QDialog {
    Q_OBJECT
public:
    bool DataBaseChanged = false;
    TTavEventScriptList Lines;

    // Runs the dialog of the command on line 0 of `Lines`; false at once, opening nothing,
    // for an empty `Lines` or a code this picker does not offer or has no dialog for.
    bool EditCommand();

protected:
    using TIndexOf = int (*)(int32_t Code);
    using TCodeAt = int32_t (*)(int Index);
    TEvCmdPickerBase(QWidget* Owner, TIndexOf IndexOf, TCodeAt CodeAt);

    // Hands the picker's context to a dialog before it runs.
    virtual void HandContext(TFormEvCmdBase& Dialog) = 0;
    // Shows the remembered button.
    virtual void FormShow() = 0;
    // Fills a button list with the captions of the buttons from First on; a command without a
    // dialog gets a disabled button.
    void FillButtons(TButtonList& List, int First) const;
    // The width of every button of the picker: the longest caption fits it.
    int ButtonWidth(const QFontMetrics& Metrics) const;
    // Runs the command of a button; a confirmed dialog closes the picker with OK.
    void RunButton(int Index);
    // The Cancel row below the buttons.
    QPushButton* AddCancelRow(QVBoxLayout& Layout);
    void showEvent(QShowEvent* Ev) override;

private:
    bool RunDialog(const TEvCmdDialogFactory& Factory);
    TIndexOf FIndexOf;
    TCodeAt FCodeAt;
};

class TFormEvCmdList : public TEvCmdPickerBase {
    Q_OBJECT
public:
    explicit TFormEvCmdList(QWidget* Owner);

    int32_t EventNumber = 0;
    TTavEventItem* Event = nullptr;
    TTavMapTree* MapTree = nullptr;
    TTavMap* Map = nullptr;

    QTabWidget* PageControl1;
    std::array<TButtonList*, 3> ButtonLists{};
    QPushButton* ButtonCancel;

protected:
    void HandContext(TFormEvCmdBase& Dialog) override;
    void FormShow() override;

private:
    void ButtonListButtonClick(int Page, int Button);
};

class TFormEvCmdList2 : public TEvCmdPickerBase {
    Q_OBJECT
public:
    explicit TFormEvCmdList2(QWidget* Owner);

    TTavMonGroupItem* MonsterGroup = nullptr;

    TButtonList* ButtonList1;
    QPushButton* ButtonCancel;

protected:
    void HandContext(TFormEvCmdBase& Dialog) override;
    void FormShow() override;

private:
    void ButtonListButtonClick(int Button);
};
