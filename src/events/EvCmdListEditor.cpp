/*
 * Packs runs of event command lines into clipboard blocks and back, derives from the selection
 * which editing operations are allowed, and carries those operations out on a list box with one
 * row of text per line. A key, menu entry or double click ends in an operation that asks the rules
 * first; a change then goes through InsertAt and RemoveLines, which alter the command list and the
 * rows together, and finishes in Modified. Those operations need a list from SetCommands and as
 * many rows as lines, otherwise every rule is false. SetContext belongs before SetCommands,
 * because the row texts are made from the converter's context.
 */
#include "EvCmdListEditor.h"

#include "Clipboard.h"
#include "CountedBlock.h"
#include "EvCmdList.h"
#include "FormPlacement.h"
#include "ModalDialogs.h"
#include "Streams.h"
#include "TD_Event.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWheelEvent>

#include <cstring>

// ---- Clipboard blocks

std::string EncodeEvCmdBlock(const TTavEventScriptList& Lines, int First, int Count)
{
    // The lines are packed into a stream first because the block starts with their size in bytes,
    // known only when the last one is written. The caller has to keep First to First + Count - 1
    // inside the list.
    TMemoryStream packed;
    for (int i = First; i < First + Count; ++i)
        Lines.GetLine(i)->SaveToStream(packed);
    return MakeCountedBlock(packed.Bytes());
}

namespace {

// Checks the nesting of decoded lines relative to the first one. With a first indent of 2, the
// indents 2, 3, 4, 2 pass; 2, 4 fails because it skips a level, and 2, 1 fails because it leaves
// the block.
bool WellFormedPaste(const TTavEventScriptList& Lines)
{
    if (Lines.GetCount() == 0)
        return false;
    const TTavEventScriptLine& first = *Lines.GetLine(0);
    if (first.Code == EvCmd::EndOfCommands || first.Code == EvCmd::EmptyCommand ||
        IsAuxiliaryCode(first.Code))
        return false;
    int32_t previous = first.Indent;
    for (int i = 0; i < Lines.GetCount(); ++i) {
        const TTavEventScriptLine& line = *Lines.GetLine(i);
        if (line.Code < 0 || line.Indent < 0 || line.Indent < first.Indent || line.Indent > previous + 1)
            return false;
        // Matches the copy rule: EvCmdMenuRules disables Copy when an empty line is selected at
        // the first line's indent.
        if (line.Code == EvCmd::EmptyCommand && line.Indent == first.Indent)
            return false;
        previous = line.Indent;
    }
    return true;
}

} // namespace

bool DecodeEvCmdBlock(const std::string& Block, TTavEventScriptList& Lines)
{
    Lines.Clear();
    std::string bytes;
    if (!ReadCountedBlock(Block, bytes))
        return false;
    TMemoryStream packed(bytes);
    try {
        Lines.LoadFromStream(packed);
    } catch (const EStreamError&) {
        // Whatever was read before the error is dropped, so no part of a damaged block reaches the
        // caller.
        Lines.Clear();
        return false;
    }
    if (!WellFormedPaste(Lines)) {
        Lines.Clear();
        return false;
    }
    return true;
}

void CopyEvCmdsToClipboard(const TTavEventScriptList& Lines, int First, int Count)
{
    ClipboardSetBlock(ClipboardFormatCommands, EncodeEvCmdBlock(Lines, First, Count));
}

bool PasteEvCmdsFromClipboard(TTavEventScriptList& Lines)
{
    std::string block;
    if (!ClipboardGetBlock(ClipboardFormatCommands, block)) {
        // DecodeEvCmdBlock clears the list itself, but it is not reached without a block, so the
        // caller's old lines are removed here.
        Lines.Clear();
        return false;
    }
    return DecodeEvCmdBlock(block, Lines);
}

// ---- Rules

