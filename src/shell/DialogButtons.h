// The OK and Cancel row that the small dialogs share.
#pragma once

class QDialog;
class QHBoxLayout;
class QPushButton;

// A row with OK (the default button, "ButtonOk") and Cancel ("ButtonCancel", which rejects the
// form) at its right; OK's click is left to the caller.
QHBoxLayout* NewOkCancelRow(QDialog* Form, QPushButton*& Ok, QPushButton*& Cancel);
