// Change the map's panorama: the picture (the string), the loops and the automatic scrolling
// with its speed (-8 to 8) in each direction. Six parameters: P0 horizontal loop, P1 vertical
// loop, P2 horizontal scrolling, P3 horizontal speed, P4 vertical scrolling, P5 vertical speed.
// A preview shows the picture scaled down to fit; OK needs a picture.
#pragma once

#include "EvCmdLineForm.h"
#include "VesperBoard.h"
#include "VesperSheet.h"

#include <string>

class QCheckBox;
class QLabel;
class TScrollFrame;

struct TPanoramaChange {
    std::string Name;
    int32_t HorizontalLoop = 0;
    int32_t VerticalLoop = 0;
    int32_t HorizontalScroll = 0;
    int32_t HorizontalSpeed = 0;
    int32_t VerticalScroll = 0;
    int32_t VerticalSpeed = 0;
};
extern TPanoramaChange LastPanoramaChange;

class TFormEvCmd11720 : public TFormEvCmdValues<TPanoramaChange> {
    Q_OBJECT
public:
    explicit TFormEvCmd11720(QWidget* Owner);

    TScrollFrame* ScrollFrame1; // the preview
    QPushButton* Button1;       // choose the panorama
    QCheckBox* CheckBox1;       // horizontal loop
    QCheckBox* CheckBox2;       // horizontal scrolling
    QLabel* Label1;
    TDialEdit* DialEdit1; // horizontal speed
    QCheckBox* CheckBox3; // vertical loop
    QCheckBox* CheckBox4; // vertical scrolling
    QLabel* Label2;
    TDialEdit* DialEdit2; // vertical speed
    TVesperSheet PanoramaSheet;

    void UpdateControls() override;
    // The panorama picker, preset with the current name.
    void Button1Click();
    // Loads the named picture of the "Panorama" folder into the preview sheet (empty when none).
    void LoadPanorama();

protected:
    void ReadLine(const TTavEventScriptLine& Line) override;
    std::vector<int32_t> Params() const override;
    std::string StringParam() const override { return FValues.Name; }
    void FormShow() override;

private:
    void ScrollFrame1Paint(QPainter& Canvas);
    TVesperBoard FBoard;
};