TEvCmdMenuRules EvCmdMenuRules(const TTavEventScriptList& Lines, int SelStart, int SelEnd,
                               bool ClipboardHasCommands)
{
    TEvCmdMenuRules rules;
    const int count = Lines.GetCount();
    rules.SelectAll = count > 1;
    // SelStart can also lie past the end when the list has become shorter; that counts as no
    // selection.
    if (SelStart < 0 || SelStart >= count)
        return rules;
    rules.Insert = rules.Edit = rules.Cut = rules.Copy = rules.Delete = true;
    rules.Paste = ClipboardHasCommands;
    // The end is held between the start and the last line, so the loop looks at one line at least.
    const int last = std::min(std::max(SelEnd, SelStart), count - 1);
    const int32_t depth = Lines.GetLine(SelStart)->Indent;
    for (int i = SelStart; i <= last; ++i) {
        const TTavEventScriptLine& line = *Lines.GetLine(i);
        // Deeper lines are the body of a selected command and have no say. A command at indent 0,
        // an empty line at indent 1 and an auxiliary line at indent 0 leave Edit and Copy enabled.
        if (line.Indent != depth)
            continue;
        // Insert and Paste stay as they are: new lines go before the selection, so an end or empty
        // line still marks a place for them.
        if (line.Code == EvCmd::EndOfCommands || line.Code == EvCmd::EmptyCommand)
            rules.Edit = rules.Cut = rules.Copy = rules.Delete = false;
        // Auxiliary lines at this indent continue the first command and do not count as a second
        // one.
        if (i > SelStart && !IsAuxiliaryCode(line.Code))
            rules.Insert = rules.Edit = false;
    }
    return rules;
}

// ---- The editor

namespace {

QAction* AddMenuEntry(QMenu* Menu, const QString& Caption, const QKeySequence& Keys)
{
    QAction* action = Menu->addAction(Caption);
    action->setShortcut(Keys);
    // The keys are the list's own (it checks the rules first); the menu only shows them.
    action->setShortcutContext(Qt::WidgetShortcut);
    // Some platforms hide shortcuts in context menus unless an action asks for them.
    action->setShortcutVisibleInContextMenu(true);
    return action;
}

} // namespace

TEvCmdListEditor::TEvCmdListEditor(TEvCmdEventKind Kind, QWidget* Parent)
    : TScriptListBox(Parent), FKind(Kind)
{
    CommandMenu = new QMenu(this);
    MenuInsert = AddMenuEntry(CommandMenu, tr("Insert..."), QKeySequence(Qt::Key_Return));
    MenuEdit = AddMenuEntry(CommandMenu, tr("Edit..."), QKeySequence(Qt::Key_Space));
    CommandMenu->addSeparator();
    MenuCut = AddMenuEntry(CommandMenu, tr("Cut"), QKeySequence(Qt::CTRL | Qt::Key_X));
    MenuCopy = AddMenuEntry(CommandMenu, tr("Copy"), QKeySequence(Qt::CTRL | Qt::Key_C));
    MenuPaste = AddMenuEntry(CommandMenu, tr("Paste"), QKeySequence(Qt::CTRL | Qt::Key_V));
    MenuDelete = AddMenuEntry(CommandMenu, tr("Delete"), QKeySequence(Qt::Key_Delete));
    CommandMenu->addSeparator();
    MenuSelectAll = AddMenuEntry(CommandMenu, tr("Select All"), QKeySequence(Qt::CTRL | Qt::Key_A));
    CommandMenu->setDefaultAction(MenuInsert);
    PopupMenu = CommandMenu;

    // Each operation checks its rule again, so an entry triggered in an outdated state does
    // nothing.
    connect(MenuInsert, &QAction::triggered, this, [this] { InsertCommand(); });
    connect(MenuEdit, &QAction::triggered, this, [this] { EditCommand(); });
    connect(MenuCut, &QAction::triggered, this, [this] { CutCommands(); });
    connect(MenuCopy, &QAction::triggered, this, [this] { CopyCommands(); });
    connect(MenuPaste, &QAction::triggered, this, [this] { PasteCommands(); });
    connect(MenuDelete, &QAction::triggered, this, [this] { DeleteCommands(); });
    connect(MenuSelectAll, &QAction::triggered, this, [this] { SelectAllCommands(); });
    // Actions start out enabled; with no command list set yet, this turns them all off.
    UpdateMenuRules();
}

TEvCmdListEditor::~TEvCmdListEditor() = default;

