// The OK and Cancel buttons that the dialogs and pickers share, and the row of the small dialogs.
#pragma once

class QDialog;
class QHBoxLayout;
class QPushButton;

// OK (the default button, "ButtonOk") and Cancel ("ButtonCancel", which rejects the form), for
// the caller to place; OK's click is left to the caller.
void NewOkCancelButtons(QDialog* Form, QPushButton*& Ok, QPushButton*& Cancel);
// A row with OK (the default button, "ButtonOk") and Cancel ("ButtonCancel", which rejects the
// form) at its right; OK's click is left to the caller.
QHBoxLayout* NewOkCancelRow(QDialog* Form, QPushButton*& Ok, QPushButton*& Cancel);
