// Small pieces shared by the database dialogs' layouts.
#pragma once

#include <QString>

class QDialog;
class QPushButton;
class QWidget;

// A push button of the dialogs' standard height at (X, Y).
QPushButton* AddButton(QWidget* Parent, const QString& Text, int X, int Y, int Width = 80);
// OK (the default button; the caller connects it) at (OkX, OkY) and Cancel (rejects the form)
// at (CancelX, CancelY).
void AddOkCancel(QDialog* Form, QPushButton*& Ok, QPushButton*& Cancel, int OkX, int OkY, int CancelX,
                 int CancelY, int Width = 80);

// Sets a flag for the lifetime of the guard, also when an error passes.
struct TUpdatingGuard {
    bool& Flag;
    explicit TUpdatingGuard(bool& F) : Flag(F) { Flag = true; }
    ~TUpdatingGuard() { Flag = false; }
    TUpdatingGuard(const TUpdatingGuard&) = delete;
    TUpdatingGuard& operator=(const TUpdatingGuard&) = delete;
};
