// The parameter curve editor of the heroes page, with its curve generator: six curves of 50
// levels shown as a bar graph that the user draws with the mouse, edits level by level, or
// replaces by a generated or a preset curve.
#pragma once

#include "ED_PlayerCurves.h"

#include <QDialog>

class QAction;
class QLabel;
class QPushButton;
class QTabBar;
class TDialEdit;
class TFakeGroupBox;
class TOpaquePaintBox;
class TSlider;
class TTavPlayerItem;

// The curve generator: values at levels 1 and 50 and a growth type from -2 (early) to 8 (late).
class TFormEDPlayerParamGen : public QDialog {
    Q_OBJECT
public:
    explicit TFormEDPlayerParamGen(QWidget* Owner);

    // Gives both value edits the range, minimum first.
    void SetValueRange(int Min, int Max);

    // In: the values shown; out on OK: the values chosen.
    int StartValue = 1;
    int EndValue = 1;
    // Out on OK; the slider starts at 3 at every opening.
    int GrowthType = 3;

    TFakeGroupBox* GroupBox1;
    TDialEdit* DialEdit1;
    TDialEdit* DialEdit2;
    TSlider* Slider1;
    QLabel* LabelEarly;
    QLabel* LabelStandard;
    QLabel* LabelLate;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void ButtonOkClick();
};

class TFormEDPlayerParameter : public QDialog {
    Q_OBJECT
public:
    explicit TFormEDPlayerParameter(QWidget* Owner);

    // Parameter 0 to 5, level 1 to 50; ignored or 0 outside.
    void SetValue(int Parameter, int Level, int Value);
    int GetValue(int Parameter, int Level) const;
    // The tab shown (a parameter 0 to 5; ignored outside).
    void SetParameterTab(int Parameter);
    int ParameterTab() const;

    // The shown parameter's curve and the preset and generator commands on it.
    TParameterCurve& ShownCurve();
    void GenerateCurve(int GrowthType);
    void ApplyCurvePreset(int A, int B);

    // Source of the presets' random values (tests replace it).
    TRandomFunction Random = DefaultRandom;

    QTabBar* TabControl;
    TOpaquePaintBox* GraphArea;
    TFakeGroupBox* GroupBox1;
    QLabel* LabelLevel;
    QLabel* LabelValue;
    TDialEdit* DialEdit1;
    TDialEdit* DialEdit2;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;
    QPushButton* Button4;
    QPushButton* Button5;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QAction* Action_CtrlTab;
    QAction* Action_ShiftCtrlTab;

    bool Drawing() const { return FDrawing; }
    bool Captured() const { return FCaptured; }

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void ShowCurrentValue();
    void TabControlChange();
    void DialEdit2Change();
    void Button1Click();
    void GraphAreaPaint(QPainter& Canvas);
    void GraphAreaMouseDown(Qt::MouseButton Button);
    void GraphAreaMouseMove(QPoint Pos);
    void GraphAreaMouseUp();

    std::array<TParameterCurve, PlayerParameterKinds> FValues{};
    bool FUpdating = false;
    bool FDrawing = false;
    bool FCaptured = false;
    int FLastLevel = 0;
    int FLastValue = 0;
};

// The heroes page's command: the curve editor, centred on Owner, edits a copy of the hero's
// six curves with the tab of Parameter shown; OK writes all 300 values back. True on OK.
bool EditPlayerParameters(QWidget* Owner, TTavPlayerItem& Hero, int Parameter);
