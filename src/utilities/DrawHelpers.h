// Rectangle arithmetic and texts shared by the map editor, the pickers and the dialogs. Rectangles
// are QRect; their right and bottom edges below are exclusive (x + width, y + height).
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <string>

// Each of the four sides multiplied by Factor.
QRect ScaleRect(const QRect& R, int Factor);
// The rectangle holding both cells: from the smaller coordinates to the larger ones plus 1.
QRect MakeRectFromPoints(const QPoint& A, const QPoint& B);
// A picture larger than the box is scaled down keeping its ratio; the result is centred in the
// box and given relative to the box's top-left corner. Empty sizes never divide by zero.
QRect FitRectCentered(const QSize& Box, const QSize& Picture);
// Pixels to scroll per timer tick while the mouse is dragged Distance pixels beyond an edge.
int AutoScrollStep(int Distance);
// "3" for 3..3, "1 ?5" for 1..5.
std::string RangeToStr(int Low, int High);
// A x B / C rounded to the nearest integer (halves away from zero) in 64-bit arithmetic; -1 when
// C is 0 or the result does not fit.
int MulDiv(int A, int B, int C);