void TEvCmdListEditor::SetContext(const TEvCmdContext& Context)
{
    FContext = Context;
    // The context is held twice: the converter uses its fields for the texts, NewPicker uses
    // FContext. Both have to change together, or the rows and the picker would describe different
    // events.
    FConverter.EventNumber = Context.EventNumber;
    FConverter.Event = Context.Event;
    FConverter.MapTree = Context.MapTree;
    FConverter.Map = Context.Map;
    FConverter.MonsterGroup = Context.MonsterGroup;
}

void TEvCmdListEditor::SetCommands(TTavEventScriptList* Commands)
{
    // Only the pointer is kept, so the holder must set another list or nullptr before it destroys
    // this one.
    FCommands = Commands;
    RefreshTexts();
}

void TEvCmdListEditor::RefreshTexts()
{
    QStringList rows = Items();
    if (!FCommands)
        rows.clear();
    else if (FConverter.UpdateListDisplayTexts(*FCommands, rows)) {
        // The rows were built anew here, so the old cursor position no longer belongs to a known
        // line.
        SetItems(rows);
        SetItemIndex(0);
        UpdateMenuRules();
        return;
    }
    SetItems(rows);
    UpdateMenuRules();
}

TEvCmdMenuRules TEvCmdListEditor::UpdateMenuRules()
{
    TEvCmdMenuRules rules;
    // If lines were added or removed elsewhere and RefreshTexts has not run yet, the selected row
    // numbers do not match the lines. Every entry then stays off, as it does without a list.
    if (FCommands && FCommands->GetCount() == Count())
        rules = EvCmdMenuRules(*FCommands, SelStart(), SelEnd(), ClipboardHasBlock(ClipboardFormatCommands));
    MenuInsert->setEnabled(rules.Insert);
    MenuEdit->setEnabled(rules.Edit);
    MenuCut->setEnabled(rules.Cut);
    MenuCopy->setEnabled(rules.Copy);
    MenuPaste->setEnabled(rules.Paste);
    MenuDelete->setEnabled(rules.Delete);
    MenuSelectAll->setEnabled(rules.SelectAll);
    return rules;
}

void TEvCmdListEditor::PopupAt(const QPoint& Global)
{
    // The clipboard may have changed since the last key or click, which would leave Paste in an
    // outdated state.
    UpdateMenuRules();
    CommandMenu->popup(Global);
}

// Makes a new picker for one insert or edit and hands it the context here, so that the callers
// need only the common base. The caller owns the result.
std::unique_ptr<TEvCmdPickerBase> TEvCmdListEditor::NewPicker()
{
    QWidget* owner = PickerOwner ? PickerOwner : window();
    std::unique_ptr<TEvCmdPickerBase> picker;
    if (FKind == TEvCmdEventKind::BattleEvent) {
        auto battle = std::make_unique<TFormEvCmdList2>(owner);
        battle->MonsterGroup = FContext.MonsterGroup;
        picker = std::move(battle);
    } else {
        auto map = std::make_unique<TFormEvCmdList>(owner);
        map->EventNumber = FContext.EventNumber;
        map->Event = FContext.Event;
        map->MapTree = FContext.MapTree;
        map->Map = FContext.Map;
        picker = std::move(map);
    }
    MoveToOwnerClientPos(picker.get(), PickerPos.x(), PickerPos.y());
    return picker;
}

int TEvCmdListEditor::InsertAt(int Index, const TTavEventScriptList& Source)
{
    if (Source.GetCount() == 0)
        return 0;
    // The lines go into the list first, because the texts are then asked for from the lines at
    // their new places. Inserting 2 lines at 3 fills rows 3 and 4 and moves the old row 3 to 5. A
    // result of 0 tells the callers that nothing changed.
    FCommands->InsertLines(Index, Source, 0);
    const int count = Source.GetCount();
    QStringList rows = Items();
    for (int i = 0; i < count; ++i)
        rows.insert(Index + i, FConverter.GetLineDisplayText(*FCommands->GetLine(Index + i)));
    SetItems(rows);
    return count;
}

void TEvCmdListEditor::RemoveLines(int First, int Last)
{
    QStringList rows = Items();
    for (int i = Last; i >= First; --i) {
        FCommands->Delete(i);
        rows.removeAt(i);
    }
    SetItems(rows);
}

