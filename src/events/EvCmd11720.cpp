/*
 * Edits a panorama picture and the loop and scroll settings of its two directions. ReadLine fills
 * FValues from the line. Both FormShow and a successful pick go through LoadPanorama, which loads
 * the sheet and then calls UpdateControls, and the preview is painted from that sheet. Params
 * builds the numbers again from FValues, so its order must match the indexes in ReadLine.
 */
#include "EvCmd11720.h"

#include "CodePage.h"
#include "DialEdit.h"
#include "DrawHelpers.h"
#include "EvCmdCodes.h"
#include "PaintBoxes.h"
#include "PaintHelpers.h"
#include "PickerProtocol.h"
#include "ProjMaterials.h"
#include "SelPictures.h"
#include "TD_Event.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

TPanoramaChange LastPanoramaChange;

namespace {
constexpr int PreviewWidth = 200;
constexpr int PreviewHeight = 150;
} // namespace

TFormEvCmd11720::TFormEvCmd11720(QWidget* Owner)
    : TFormEvCmdValues<TPanoramaChange>(Owner, EvCmd::ChangePanorama, tr("Change Panorama"),
                                        LastPanoramaChange)
{
    PanoramaSheet.AutoSize = true;
    auto* picture = new QGroupBox(tr("Panorama"), this);
    auto* pictureRow = new QHBoxLayout(picture);
    ScrollFrame1 = NewPreviewFrame(PreviewWidth, PreviewHeight, picture);
    Button1 = new QPushButton(tr("Choose..."), picture);
    pictureRow->addWidget(ScrollFrame1);
    pictureRow->addWidget(Button1, 0, Qt::AlignTop | Qt::AlignLeft);
    Content->addWidget(picture);

    // Builds the group of one direction and hands its four controls back through the reference
    // parameters. The member pointers are set by these calls, so both must run before the Store
    // calls below use them.
    const auto direction = [this](const QString& Title, QCheckBox*& Loop, QCheckBox*& Scroll, QLabel*& Label,
                                  TDialEdit*& Speed) {
        auto* group = new QGroupBox(Title, this);
        auto* grid = new QGridLayout(group);
        Loop = NewCheckBox(tr("Loop"), group);
        Scroll = NewCheckBox(tr("Scroll by itself"), group);
        Label = new QLabel(tr("Speed"), group);
        Speed = NewDial(-8, 8, group);
        grid->addWidget(Loop, 0, 0, 1, 2);
        grid->addWidget(Scroll, 1, 0, 1, 2);
        grid->addWidget(Label, 2, 0);
        grid->addWidget(Speed, 2, 1);
        return group;
    };
    auto* directions = new QHBoxLayout;
    directions->addWidget(direction(tr("Horizontal"), CheckBox1, CheckBox2, Label1, DialEdit1));
    directions->addWidget(direction(tr("Vertical"), CheckBox3, CheckBox4, Label2, DialEdit2));
    Content->addLayout(directions);

    ScrollFrame1->OnPaint = [this](QObject*, QPainter& Canvas, const QRect&) { ScrollFrame1Paint(Canvas); };
    ScrollFrame1->OnDblClick = [this](QObject*) { Button1Click(); };
    connect(Button1, &QPushButton::clicked, this, &TFormEvCmd11720::Button1Click);
    // The loop and scroll boxes decide which controls UpdateControls enables, while a speed
    // affects no other control.
    StoreOnClick(CheckBox1, FValues.HorizontalLoop, true);
    StoreOnClick(CheckBox2, FValues.HorizontalScroll, true);
    StoreOnChange(DialEdit1, FValues.HorizontalSpeed);
    StoreOnClick(CheckBox3, FValues.VerticalLoop, true);
    StoreOnClick(CheckBox4, FValues.VerticalScroll, true);
    StoreOnChange(DialEdit2, FValues.VerticalSpeed);
}

void TFormEvCmd11720::FormShow()
{
    // The base class goes first, since LoadPanorama works from the name in FValues.
    TFormEvCmdValues<TPanoramaChange>::FormShow();
    LoadPanorama();
}

