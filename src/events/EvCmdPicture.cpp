/*
 * Edits the show and the move picture command in one dialog, with FMove choosing the controls and
 * parameters in which they differ. The working values come from the shared last-used values or
 * from an existing line, the handlers write the user's changes into them, and UpdateControls shows
 * them. Params turns them back into the numbers of a line, so a parameter's position must be the
 * same there and in ReadLine. Remember hands them to the shared values, from which the next
 * picture command starts.
 */
#include "EvCmdPicture.h"

#include "CodePage.h"
#include "DashBox.h"
#include "DialEdit.h"
#include "EvCmdCodes.h"
#include "EvCmdPictureEx.h"
#include "EvCmdSelection.h"
#include "PaintHelpers.h"
#include "PickerProtocol.h"
#include "SelPictures.h"
#include "TD_Event.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <cstdio>
#include <utility>

// In tenths of a second, so the first move starts with one second.
int32_t LastPictureMoveTime = 10;

// Numbers are padded with zeros to three digits: a tone of 100, 100, 100, 50 with effect 1 and
// speed 5 gives "Colour(R100,G100,B100,S050),Spin Speed5". An effect other than 1 or 2 adds
// nothing.
std::string PictureAttributesText(const TSharedPictureSettings& Settings)
{
    // Four numbers of at most 11 characters and 15 fixed characters make 59, so even extreme
    // values read from a line fit.
    char text[96];
    std::snprintf(text, sizeof text, "Colour(R%.3d,G%.3d,B%.3d,S%.3d)", Settings.Red, Settings.Green,
                  Settings.Blue, Settings.Saturation);
    std::string out = text;
    if (Settings.Effect == 1)
        out += ",Spin Speed" + std::to_string(Settings.RotationSpeed);
    else if (Settings.Effect == 2)
        out += ",Ripple Pow." + std::to_string(Settings.RippleStrength);
    return out;
}

