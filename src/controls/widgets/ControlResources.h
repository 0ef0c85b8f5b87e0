// The controls' artwork in Qt resources: rank and check marks, colour bar pictures, auto-scroll
// cursors. Everything is loaded on first use and kept for the process.
#pragma once

#include <QCursor>
#include <QImage>
#include <QString>

class QPixmap;

// Makes the resources of the controls library available (safe to call often).
void InitControlResources();

// "MARK0" to "MARK5": 8 x 8 marks drawn transparent (A to E, then the check mark). An index
// outside 0..5 has no mark: nullptr.
const QPixmap* MarkBitmap(int Index);

// "COLORBAR1" to "COLORBAR8" as 8-bit palette pictures; a null image for other numbers.
QImage ColorBarPicture(int Number);

// The auto-scroll cursors by their number in the screen's cursor table: 41 "WHEEL_NSWE", 42
// "WHEEL_NS", 43 "WHEEL_WE", 44 "WHEEL_N", 45 "WHEEL_S", 46 "WHEEL_W", 47 "WHEEL_E", 48
// "WHEEL_NW", 49 "WHEEL_NE", 50 "WHEEL_SW", 51 "WHEEL_SE". Other numbers give the arrow.
QCursor WheelCursor(int Id);
QString WheelCursorName(int Id);
