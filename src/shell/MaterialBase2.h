// The transparent-colour dialog of the material manager: shows an 8-bit picture at zoom 1 to 4
// with the chosen palette colour blinking every 500 ms; a left click picks the colour under the
// mouse. OK makes the chosen colour palette index 0 (which the picture engine draws as
// transparent) by swapping it with entry 0 in the palette and in every pixel, so the picture
// looks the same.
#pragma once

#include "Bitmap.h"
#include "FormTavBase.h"

#include <QRgb>
#include <QTimer>

#include <array>

class QPushButton;
class TOpaquePaintBox;
class TScrollFrame;
class TWheelMaster;

class TFormMaterialBase2 : public TFormTavBase {
    Q_OBJECT
public:
    explicit TFormMaterialBase2(QWidget* Owner = nullptr);

    TBitmap* Bitmap = nullptr; // in and out: an 8-bit picture
    TBitmap WorkCopy;
    int Zoom = 1;
    TPalette256 Palette{};
    std::array<QRgb, 256> ColorTable{};
    int ChosenIndex = 0;
    int BlinkPhase = 0;

    TScrollFrame* ScrollFrame1;
    TOpaquePaintBox* PaintBox1;
    QPushButton* ButtonZoomIn;
    QPushButton* ButtonZoomOut;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;
    QTimer Timer1;
    TWheelMaster* WheelMaster1;

    void FormShow();
    void LayOut();
    void ZoomBy(int Step);
    void Timer1Timer();
    void PaintBox1MouseDown(Qt::MouseButton Button, QPoint Pos);
    void ButtonOkClick();
    // The colours the paint box shows: the colour table with the chosen colour brightened in
    // the blink phase 1.
    std::array<QRgb, 256> ShownColors() const;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void Paint(QPainter& Canvas);
};