void TEvCmdListEditor::Modified()
{
    // The rules come before the callback, so a handler that looks at the entries finds them up to
    // date.
    UpdateMenuRules();
    if (OnModified)
        OnModified();
}

void TEvCmdListEditor::ReportDataBaseChange(bool Changed)
{
    if (Changed && OnDataBaseChanged)
        OnDataBaseChanged();
}

namespace {

// Runs at the end of the scope, also when an error passes.
template <class F> struct TOnExit {
    // The uses name no template argument, which relies on C++20's deduction for aggregates.
    F Run;
    ~TOnExit() { Run(); }
};

} // namespace

void TEvCmdListEditor::InsertCommand()
{
    if (!UpdateMenuRules().Insert)
        return;
    const int at = SelStart();
    // The picker must be declared before the report below: locals are destroyed in reverse order,
    // so the report still finds the picker alive.
    std::unique_ptr<TEvCmdPickerBase> picker = NewPicker();
    // The picker's database change is reported whatever the result.
    TOnExit report{[&] { ReportDataBaseChange(picker->DataBaseChanged); }};
    if (ExecModal(*picker) != QDialog::Accepted)
        return;
    if (InsertAt(at, picker->Lines) == 0)
        return;
    // NextCommand starts from the cursor, which is therefore put on the first inserted line before
    // moving on.
    SetItemIndex(at);
    NextCommand();
    Modified();
}

void TEvCmdListEditor::EditCommand()
{
    if (!UpdateMenuRules().Edit)
        return;
    const int first = SelStart();
    const int last = SelEnd();
    std::unique_ptr<TEvCmdPickerBase> picker = NewPicker();
    TOnExit report{[&] { ReportDataBaseChange(picker->DataBaseChanged); }};
    // The dialog works on copies, so a cancelled edit leaves the command list untouched.
    for (int i = first; i <= last; ++i) {
        auto copy = std::make_unique<TTavEventScriptLine>();
        copy->Assign(*FCommands->GetLine(i));
        picker->Lines.Add(std::move(copy));
    }
    // An empty result also counts as no change; otherwise the old lines would be removed with
    // nothing to replace them.
    if (!picker->EditCommand() || picker->Lines.GetCount() == 0)
        return;
    // The new command may have another number of lines, for example 5 in place of 3, so the old
    // ones are taken out whole and the new ones go in at the same index.
    RemoveLines(first, last);
    InsertAt(first, picker->Lines);
    SetItemIndex(first);
    Modified();
}

void TEvCmdListEditor::CopyCommands()
{
    if (!UpdateMenuRules().Copy)
        return;
    CopyEvCmdsToClipboard(*FCommands, SelStart(), SelEnd() - SelStart() + 1);
    // The clipboard has just changed, so Paste may now become available.
    UpdateMenuRules();
}

void TEvCmdListEditor::CutCommands()
{
    if (!UpdateMenuRules().Cut)
        return;
    // The copy has to come first, while the lines still exist. DeleteCommands then checks its own
    // rule, which EvCmdMenuRules sets alike for Cut and Delete.
    CopyEvCmdsToClipboard(*FCommands, SelStart(), SelEnd() - SelStart() + 1);
    DeleteCommands();
}

void TEvCmdListEditor::PasteCommands()
{
    if (!UpdateMenuRules().Paste)
        return;
    // Decoding and filtering happen in a separate list, so a refused block never touches the
    // edited one.
    TTavEventScriptList pasted;
    if (!PasteEvCmdsFromClipboard(pasted))
        return;
    FilterPastedEvCmds(pasted, FKind);
    const int at = SelStart();
    const int added = InsertAt(at, pasted);
    if (added == 0)
        return;
    // The line that stood at the insertion point has moved down by the number of added lines: 3
    // lines pasted at 5 put the cursor on 8. Pasting again then continues after the first paste.
    SetItemIndex(at + added);
    Modified();
}

void TEvCmdListEditor::DeleteCommands()
{
    if (!UpdateMenuRules().Delete)
        return;
    // Kept in a variable because new rows may move the selection.
    const int first = SelStart();
    RemoveLines(first, SelEnd());
    SetItemIndex(first);
    Modified();
}

