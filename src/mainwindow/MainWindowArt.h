// The main window's own artwork in Qt resources: the nine tool cursors "CURSOR1" to "CURSOR9"
// (drawn by art/make_art.py).
#pragma once

#include <QCursor>
#include <QImage>
#include <QPoint>

// The picture of cursor 1 to 9 (32 x 32, transparent); a null image for other numbers.
QImage ToolCursorImage(int Number);
// Where the cursor points.
QPoint ToolCursorHotSpot(int Number);
QCursor ToolCursor(int Number);
