// The battle animation page's dialogs: frame count, one timing, one cell, interpolation between
// two frames, batch cell setting over marked frames, and copying or clearing a range of frames.
// The first three edit a copy of one value or record; the last three edit a whole copy of the
// animation (EditAnimation) that replaces the page's animation on OK. The Run/Edit functions
// at the end are the page's commands: each creates its dialog for one use, places it at its
// point of the owner's client area and commits on OK only, marking the animation changed.
#pragma once

#include "ED_AnimTools.h"
#include "FormTavBase.h"
#include "TD_Animation.h"

#include <QColor>

#include <array>
#include <functional>

#include "ColorBar.h"

class QCheckBox;
class QLabel;
class QPainter;
class QPushButton;
class QRadioButton;
class TDashBox;
class TDialEdit;
class TFakeGroupBox;
class TMarkListBox;
class TOpaquePaintBox;
class TSlider;

// The frame number a new timing opens with: that of the last timing dialog closed.
extern int LastTimingFrame;

class TFormEDAnimationFrameMax : public TFormTavBase {
    Q_OBJECT
public:
    explicit TFormEDAnimationFrameMax(QWidget* Owner);

    int FrameCount = 1; // in and out, 1..99
    TDialEdit* DialEdit1;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

protected:
    void showEvent(QShowEvent* Event) override;
};

class TFormEDAnimationTiming : public TFormTavBase {
    Q_OBJECT
public:
    explicit TFormEDAnimationTiming(QWidget* Owner);
    ~TFormEDAnimationTiming() override;

    int FrameCount = 1;
    // Defaults with the frame number LastTimingFrame; the caller may copy a timing in. Holds
    // the dialog's values after every close; the caller reads it after OK only.
    TTavAnimationTimingItem EditTiming{1};

    TDialEdit* DialEdit5; // frame
    TDashBox* DashBox1;   // sound
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    TSlider* Slider1;
    TSlider* Slider2;
    TSlider* Slider3;
    TSlider* Slider4;
    TDialEdit* DialEdit1;
    TDialEdit* DialEdit2;
    TDialEdit* DialEdit3;
    TDialEdit* DialEdit4;
    TOpaquePaintBox* ScrollFrame1; // colour sample
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    // The sample's colour: the workspace colour without a flash, else 8 x each component.
    QColor SampleColor() const;
    void DashBox1Click();

protected:
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;

private:
    int Scope() const;
    void UpdateControls();
    bool Loading = false;
    bool Coupling = false;
};

// The tone group of the cell and batch cell dialogs: red, green, blue and saturation, each a
// slider 0..20 and an edit 0..200 % in steps of 10 (edit = 10 x position), with the colour-bar
// sample.
class TAnimationToneControls {
public:
    TSlider* Slider1;
    TSlider* Slider2;
    TSlider* Slider3;
    TSlider* Slider4;
    TDialEdit* DialEdit1;
    TDialEdit* DialEdit2;
    TDialEdit* DialEdit3;
    TDialEdit* DialEdit4;
    TOpaquePaintBox* ScrollFrame1;
    TColorBar ColorBar;

protected:
    // Builds the rows at (X, Y) of Parent; Store runs after every change of an edit.
    void BuildToneRows(QWidget* Parent, int X, int Y, std::function<void()> Store);
    // The sample takes the four edits' tone and is repainted.
    void RetintSample();
    // The colour-bar board, scaled to the sample.
    void PaintSample(QPainter& Canvas);
    std::array<QLabel*, 8> ToneLabels{};

private:
    bool ToneCoupling = false;
};

class TFormEDAnimationCell : public TFormTavBase, public TAnimationToneControls {
    Q_OBJECT
public:
    explicit TFormEDAnimationCell(QWidget* Owner);

    TTavAnimationCellItem EditCell{1};

    TDialEdit* DialEdit5; // pattern 1..25
    TDialEdit* DialEdit6; // zoom
    TDialEdit* DialEdit7; // transparency
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

protected:
    void showEvent(QShowEvent* Event) override;
};

class TFormEDAnimationComplement : public TFormTavBase {
    Q_OBJECT
public:
    explicit TFormEDAnimationComplement(QWidget* Owner);

    TTavAnimationItem EditAnimation{1};

    TDialEdit* DialEdit1; // frame A
    TDialEdit* DialEdit2; // frame B
    TDialEdit* DialEdit3; // cell C
    TDialEdit* DialEdit4; // cell D
    QCheckBox* CheckBox1; // pattern
    QCheckBox* CheckBox2; // position and zoom
    QCheckBox* CheckBox3; // tone and transparency
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* Event) override;
};

class TFormEDAnimationManyCell : public TFormTavBase, public TAnimationToneControls {
    Q_OBJECT
public:
    explicit TFormEDAnimationManyCell(QWidget* Owner);

    TTavAnimationItem EditAnimation{1};

    TMarkListBox* MarkListBox1;
    std::array<QCheckBox*, AnimationMaxCells> CheckBoxCell;
    QCheckBox* CheckBox1; // pattern
    QCheckBox* CheckBox2; // zoom
    QCheckBox* CheckBox3; // transparency
    QCheckBox* CheckBox4; // tone
    TDialEdit* DialEdit5;
    TDialEdit* DialEdit6;
    TDialEdit* DialEdit7;
    TFakeGroupBox* ToneGroup;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void UpdateControls();
    bool Loading = false;
    std::array<QLabel*, 3> PercentLabels{};
};

class TFormEDAnimationFrameTool : public TFormTavBase {
    Q_OBJECT
public:
    explicit TFormEDAnimationFrameTool(QWidget* Owner);

    TTavAnimationItem EditAnimation{1};

    TDialEdit* DialEdit1;       // from
    TDialEdit* DialEdit2;       // to
    QRadioButton* RadioButton1; // copy
    QRadioButton* RadioButton2; // clear
    TFakeGroupBox* GroupBox3;
    TDialEdit* DialEdit3; // destination
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    void RadioButton1Click();
    void RadioButton2Click();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* Event) override;

private:
    TFrameToolSettings Choice;
    bool Loading = false;
};

// The page's commands. Each returns true on OK, after the animation took the result and was
// marked changed; Cancel leaves the animation as it was.
// Frame count at (212, 44).
bool EditAnimationFrameCount(QWidget* Owner, TTavAnimationItem& Animation);
// The timing at Index (a new one for an index at or past the count, unless 500 exist) at
// (304, 80). Returns the timing written (appended when new), or null; the page sorts.
TTavAnimationTimingItem* EditAnimationTiming(QWidget* Owner, TTavAnimationItem& Animation, int Index);
// A visible cell of a frame at (240, 100); false without a window for any other index.
bool EditAnimationCell(QWidget* Owner, TTavAnimationItem& Animation, int Frame, int Cell);
// Interpolation at (440, 190), batch cell setting at (232, 110), frame operations at (544, 180).
bool RunAnimationComplement(QWidget* Owner, TTavAnimationItem& Animation);
bool RunAnimationManyCell(QWidget* Owner, TTavAnimationItem& Animation);
bool RunAnimationFrameTool(QWidget* Owner, TTavAnimationItem& Animation);
