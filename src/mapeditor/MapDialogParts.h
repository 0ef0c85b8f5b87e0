// Pieces the map dialogs share.
#pragma once

class QBoxLayout;
class QDialog;
class QPushButton;

// Adds a row with OK (the default button) and Cancel at the right of Layout; Cancel rejects
// the form, OK is left to the caller.
void AddMapDialogButtons(QDialog* Form, QBoxLayout* Layout, QPushButton*& Ok, QPushButton*& Cancel);
