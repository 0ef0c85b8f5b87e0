// The command list editor shared by the event editor, the common events page and the battle
// event pages: a script list box that shows a command list through the script converter, its
// command menu (insert, edit, cut, copy, paste, delete, select all) with the rules that enable
// each entry, the command picker and the dialogs it dispatches to, and the clipboard of command
// lines (format 566). The kinds of event differ only in the picker (the battle picker for battle
// events), the context handed to it and the lines a paste keeps.
//
// How a page uses it:
//
//     auto* list = new TEvCmdListEditor(TEvCmdEventKind::CommonEvent, parent); // or BattleEvent
//     list->PickerOwner = databaseWindow;    // the picker is placed in this window's client area
//     list->PickerPos = QPoint(288, 72);
//     list->SetContext({0, nullptr, mapTree, map, nullptr}); // what the texts and dialogs see
//     list->OnModified = [..] { report a change; };
//     list->OnDataBaseChanged = [..] { a picker wrote names into the database; };
//     list->SetCommands(&entry->Commands);  // whenever another entry is shown; nullptr for none
//     list->RefreshTexts();                  // after a name that the texts show has changed
//
// The editor changes only the command list it is given; the holder packs it when it is saved.
// Keys, the mouse and the menu all run the same operations, and each operation first computes
// the rules anew, so none acts on a stale selection.
#pragma once

#include "EvCmdCodes.h"
#include "EventScriptConverter.h"
#include "ScriptListBox.h"

#include <QPoint>

#include <functional>
#include <string>

class QAction;
class QMenu;
class TEvCmdPickerBase;
class TTavMonGroupItem;

// Clipboard format of event command lines.
inline constexpr unsigned ClipboardFormatCommands = 566;

// The block of format 566: a 32-bit little-endian byte count n, then n bytes of the packed
// lines First to First + Count - 1 of the list.
std::string EncodeEvCmdBlock(const TTavEventScriptList& Lines, int First, int Count);
// Reads a block of format 566 into Lines (emptied first). False, with Lines left empty, for a
// damaged block: shorter than its count, a line cut short, no line at all, a negative code or
// indent, a first line that is no command (an auxiliary, empty or end line), a line standing
// above the first line's indent or more than one level deeper than the line before it, or an
// empty line at the first line's indent (a selection never holds one there).
bool DecodeEvCmdBlock(const std::string& Block, TTavEventScriptList& Lines);
// Puts lines First to First + Count - 1 on the clipboard.
void CopyEvCmdsToClipboard(const TTavEventScriptList& Lines, int First, int Count);
// Reads the clipboard's block; false when there is none or it is damaged.
bool PasteEvCmdsFromClipboard(TTavEventScriptList& Lines);

// Which entries of the command menu are enabled.
struct TEvCmdMenuRules {
    bool Insert = false;
    bool Edit = false;
    bool Cut = false;
    bool Copy = false;
    bool Paste = false;
    bool Delete = false;
    bool SelectAll = false;
};
// The rules for the selection SelStart..SelEnd of the list (SelStart < 0: none):
// - without a selection only Select all, and that only with more than one line;
// - otherwise everything, Paste only with command lines on the clipboard, Select all only with
//   more than one line;
// - a selected end line (0) or empty line (10) at the first selected line's indent disables
//   Edit, Cut, Copy and Delete;
// - a second command at that indent (a code below 20000 after the first line) disables Insert
//   and Edit.
TEvCmdMenuRules EvCmdMenuRules(const TTavEventScriptList& Lines, int SelStart, int SelEnd,
                               bool ClipboardHasCommands);

// What the texts, the picker and the dialogs see of the event whose commands are edited.
struct TEvCmdContext {
    int32_t EventNumber = 0;
    TTavEventItem* Event = nullptr;
    TTavMapTree* MapTree = nullptr;
    TTavMap* Map = nullptr;
    TTavMonGroupItem* MonsterGroup = nullptr;
};

class TEvCmdListEditor : public TScriptListBox {
    Q_OBJECT
public:
    TEvCmdListEditor(TEvCmdEventKind Kind, QWidget* Parent = nullptr);
    ~TEvCmdListEditor() override;

    TEvCmdEventKind Kind() const { return FKind; }

    // The context of the texts and of the dialogs; the texts are not rebuilt (RefreshTexts).
    void SetContext(const TEvCmdContext& Context);
    const TEvCmdContext& Context() const { return FContext; }
    const TEventScriptConverter& Converter() const { return FConverter; }

    // The list shown and edited (not owned); nullptr shows nothing. The texts follow as
    // RefreshTexts says.
    void SetCommands(TTavEventScriptList* Commands);
    TTavEventScriptList* Commands() const { return FCommands; }
    // The converter's text of every line: replaced in place while there is one text per line
    // (the cursor and the selection stay), otherwise built anew with the cursor on the first
    // line.
    void RefreshTexts();

    // The picker is placed at PickerPos in PickerOwner's client area (the list's window when
    // no owner is given).
    QWidget* PickerOwner = nullptr;
    QPoint PickerPos{352, 72};
    // A command was inserted, replaced, pasted or deleted.
    std::function<void()> OnModified;
    // A picker or dialog wrote into the database (whether or not it was confirmed).
    std::function<void()> OnDataBaseChanged;

    QMenu* CommandMenu;
    QAction* MenuInsert;
    QAction* MenuEdit;
    QAction* MenuCut;
    QAction* MenuCopy;
    QAction* MenuPaste;
    QAction* MenuDelete;
    QAction* MenuSelectAll;

    // Computes the rules for the current selection and the clipboard and enables the entries.
    TEvCmdMenuRules UpdateMenuRules();
    // Opens the menu at a point of the screen, with the rules computed first.
    void PopupAt(const QPoint& Global);

    // The operations; each does nothing when its rule does not allow it now.
    // Runs the picker and inserts its lines before the selection; the cursor goes to the next
    // command, so consecutive inserts follow one another.
    void InsertCommand();
    // Runs the dialog of the selected command and replaces its lines with what it wrote.
    void EditCommand();
    void CopyCommands();
    void CutCommands();
    // Inserts the clipboard's lines (as the paste filter of the kind keeps them) before the
    // selection; the cursor stays on the line before which they went.
    void PasteCommands();
    void DeleteCommands();
    // Selects from the first line to the line before the end line.
    void SelectAllCommands();

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;
    void contextMenuEvent(QContextMenuEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;

private:
    std::unique_ptr<TEvCmdPickerBase> NewPicker();
    // Inserts copies of Source before line Index, with their texts; returns how many.
    int InsertAt(int Index, const TTavEventScriptList& Source);
    void RemoveLines(int First, int Last);
    void Modified();
    void ReportDataBaseChange(bool Changed);

    TEvCmdEventKind FKind;
    TEvCmdContext FContext;
    TEventScriptConverter FConverter;
    TTavEventScriptList* FCommands = nullptr;
    int FWheelDelta = 0;
};
