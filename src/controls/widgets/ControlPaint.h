// Shared drawing of the controls: the system colours by their usual names and the frames, edges
// and embossed captions that several controls draw.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

QColor ClBtnFace();
QColor ClBtnText();
QColor ClBtnShadow();
QColor ClBtnHighlight();
QColor ClWindow();
QColor ClWindowText();
QColor ClWindowFrame();
QColor ClHighlight();
QColor ClHighlightText();
QColor ClGrayText();
QColor ClAppWorkSpace();
QColor ClInfoBk();

// A one-pixel rectangle outline covering exactly the pixels of R's edges.
void FrameRectLine(QPainter& Canvas, const QRect& R, const QColor& Color);
// Two-colour frame: TopLeft on the top and left edges, BottomRight on the others.
void Frame3D(QPainter& Canvas, QRect& R, const QColor& TopLeft, const QColor& BottomRight, int Width);
// The push-button frame (two pixels), pushed or not, filled with the face colour; R shrinks to
// the inside.
void DrawPushButtonFrame(QPainter& Canvas, QRect& R, bool Pushed);
// Sunken and raised edges of one pixel (outer) or two pixels (outer and inner).
void DrawSunkenOuter(QPainter& Canvas, QRect& R);
void DrawSunkenEdge(QPainter& Canvas, QRect& R);
void DrawRaisedEdge(QPainter& Canvas, QRect& R);
// A disabled caption: once in the highlight colour one pixel down and right, then in the shadow
// colour in place.
void DrawEmbossedText(QPainter& Canvas, const QRect& R, int Flags, const QString& Text);
void DrawFocusRect(QPainter& Canvas, const QRect& R);
