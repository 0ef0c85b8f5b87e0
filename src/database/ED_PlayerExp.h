// The experience curve dialog of the heroes page: base, increase and correction, each a slider
// with a dial edit, and the resulting table and graph of the experience per level.
#pragma once

#include <QDialog>

class QPainter;
class QPushButton;
class QTabBar;
class TDialEdit;
class TFakeGroupBox;
class TOpaquePaintBox;
class TSlider;
class TTavPlayerItem;

class TFormEDPlayerExp : public QDialog {
    Q_OBJECT
public:
    explicit TFormEDPlayerExp(QWidget* Owner);

    // In: the hero's fields 41 to 43; out on OK: the values chosen, within the sliders' ranges.
    int Base = 30;
    int Additional = 30;
    int Correction = 0;

    TFakeGroupBox* GroupBox1;
    TSlider* Slider1;
    TSlider* Slider2;
    TSlider* Slider3;
    TDialEdit* DialEdit1;
    TDialEdit* DialEdit2;
    TDialEdit* DialEdit3;
    QTabBar* TabControl2;
    TOpaquePaintBox* ExpList;
    TOpaquePaintBox* ExpGraph;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void Bind(TSlider* Slider, TDialEdit* Edit, int& Field);
    void ExpListPaint(QPainter& Canvas);
    void ExpGraphPaint(QPainter& Canvas);
};

// The heroes page's command: the dialog, centred on Owner, edits a copy of the hero's
// experience fields; OK writes the three back. True on OK.
bool EditPlayerExp(QWidget* Owner, TTavPlayerItem& Hero);
