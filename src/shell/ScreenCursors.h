// The screen's numbered mouse cursors: the main window registers its tool cursors "CURSOR1" to
// "CURSOR9" as numbers 1 to 9 when it is created, and the map views take them by number (select
// 1, zoom 2, fill 3, pen 4, moving a selection 5, picking 6, rectangle 8, ellipse 9).
#pragma once

#include <QCursor>

// Registers (or replaces) the cursor of a number.
void SetScreenCursor(int Number, const QCursor& Cursor);
// The cursor of a number, or the fallback shape while none is registered.
QCursor ScreenCursor(int Number, Qt::CursorShape Fallback);
bool HasScreenCursor(int Number);