void TEvCmdListEditor::SelectAllCommands()
{
    if (!UpdateMenuRules().SelectAll)
        return;
    SetSelStart(0);
    // The rule asks for more than one line, so this is 0 or more. With 5 rows, rows 0 to 3 are
    // selected and the last one stays out.
    SetSelEnd(Count() - 2);
    UpdateMenuRules();
}

// ---- Keys and mouse

void TEvCmdListEditor::keyPressEvent(QKeyEvent* Event)
{
    // The base class handles the key first, so the rules below are computed for the selection it
    // leaves.
    TScriptListBox::keyPressEvent(Event);
    if (MouseCaptured())
        return;
    UpdateMenuRules();
    // Other modifiers are masked out: Enter on the number pad carries the keypad modifier and
    // would otherwise not compare equal to no modifier.
    const Qt::KeyboardModifiers mods =
        Event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // The match is exact, so Ctrl+Shift+C is not taken for Ctrl+C.
    const bool ctrl = mods == Qt::ControlModifier;
    QAction* entry = nullptr;
    switch (Event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (mods == Qt::NoModifier)
            entry = MenuInsert;
        break;
    case Qt::Key_Space:
        if (mods == Qt::NoModifier)
            entry = MenuEdit;
        break;
    case Qt::Key_Delete:
        if (mods == Qt::NoModifier)
            entry = MenuDelete;
        break;
    case Qt::Key_X:
        entry = ctrl ? MenuCut : nullptr;
        break;
    case Qt::Key_C:
        entry = ctrl ? MenuCopy : nullptr;
        break;
    case Qt::Key_V:
        entry = ctrl ? MenuPaste : nullptr;
        break;
    case Qt::Key_A:
        entry = ctrl ? MenuSelectAll : nullptr;
        break;
    case Qt::Key_Menu:
        PopupAt(viewport()->mapToGlobal(QPoint(0, 0)));
        return;
    case Qt::Key_Escape:
        // Esc belongs to the window (it closes a dialog).
        Event->ignore();
        return;
    default:
        break;
    }
    // Going through the action makes a disabled entry block its key as well.
    if (entry && entry->isEnabled())
        entry->trigger();
}

void TEvCmdListEditor::mousePressEvent(QMouseEvent* Event)
{
    TScriptListBox::mousePressEvent(Event);
    UpdateMenuRules();
}

void TEvCmdListEditor::mouseMoveEvent(QMouseEvent* Event)
{
    TScriptListBox::mouseMoveEvent(Event);
    if (MouseCaptured())
        UpdateMenuRules();
}

void TEvCmdListEditor::mouseReleaseEvent(QMouseEvent* Event)
{
    TScriptListBox::mouseReleaseEvent(Event);
    const QPoint pos = Event->position().toPoint();
    // Letting the button go outside the list opens no menu.
    if (Event->button() == Qt::RightButton && viewport()->rect().contains(pos))
        PopupAt(viewport()->mapToGlobal(pos));
}

void TEvCmdListEditor::mouseDoubleClickEvent(QMouseEvent* Event)
{
    TScriptListBox::mouseDoubleClickEvent(Event);
    if (Event->button() == Qt::LeftButton && UpdateMenuRules().Insert)
        InsertCommand();
}

void TEvCmdListEditor::contextMenuEvent(QContextMenuEvent* Event)
{
    // The right button opens the menu when it is released; the menu key at the top left.
    if (Event->reason() == QContextMenuEvent::Keyboard)
        PopupAt(viewport()->mapToGlobal(QPoint(0, 0)));
    // An ignored event would travel on to the parent widget, which could open a menu of its own.
    Event->accept();
}

void TEvCmdListEditor::wheelEvent(QWheelEvent* Event)
{
    // Without the focus the turn is left to the parent, so a page can scroll while the pointer is
    // over the list.
    if (!hasFocus()) {
        Event->ignore();
        return;
    }
    // One line per notch of 120.
    FWheelDelta += Event->angleDelta().y();
    // The remainder is kept for the next event: three turns of 50 add up to 150, which scrolls one
    // line and leaves 30. Division rounds toward zero, so -150 gives -1 and leaves -30.
    const int notches = FWheelDelta / 120;
    FWheelDelta -= notches * 120;
    if (notches != 0)
        SetTopIndex(TopIndex() - notches);
    Event->accept();
}
