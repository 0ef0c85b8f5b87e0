// Pieces the command dialogs share: their button row and radio groups that show a stored
// value.
#pragma once

class QButtonGroup;
class QHBoxLayout;
class QPushButton;
class QWidget;

// Creates OK, Cancel and Help in a right-aligned row of Form.
QHBoxLayout* MakeOkCancelHelpRow(QWidget* Form, QPushButton*& Ok, QPushButton*& Cancel, QPushButton*& Help);

// Checks the group's button of that id; a value outside the group checks none.
void CheckGroupButton(QButtonGroup* Group, int Id);
