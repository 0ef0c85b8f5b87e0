// Pieces the command dialogs share: their button row, radio groups that show a stored value,
// and the four-line text box of the message and comment dialogs.
#pragma once

#include <cstdint>

class QButtonGroup;
class QHBoxLayout;
class QPushButton;
class QWidget;
class TFixedMemo;
class TTavEventScriptList;

// Creates OK, Cancel and Help in a right-aligned row of Form.
QHBoxLayout* MakeOkCancelHelpRow(QWidget* Form, QPushButton*& Ok, QPushButton*& Cancel, QPushButton*& Help);

// Checks the group's button of that id; a value outside the group checks none.
void CheckGroupButton(QButtonGroup* Group, int Id);

// The text box of a text command (10110, 12410): no wrapping, exactly four rows high.
inline constexpr int TextCommandRows = 4;
TFixedMemo* NewTextCommandMemo(QWidget* Parent);
// Esc in the box presses Cancel, Ctrl+Enter presses OK.
void ConnectTextCommandKeys(TFixedMemo* Memo, QPushButton* Ok, QPushButton* Cancel);
// Shows the strings of the first four of Lines, one per row; a single empty line opens as an
// empty box.
void ShowTextCommandLines(TFixedMemo* Memo, const TTavEventScriptList* Lines);
// Replaces Lines with the box's rows: the first on a line of Code, each further one on a
// continuation line.
void WriteTextCommandLines(TTavEventScriptList& Lines, int32_t Code, const TFixedMemo* Memo);