TFormEvCmdPicture::TFormEvCmdPicture(QWidget* Owner, int32_t Code, const QString& Title, bool Move)
    : TFormEvCmdLine(Owner, Code, Title), FMove(Move)
{
    auto* top = new QGroupBox(tr("Picture"), this);
    auto* topGrid = new QGridLayout(top);
    DialEdit1 = NewDial(1, 20, top);
    topGrid->addWidget(new QLabel(tr("Number"), top), 0, 0);
    topGrid->addWidget(DialEdit1, 0, 1);
    DashBox1 = new TDashBox(top);
    if (!Move) {
        topGrid->addWidget(new QLabel(tr("File"), top), 1, 0);
        topGrid->addWidget(DashBox1, 1, 1);
    } else {
        // A move has no file, but the box is created all the same, so that DashBox1 is valid in
        // both forms. As a child of the group outside its layout it would appear in the corner if
        // it were not hidden.
        DashBox1->hide();
    }
    topGrid->setColumnStretch(1, 1);
    Content->addWidget(top);

    auto* position = new QGroupBox(Move ? tr("Destination") : tr("Position (centre)"), this);
    auto* grid = new QGridLayout(position);
    // The order of the two Add calls gives the tags, 0 for direct and 1 for variables, and these
    // are the values stored as P1. Swapping the calls would change the meaning of existing lines.
    grid->addWidget(PositionButtons.Add(tr("Given directly"), position), 0, 0, 1, 4);
    LabelX = new QLabel(tr("X"), position);
    DialEditA1X = NewDial(-640, 960, position);
    LabelY = new QLabel(tr("Y"), position);
    DialEditA1Y = NewDial(-480, 720, position);
    grid->addWidget(LabelX, 1, 0);
    grid->addWidget(DialEditA1X, 1, 1);
    grid->addWidget(LabelY, 1, 2);
    grid->addWidget(DialEditA1Y, 1, 3);
    grid->addWidget(PositionButtons.Add(tr("From variables"), position), 2, 0, 1, 4);
    LabelXVariable = new QLabel(tr("X"), position);
    DashBoxA2X = new TEvCmdNumberBox(TNumberBoxKind::Variable, position);
    LabelYVariable = new QLabel(tr("Y"), position);
    DashBoxA2Y = new TEvCmdNumberBox(TNumberBoxKind::Variable, position);
    grid->addWidget(LabelXVariable, 3, 0);
    grid->addWidget(DashBoxA2X, 3, 1);
    grid->addWidget(LabelYVariable, 3, 2);
    grid->addWidget(DashBoxA2Y, 3, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    Content->addWidget(position);

    auto* look = new QGroupBox(tr("Display"), this);
    auto* lookGrid = new QGridLayout(look);
    DialEdit2 = NewDial(0, 2000, look);
    DialEdit2->SetIncrement(5);
    DialEdit3 = NewDial(0, 100, look);
    DialEdit3->SetIncrement(5);
    lookGrid->addWidget(new QLabel(tr("Zoom (%)"), look), 0, 0);
    lookGrid->addWidget(DialEdit2, 0, 1);
    lookGrid->addWidget(new QLabel(tr("Transparency (%)"), look), 0, 2);
    lookGrid->addWidget(DialEdit3, 0, 3);
    // The transparent colour takes row 1 in a show only, and row++ in its last call moves on once
    // both buttons are placed. The attributes box thus lands in row 2 of a show and in row 1 of a
    // move.
    int row = 1;
    if (!Move) {
        lookGrid->addWidget(new QLabel(tr("Transparent colour"), look), row, 0);
        lookGrid->addWidget(TransparentColorButtons.Add(tr("On"), look), row, 1);
        lookGrid->addWidget(TransparentColorButtons.Add(tr("Off"), look), row++, 2);
    }
    DashBox2 = new TDashBox(look);
    lookGrid->addWidget(new QLabel(tr("Other attributes"), look), row, 0);
    lookGrid->addWidget(DashBox2, row, 1, 1, 3);
    Content->addWidget(look);

    if (Move) {
        DialEdit4 = NewDial(0, 1000, this);
        CheckBox1 = NewCheckBox(tr("Wait until the move ends"), this);
        Content->addWidget(NewRowGroup(tr("Move time (tenths of a second)"), {DialEdit4, CheckBox1}, this));
        StoreOnChange(DialEdit4, FMoveTime);
        // The same check box member stores into FWait here and into FollowsScrolling in a show, so
        // code that uses CheckBox1 must look at FMove first.
        StoreOnClick(CheckBox1, FWait);
    } else {
        CheckBox1 = NewCheckBox(tr("Follow the map scrolling"), this);
        Content->addWidget(CheckBox1);
        StoreOnClick(CheckBox1, FSettings.FollowsScrolling);
        // The tags run against the flag: the button On has tag 0 and must give true, Off has tag 1
        // and gives false. Storing the tag itself would turn the flag round; UpdateControls maps
        // it back the same way.
        TransparentColorButtons.OnChoose = [this](int Tag) {
            if (!Updating())
                FSettings.TransparentColor = Tag == 0;
        };
    }

    StoreOnChange(DialEdit1, FNumber);
    DashBox1->OnClick = [this](QObject*) { DashBox1Click(); };
    StoreOnChoose(PositionButtons, FSettings.PositionKind, true);
    // The coordinates and their variables have separate fields, so switching the position kind
    // back and forth loses neither entry.
    StoreOnChange(DialEditA1X, FSettings.X);
    StoreOnChange(DialEditA1Y, FSettings.Y);
    StoreOnPicked(DashBoxA2X, FSettings.XVariable);
    StoreOnPicked(DashBoxA2Y, FSettings.YVariable);
    StoreOnChange(DialEdit2, FSettings.Zoom);
    StoreOnChange(DialEdit3, FSettings.Transparency);
    DashBox2->OnClick = [this](QObject*) { DashBox2Click(); };
}

// A move starts with the whole shared look, including the two settings it cannot change; it takes
// no file, so FFile stays empty there. A show leaves FMoveTime and FWait at their defaults.
void TFormEvCmdPicture::Restore()
{
    FNumber = SharedPictureNumber;
    FSettings = SharedPictureSettings;
    if (FMove) {
        FMoveTime = LastPictureMoveTime;
        FWait = SharedWaitFlag ? 1 : 0;
    } else {
        FFile = SharedPictureFile;
    }
}

// Values that the line does not hold stay as they were: with direct coordinates the variable
// numbers are kept, and with one effect the other effect's strength.
void TFormEvCmdPicture::ReadLine(const TTavEventScriptLine& Line)
{
    FNumber = Line.GetParam(0);
    if (!FMove)
        FFile = Line.StringParam;
    TSharedPictureSettings& s = FSettings;
    // The kind from P1 must be known before P3 is read, since it decides whether that number is
    // the y coordinate or its variable. With any other kind neither y field changes.
    ReadKindAndValue(Line, 1, s.PositionKind, s.X, s.XVariable);
    if (s.PositionKind == KindFixed)
        s.Y = Line.GetParam(3);
    else if (s.PositionKind == KindVariable)
        s.YVariable = Line.GetParam(3);
    // A move line has 0 in P4 and P7 whatever the picture looks like, so these say nothing about
    // the picture and are not taken.
    if (!FMove) {
        s.FollowsScrolling = Line.GetParam(4) != 0;
        s.TransparentColor = Line.GetParam(7) != 0;
    }
    s.Zoom = Line.GetParam(5);
    s.Transparency = Line.GetParam(6);
    s.Red = Line.GetParam(8);
    s.Green = Line.GetParam(9);
    s.Blue = Line.GetParam(10);
    s.Saturation = Line.GetParam(11);
    s.Effect = Line.GetParam(12);
    // P13 belongs to the effect just read: with P12 at 2 and P13 at 7, RippleStrength becomes 7
    // and RotationSpeed keeps its value.
    if (s.Effect == 1)
        s.RotationSpeed = Line.GetParam(13);
    else if (s.Effect == 2)
        s.RippleStrength = Line.GetParam(13);
    if (FMove) {
        FMoveTime = Line.GetParam(14);
        FWait = Line.GetParam(15);
    }
}

void TFormEvCmdPicture::UpdateControls()
{
    // Marks the dialog as updating until the method ends, so that handlers do not take the values
    // set below for edits by the user.
    TUpdating updating(*this);
    const TSharedPictureSettings& s = FSettings;
    DialEdit1->SetValue(FNumber);
    if (!FMove)
        DashBox1->SetText(CodePageToUnicode(FFile));
    PositionButtons.SetChecked(s.PositionKind);
    const bool direct = s.PositionKind == KindFixed;
    const bool variables = s.PositionKind == KindVariable;
    // Enabling comes before filling, and only the chosen kind's controls get values. A kind that
    // is neither direct nor variables leaves both rows disabled.
    SetControlsEnabled(direct, {LabelX, DialEditA1X, LabelY, DialEditA1Y});
    SetControlsEnabled(variables, {LabelXVariable, DashBoxA2X, LabelYVariable, DashBoxA2Y});
    if (direct) {
        DialEditA1X->SetValue(s.X);
        DialEditA1Y->SetValue(s.Y);
    } else if (variables) {
        DashBoxA2X->SetNumber(s.XVariable);
        DashBoxA2Y->SetNumber(s.YVariable);
    }
    DialEdit2->SetValue(s.Zoom);
    DialEdit3->SetValue(s.Transparency);
    DashBox2->SetText(QString::fromLatin1(PictureAttributesText(s).c_str()));
    if (FMove) {
        DialEdit4->SetValue(FMoveTime);
        CheckBox1->setChecked(FWait != 0);
    } else {
        CheckBox1->setChecked(s.FollowsScrolling);
        TransparentColorButtons.SetChecked(s.TransparentColor ? 0 : 1);
        // A show needs a picture, so OK stays disabled while the file name is empty.
        ButtonOk->setEnabled(!FFile.empty());
    }
}

void TFormEvCmdPicture::DashBox1Click()
{
    const bool ok = RunPicker(
        FormSelPicture, this, [this](TFormSelPicture& Form) { Form.FileName = FFile; },
        [this](TFormSelPicture& Form) { FFile = Form.FileName; });
    // Besides showing the new name, this decides again whether OK can be pressed, as there may
    // have been no file before.
    if (ok)
        UpdateControls();
}

void TFormEvCmdPicture::DashBox2Click()
{
    // The sub-dialog's fields beside the working values they edit.
    const auto fields = [this](TFormEvPictureEx& Form) {
        // One table serves both directions, so a field added here is preset and read back alike.
        // It holds pointers into the form, so it is built for the form passed in and must not
        // outlive it.
        return std::array<std::pair<int32_t*, int32_t*>, 7>{{{&Form.Red, &FSettings.Red},
                                                             {&Form.Green, &FSettings.Green},
                                                             {&Form.Blue, &FSettings.Blue},
                                                             {&Form.Saturation, &FSettings.Saturation},
                                                             {&Form.Effect, &FSettings.Effect},
                                                             {&Form.SpinSpeed, &FSettings.RotationSpeed},
                                                             {&Form.RipplePower, &FSettings.RippleStrength}}};
    };
    TFormEvPictureEx* instance = nullptr;
    const bool ok = RunPicker(
        instance, this,
        [&](TFormEvPictureEx& Form) {
            for (const auto& [form, value] : fields(Form))
                *form = *value;
        },
        [&](TFormEvPictureEx& Form) {
            for (const auto& [form, value] : fields(Form))
                *value = *form;
        });
    if (ok)
        UpdateControls();
}

// After a show with scrolling on, a move to another place replaces the shared position, zoom, tone
// and effect but leaves scrolling on. The next show then starts with the moved look and its own
// two settings.
void TFormEvCmdPicture::Remember()
{
    SharedPictureNumber = FNumber;
    if (FMove) {
        // A move leaves the scrolling and the transparent colour of the last show alone.
        TSharedPictureSettings settings = FSettings;
        settings.FollowsScrolling = SharedPictureSettings.FollowsScrolling;
        settings.TransparentColor = SharedPictureSettings.TransparentColor;
        SharedPictureSettings = settings;
        LastPictureMoveTime = FMoveTime;
        SharedWaitFlag = FWait != 0;
    } else {
        SharedPictureFile = FFile;
        SharedPictureSettings = FSettings;
    }
}

// Gives 14 numbers for a show and 16 for a move. A move of picture 3 to the direct position 160,
// 120 begins with 3, 0, 160, 120, 0.
std::vector<int32_t> TFormEvCmdPicture::Params() const
{
    const TSharedPictureSettings& s = FSettings;
    // Only the chosen effect's number is written: with speed 5 and strength 7, effect 1 gives 5,
    // effect 2 gives 7 and no effect gives 0. The other number is not part of the line.
    const int32_t strength = s.Effect == 1 ? s.RotationSpeed : s.Effect == 2 ? s.RippleStrength : 0;
    std::vector<int32_t> params{FNumber,
                                s.PositionKind,
                                ValueOfKind(s.PositionKind, s.X, s.XVariable),
                                ValueOfKind(s.PositionKind, s.Y, s.YVariable),
                                FMove ? 0 : int32_t(s.FollowsScrolling),
                                s.Zoom,
                                s.Transparency,
                                FMove ? 0 : int32_t(s.TransparentColor),
                                s.Red,
                                s.Green,
                                s.Blue,
                                s.Saturation,
                                s.Effect,
                                strength};
    if (FMove) {
        // The list holds P0 to P13 so far, so these two land at P14 and P15, where ReadLine looks
        // for them. A value added before them would shift both.
        params.push_back(FMoveTime);
        params.push_back(FWait);
    }
    return params;
}
