// Window placement for forms: the rectangle rules of the utilities applied to a widget's
// frame, its owner (the parent widget's window) and the work area of its screen.
#pragma once

class QWidget;

// Keeps the form inside the work area of its screen.
void KeepOnScreen(QWidget* form);
// Centres the form on its owner, then keeps it on screen; without an owner only the latter.
void CenterOnOwner(QWidget* form);
// Places the form at (x, y) of its owner's client area, then keeps it on screen.
void MoveToOwnerClientPos(QWidget* form, int x, int y);
