// Drawing helpers of the editor's surfaces and the rule that switches groups of dialog controls.
#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <Qt>

class QPainter;
class QWidget;

// Four one-pixel rings on R, without filling; from the outside in: black, Color, white, black.
void DrawSelectionFrame(QPainter& Canvas, const QColor& Color, const QRect& R);
// The 8 x 8 cross hatch (face colour on shadow) over the painter's clip rectangle (the whole
// device without a clip), its origin moved by (-XOffset, -YOffset) so it stays with the content.
void FillHatchedBackground(QPainter& Canvas, int XOffset, int YOffset);
// The marching-ants outline of R: dots of PenColor with gaps of BrushColor that travel around the
// rectangle as Time grows; the pattern repeats every 96 phase steps.
void DrawMarchingRect(QPainter& Canvas, int Time, int Step, const QColor& BrushColor, const QColor& PenColor,
                      Qt::PenStyle PenStyle, const QRect& R);
// Enables or disables each control; edit-type controls and lists get the window colour when
// enabled and the face colour when disabled; disabling empties combo boxes and value edits. No
// change handler of any control runs.
void SetControlsEnabled(bool Enabled, const QList<QWidget*>& Controls);