void TFormEvCmd11720::ReadLine(const TTavEventScriptLine& Line)
{
    // Both loops come first, then a scroll and speed pair for each direction. Parameters 1, 0, 1,
    // -3, 0, 0 mean a horizontal loop scrolling at speed -3 and nothing vertical.
    FValues.Name = Line.StringParam;
    FValues.HorizontalLoop = Line.GetParam(0);
    FValues.VerticalLoop = Line.GetParam(1);
    FValues.HorizontalScroll = Line.GetParam(2);
    FValues.HorizontalSpeed = Line.GetParam(3);
    FValues.VerticalScroll = Line.GetParam(4);
    FValues.VerticalSpeed = Line.GetParam(5);
}

void TFormEvCmd11720::LoadPanorama()
{
    // Emptied first, so that the previous picture does not stay in the preview when the new name
    // finds no file.
    PanoramaSheet.Clear();
    // A name holding a separator or ".." finds no file, so nothing outside the folder loads.
    PanoramaSheet.LoadFromFile(FindMaterialFile(FValues.Name, "Panorama", ImageExtensions), false);
    UpdateControls();
}

void TFormEvCmd11720::UpdateControls()
{
    TUpdating updating(*this);
    const auto direction = [](QCheckBox* Loop, QCheckBox* Scroll, QLabel* Label, TDialEdit* Speed,
                              int32_t LoopOn, int32_t ScrollOn, int32_t Value) {
        Loop->setChecked(LoopOn != 0);
        Scroll->setChecked(ScrollOn != 0);
        // Scrolling can be switched only while the loop is on, and the speed only while both are
        // on. Disabled settings keep their values: loop 0, scroll 1, speed 4 shows a checked but
        // disabled box, and Params still writes all three.
        Scroll->setEnabled(LoopOn != 0);
        const bool speed = LoopOn != 0 && ScrollOn != 0;
        SetControlsEnabled(speed, {Label, Speed});
        // A disabled dial is left with the number it last showed.
        if (speed)
            Speed->SetValue(Value);
    };
    direction(CheckBox1, CheckBox2, Label1, DialEdit1, FValues.HorizontalLoop, FValues.HorizontalScroll,
              FValues.HorizontalSpeed);
    direction(CheckBox3, CheckBox4, Label2, DialEdit2, FValues.VerticalLoop, FValues.VerticalScroll,
              FValues.VerticalSpeed);
    ScrollFrame1->viewport()->update();
    // Only the text of the name is tested, so a name whose picture cannot be found still allows
    // OK.
    ButtonOk->setEnabled(!FValues.Name.empty());
}

void TFormEvCmd11720::Button1Click()
{
    const bool ok = RunPicker(
        FormSelPanorama, this, [this](TFormSelPanorama& Form) { Form.FileName = FValues.Name; },
        [this](TFormSelPanorama& Form) { FValues.Name = Form.FileName; });
    // Without a confirmed choice the sheet and the controls stay as they are.
    if (ok)
        LoadPanorama();
}

void TFormEvCmd11720::ScrollFrame1Paint(QPainter& Canvas)
{
    // The picture is composed on the board at the frame's current size and then copied to the
    // canvas in one step.
    FBoard.SetSize(ScrollFrame1->ClientWidth(), ScrollFrame1->ClientHeight());
    // An empty sheet has no proportions to fit, so only the board is drawn.
    if (PanoramaSheet.Width() > 0 && PanoramaSheet.Height() > 0) {
        const QRect r = FitRectCentered(QSize(FBoard.GetWidth(), FBoard.GetHeight()),
                                        QSize(PanoramaSheet.Width(), PanoramaSheet.Height()));
        FBoard.StretchDrawSheet(Bounds(r.x(), r.y(), r.width(), r.height()), PanoramaSheet,
                                PanoramaSheet.GetRect());
    }
    FBoard.Draw(&Canvas, 0, 0);
}

std::vector<int32_t> TFormEvCmd11720::Params() const
{
    return {FValues.HorizontalLoop,  FValues.VerticalLoop,   FValues.HorizontalScroll,
            FValues.HorizontalSpeed, FValues.VerticalScroll, FValues.VerticalSpeed};
}
