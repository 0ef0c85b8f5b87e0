/*
 * Implements the modal dialogs of the animation page and the functions that open them. Each dialog
 * edits data of its own: a number, a timing, a cell or a copy of the whole animation. Its opener
 * fills that data before the dialog runs, showEvent loads it into the controls, and the opener
 * writes the result back after OK, so Cancel brings no edited values into the animation. The
 * interpolation, batch and frame dialogs also keep their last settings, and perform their
 * operation on the copy in the OK handler before accepting. Flags guard the linked sliders and
 * edits against answering each other.
 */
#include "ED_AnimDialogs.h"

#include "CodePage.h"
#include "ControlPaint.h"
#include "DashBox.h"
#include "DialEdit.h"
#include "ED_FormParts.h"
#include "FormPlacement.h"
#include "FrameControls.h"
#include "ListControls.h"
#include "ModalDialogs.h"
#include "PaintBoxes.h"
#include "PaintHelpers.h"
#include "SelMusic.h"
#include "Slider.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include <functional>
#include <memory>

// Carries the frame number from one timing dialog to the next: the constructor reads it and the
// destructor writes it.
int LastTimingFrame = 1;

namespace {

constexpr int MaxTimings = AnimationMaxTimings;

// Callers that pass 1 for both Min and Max do not know the frame count yet; their showEvent raises
// the maximum before it sets a value.
TDialEdit* AddEdit(QWidget* Parent, int X, int Y, int Min, int Max, int Increment = 1, int Width = 64)
{
    auto* edit = new TDialEdit(Parent);
    edit->setGeometry(X, Y, Width, 22);
    edit->SetMinValue(Min);
    edit->SetMaxValue(Max);
    edit->SetIncrement(Increment);
    return edit;
}

QLabel* AddLabel(QWidget* Parent, const QString& Text, int X, int Y, int Width = 90)
{
    auto* label = new QLabel(Text, Parent);
    label->setGeometry(X, Y, Width, 20);
    return label;
}

TSlider* AddSlider(QWidget* Parent, int X, int Y, int Max, int PageSize)
{
    auto* slider = new TSlider(Parent);
    slider->setGeometry(X, Y, 150, 28);
    slider->SetMin(0);
    slider->SetMax(Max);
    slider->SetPageSize(PageSize);
    return slider;
}

// An edit-type control takes the window colour while enabled, the face colour while disabled.
void EnableEdit(QWidget* Control, bool Enabled)
{
    Control->setEnabled(Enabled);
    SetControlColor(Control, Enabled ? ClWindow() : ClBtnFace());
}

// Runs one animation dialog over a copy of Animation: the copy is taken from the current
// fields, and on OK the animation takes the edited copy back.
template <class TForm> bool RunOnCopy(QWidget* Owner, TTavAnimationItem& Animation, int X, int Y)
{
    auto form = std::make_unique<TForm>(Owner);
    MoveToOwnerClientPos(form.get(), X, Y);
    // Set before the dialog opens, so the mark is there after Cancel as well.
    Animation.Changed = true;
    form->EditAnimation.Assign(Animation);
    form->EditAnimation.Changed = true;
    if (ExecModal(*form) != QDialog::Accepted)
        return false;
    form->EditAnimation.Changed = true;
    // By now the dialog's OK handler has finished its operation on EditAnimation, so this one
    // assignment brings over the whole result.
    Animation.Assign(form->EditAnimation);
    Animation.Changed = true;
    return true;
}

} // namespace

// ---- Tone rows ------------------------------------------------------------------------------

void TAnimationToneControls::BuildToneRows(QWidget* Parent, int X, int Y, std::function<void()> Store)
{
    const QString captions[4] = {QDialog::tr("Red"), QDialog::tr("Green"), QDialog::tr("Blue"),
                                 QDialog::tr("Saturation")};
    // The addresses of the member pointers let one loop create the controls and fill the members;
    // row order is red, green, blue, saturation.
    TSlider** sliders[4] = {&Slider1, &Slider2, &Slider3, &Slider4};
    TDialEdit** edits[4] = {&DialEdit1, &DialEdit2, &DialEdit3, &DialEdit4};
    for (int i = 0; i < 4; ++i) {
        const int y = Y + 32 * i;
        ToneLabels[size_t(i)] = AddLabel(Parent, captions[i], X, y + 4, 70);
        // The slider counts in tenths of the edit's range: positions 0 to 20 stand for 0 to 200
        // percent.
        TSlider* slider = *sliders[i] = AddSlider(Parent, X + 72, y, 20, 5);
        TDialEdit* edit = *edits[i] = AddEdit(Parent, X + 228, y + 2, 0, 200, 10);
        ToneLabels[size_t(4 + i)] = AddLabel(Parent, QStringLiteral("%"), X + 296, y + 4, 16);
        // The slider only passes its value on to the edit. The edit's own handler then does the
        // storing, so dragging and typing end in the same path.
        slider->OnChange = [this, slider, edit](QObject*) {
            if (!ToneCoupling)
                edit->SetValue(10 * slider->Position());
        };
        // Store is captured by value, because the handler lives on after BuildToneRows has
        // returned.
        edit->OnChange = [this, slider, edit, Store](QObject*) {
            {
                // While the edit moves the slider, the slider must not answer. Typing 57 puts the
                // slider at 5; without the guard its handler would set the edit back to 50.
                TUpdatingGuard guard(ToneCoupling);
                slider->SetPosition(edit->Value() / 10);
            }
            // Called after the guard's block has ended, with slider and edit already in step.
            Store();
        };
    }
}

void TAnimationToneControls::PaintSample(QPainter& Canvas)
{
    // Stretches the tinted board over the whole box; RetintSample has to run first for the board
    // to show the current tone.
    Canvas.drawImage(ScrollFrame1->rect(), ColorBar.Board());
}

void TAnimationToneControls::RetintSample()
{
    // Uses ScrollFrame1 and all four edits. The dialogs create ScrollFrame1 after BuildToneRows,
    // so a tone value must not be set in a constructor before that point.
    ColorBar.SetTone(DialEdit1->Value(), DialEdit2->Value(), DialEdit3->Value(), DialEdit4->Value());
    ScrollFrame1->update();
}

// ---- Frame count ----------------------------------------------------------------------------

TFormEDAnimationFrameMax::TFormEDAnimationFrameMax(QWidget* Owner) : TFormTavBase(Owner)
{
    setObjectName(QStringLiteral("FormEDAnimationFrameMax"));
    setWindowTitle(tr("Frame Count"));
    setFixedSize(217, 73);
    AddLabel(this, tr("Frames:"), 12, 12, 70);
    DialEdit1 = AddEdit(this, 90, 10, 1, AnimationMaxFrames);
    AddOkCancel(this, ButtonOk, ButtonCancel, 16, 40, 112, 40);
    // FrameCount takes the edit's value on OK alone; EditAnimationFrameCount reads it after the
    // dialog was accepted.
    connect(ButtonOk, &QPushButton::clicked, this, [this] {
        FrameCount = DialEdit1->Value();
        accept();
    });
}

void TFormEDAnimationFrameMax::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    // Spontaneous show events come from the window system, for instance when a minimised window
    // returns. Loading again then would discard what the user has typed.
    if (!Event->spontaneous())
        DialEdit1->SetValue(FrameCount);
}

// ---- Timing ---------------------------------------------------------------------------------

TFormEDAnimationTiming::TFormEDAnimationTiming(QWidget* Owner) : TFormTavBase(Owner)
{
    setObjectName(QStringLiteral("FormEDAnimationTiming"));
    setWindowTitle(tr("Timing"));
    setFixedSize(393, 305);
    // A new timing starts at the frame used last; for an existing timing EditAnimationTiming
    // assigns over it before the dialog opens.
    EditTiming.Frame = LastTimingFrame;

    AddLabel(this, tr("Frame:"), 12, 14, 80);
    DialEdit5 = AddEdit(this, 96, 12, 1, 1);
    AddLabel(this, tr("Sound effect:"), 12, 46, 80);
    DashBox1 = new TDashBox(this);
    DashBox1->setGeometry(96, 44, 284, 22);

    auto* scope = new TFakeGroupBox(this);
    scope->setGeometry(8, 76, 377, 50);
    scope->SetCaption(tr("Flash"));
    RadioButton1 = new QRadioButton(tr("None"), scope);
    RadioButton1->setGeometry(12, 20, 100, 20);
    RadioButton2 = new QRadioButton(tr("Target"), scope);
    RadioButton2->setGeometry(132, 20, 100, 20);
    RadioButton3 = new QRadioButton(tr("Screen"), scope);
    RadioButton3->setGeometry(252, 20, 100, 20);

    auto* colour = new TFakeGroupBox(this);
    colour->setGeometry(8, 132, 377, 136);
    colour->SetCaption(tr("Flash colour"));
    const QString captions[4] = {tr("Red"), tr("Green"), tr("Blue"), tr("Strength")};
    TSlider** sliders[4] = {&Slider1, &Slider2, &Slider3, &Slider4};
    TDialEdit** edits[4] = {&DialEdit1, &DialEdit2, &DialEdit3, &DialEdit4};
    for (int i = 0; i < 4; ++i) {
        const int y = 20 + 28 * i;
        AddLabel(colour, captions[i], 10, y + 4, 60);
        *sliders[i] = AddSlider(colour, 72, y, 31, 8);
        *edits[i] = AddEdit(colour, 228, y + 2, 0, 31);
        // The handlers capture these copies, since the arrays sliders and edits are gone once the
        // constructor ends.
        TSlider* slider = *sliders[i];
        TDialEdit* edit = *edits[i];
        // Two flags hold the slider back: Loading while showEvent fills the controls, and Coupling
        // while the edit is moving the slider.
        slider->OnChange = [this, slider, edit](QObject*) {
            if (!Loading && !Coupling)
                edit->SetValue(slider->Position());
        };
        edit->OnChange = [this, slider, edit](QObject*) {
            {
                // Slider and edit share the range 0 to 31 here, so the value passes unscaled,
                // unlike the tone rows with their factor of 10.
                TUpdatingGuard guard(Coupling);
                slider->SetPosition(edit->Value());
            }
            UpdateControls();
        };
    }
    ScrollFrame1 = new TOpaquePaintBox(colour);
    ScrollFrame1->setGeometry(300, 20, 66, 108);
    // The box is filled with its own colour, which UpdateControls sets before it asks for a
    // repaint.
    ScrollFrame1->OnPaint = [this](QObject*, QPainter& Canvas, const QRect&) {
        Canvas.fillRect(ScrollFrame1->rect(), ScrollFrame1->Color());
    };

    AddOkCancel(this, ButtonOk, ButtonCancel, 208, 274, 300, 274);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    // The clicked signal comes from the user and not from setChecked, so loading the radio buttons
    // in showEvent does not call UpdateControls through here.
    for (QRadioButton* radio : {RadioButton1, RadioButton2, RadioButton3})
        connect(radio, &QRadioButton::clicked, this, [this] { UpdateControls(); });
    DashBox1->OnClick = [this](QObject*) { DashBox1Click(); };
}

TFormEDAnimationTiming::~TFormEDAnimationTiming()
{
    // hideEvent has put the edit's number into EditTiming, after Cancel as well as OK, so the
    // frame is remembered either way.
    LastTimingFrame = EditTiming.Frame;
}

int TFormEDAnimationTiming::Scope() const
{
    // The result uses the numbering of FlashScope: 0 for none, 1 for the target, 2 for the screen.
    // showEvent makes the reverse choice and treats any other stored value as none.
    return RadioButton3->isChecked() ? 2 : RadioButton2->isChecked() ? 1 : 0;
}

QColor TFormEDAnimationTiming::SampleColor() const
{
    if (Scope() == 0)
        return ClAppWorkSpace();
    // Scales 0 to 31 up to a colour channel: 31 gives 248, within the limit of 255. LastValue is
    // read instead of Value, so UpdateControls must refresh it first. The strength in DialEdit4
    // has no part in the sample.
    return QColor(8 * DialEdit1->LastValue(), 8 * DialEdit2->LastValue(), 8 * DialEdit3->LastValue());
}

void TFormEDAnimationTiming::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    if (Event->spontaneous())
        return;
    {
        // Loading silences the slider handlers alone. The edit handlers still run, which is how
        // the sliders reach their positions without being set here.
        TUpdatingGuard guard(Loading);
        // The maximum comes before the value, as the constructor left it at 1 and the edit keeps
        // its value in range. At least 1 is used so that the range stays valid with no frames.
        DialEdit5->SetMaxValue(std::max(1, FrameCount));
        DialEdit5->SetValue(EditTiming.Frame);
        (EditTiming.FlashScope == 2   ? RadioButton3
         : EditTiming.FlashScope == 1 ? RadioButton2
                                      : RadioButton1)
            ->setChecked(true);
        DialEdit1->SetValue(EditTiming.FlashRed);
        DialEdit2->SetValue(EditTiming.FlashGreen);
        DialEdit3->SetValue(EditTiming.FlashBlue);
        DialEdit4->SetValue(EditTiming.FlashPower);
    }
    UpdateControls();
}

void TFormEDAnimationTiming::UpdateControls()
{
    // The file name is held in the database's code page and has to be converted for display.
    DashBox1->SetText(CodePageToUnicode(EditTiming.Sound.FileName));
    const bool flash = Scope() != 0;
    for (QWidget* slider : {Slider1, Slider2, Slider3, Slider4})
        slider->setEnabled(flash);
    // Without a flash the colour edits are disabled but keep their numbers, so choosing a flash
    // again brings the former colour back, and hideEvent stores them regardless.
    for (QWidget* edit : {DialEdit1, DialEdit2, DialEdit3, DialEdit4})
        EnableEdit(edit, flash);
    for (TDialEdit* edit : {DialEdit1, DialEdit2, DialEdit3, DialEdit4})
        edit->Value(); // brings LastValue up to the text
    // Has to follow the loop above, because SampleColor works from the LastValue of the edits.
    ScrollFrame1->SetColor(SampleColor());
    ScrollFrame1->update();
}

void TFormEDAnimationTiming::DashBox1Click()
{
    // The first callback hands the current sound to the picker, the second takes the chosen one
    // back into EditTiming; the animation's own timing is not touched yet.
    RunPicker(
        FormSelSound, this, [this](TFormSelSound& Picker) { Picker.Sound.Assign(EditTiming.Sound); },
        [this](TFormSelSound& Picker) { EditTiming.Sound.Assign(Picker.Sound); });
    UpdateControls();
}

void TFormEDAnimationTiming::hideEvent(QHideEvent* Event)
{
    TFormTavBase::hideEvent(Event);
    // Gathers the controls into EditTiming whenever the dialog hides, on OK and Cancel alike. A
    // modal dialog hides before its call returns, so EditAnimationTiming finds the record complete
    // and uses it just when the dialog was accepted. The sound is missing here because
    // DashBox1Click stores it directly.
    EditTiming.Frame = DialEdit5->Value();
    EditTiming.FlashScope = uint8_t(Scope());
    EditTiming.FlashRed = DialEdit1->Value();
    EditTiming.FlashGreen = DialEdit2->Value();
    EditTiming.FlashBlue = DialEdit3->Value();
    EditTiming.FlashPower = DialEdit4->Value();
}

// ---- Cell -----------------------------------------------------------------------------------

TFormEDAnimationCell::TFormEDAnimationCell(QWidget* Owner) : TFormTavBase(Owner)
{
    setObjectName(QStringLiteral("FormEDAnimationCell"));
    setWindowTitle(tr("Cell Properties"));
    setFixedSize(425, 281);

    AddLabel(this, tr("Pattern:"), 12, 14, 80);
    // Patterns are shown from 1 and stored from 0: showEvent adds one, the OnChange handler below
    // takes it off.
    DialEdit5 = AddEdit(this, 96, 12, 1, AnimationPatterns);
    AddLabel(this, tr("Zoom:"), 12, 42, 80);
    DialEdit6 = AddEdit(this, 96, 40, 20, 800, 5);
    AddLabel(this, QStringLiteral("%"), 164, 42, 16);
    AddLabel(this, tr("Transparency:"), 200, 42, 90);
    DialEdit7 = AddEdit(this, 296, 40, 0, 100, 5);
    AddLabel(this, QStringLiteral("%"), 364, 42, 16);

    // This is the Store step of the tone rows: any change of one edit writes all four tone values
    // into EditCell. The record thus follows the controls continuously, and OK has nothing left to
    // collect.
    BuildToneRows(this, 12, 72, [this] {
        EditCell.Red = DialEdit1->Value();
        EditCell.Green = DialEdit2->Value();
        EditCell.Blue = DialEdit3->Value();
        EditCell.Saturation = DialEdit4->Value();
        RetintSample();
    });

    ScrollFrame1 = new TOpaquePaintBox(this);
    ScrollFrame1->setGeometry(12, 202, 360, 48);
    ScrollFrame1->OnPaint = [this](QObject*, QPainter& Canvas, const QRect&) { PaintSample(Canvas); };

    DialEdit5->OnChange = [this](QObject*) { EditCell.Pattern = DialEdit5->Value() - 1; };
    DialEdit6->OnChange = [this](QObject*) { EditCell.Zoom = DialEdit6->Value(); };
    DialEdit7->OnChange = [this](QObject*) { EditCell.Transparency = DialEdit7->Value(); };

    AddOkCancel(this, ButtonOk, ButtonCancel, 240, 254, 332, 254);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormEDAnimationCell::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    if (Event->spontaneous())
        return;
    // Read the record first: each edit stores its (range-kept) value back as it is set.
    const TTavAnimationCellItem& c = EditCell;
    // The copies are needed because of the shared Store: setting DialEdit1 writes all four edits
    // to EditCell, so the cell's green would be replaced by the old content of DialEdit2 before it
    // was ever shown.
    const int red = c.Red, green = c.Green, blue = c.Blue, saturation = c.Saturation;
    const int pattern = c.Pattern, zoom = c.Zoom, transparency = c.Transparency;
    DialEdit1->SetValue(red);
    DialEdit2->SetValue(green);
    DialEdit3->SetValue(blue);
    DialEdit4->SetValue(saturation);
    DialEdit5->SetValue(pattern + 1);
    DialEdit6->SetValue(zoom);
    DialEdit7->SetValue(transparency);
    RetintSample();
}

// ---- Interpolation --------------------------------------------------------------------------

TFormEDAnimationComplement::TFormEDAnimationComplement(QWidget* Owner) : TFormTavBase(Owner)
{
    setObjectName(QStringLiteral("FormEDAnimationComplement"));
    setWindowTitle(tr("Interpolation"));
    setFixedSize(265, 185);

    AddLabel(this, tr("Frames:"), 12, 14, 60);
    DialEdit1 = AddEdit(this, 76, 12, 1, 1);
    AddLabel(this, QStringLiteral("-"), 146, 14, 10);
    DialEdit2 = AddEdit(this, 160, 12, 1, 1);
    AddLabel(this, tr("Cells:"), 12, 42, 60);
    DialEdit3 = AddEdit(this, 76, 40, 1, AnimationMaxCells);
    AddLabel(this, QStringLiteral("-"), 146, 42, 10);
    DialEdit4 = AddEdit(this, 160, 40, 1, AnimationMaxCells);
    CheckBox1 = new QCheckBox(tr("Pattern"), this);
    CheckBox1->setGeometry(12, 72, 240, 20);
    CheckBox2 = new QCheckBox(tr("Position and zoom"), this);
    CheckBox2->setGeometry(12, 96, 240, 20);
    CheckBox3 = new QCheckBox(tr("Tone and transparency"), this);
    CheckBox3->setGeometry(12, 120, 240, 20);

    AddOkCancel(this, ButtonOk, ButtonCancel, 80, 152, 172, 152);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormEDAnimationComplement::ButtonOkClick);
}

void TFormEDAnimationComplement::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    if (Event->spontaneous())
        return;
    // An animation without frames still gets the valid range 1 to 1.
    const int frames = std::max(1, EditAnimation.GetFrameCount());
    const TComplementSettings& s = ComplementSettings;
    DialEdit1->SetMaxValue(frames);
    DialEdit2->SetMaxValue(frames);
    // Indices are stored from 0 and shown from 1. The sum is made in 64 bits, so that adding one
    // to the largest 32-bit index cannot overflow; the edit then brings the value into its range.
    DialEdit1->SetValue(int64_t(s.FrameA) + 1);
    DialEdit2->SetValue(int64_t(s.FrameB) + 1);
    DialEdit3->SetValue(int64_t(s.CellC) + 1);
    DialEdit4->SetValue(int64_t(s.CellD) + 1);
    CheckBox1->setChecked(s.Pattern);
    CheckBox2->setChecked(s.PlaceAndZoom);
    CheckBox3->setChecked(s.ToneAndTransparency);
}

void TFormEDAnimationComplement::ButtonOkClick()
{
    TComplementSettings s;
    // The limits may be typed in either order. Frames 8 to 3 become indices 7 and 2, and the swap
    // below makes them 2 and 7; the cells are treated the same way.
    s.FrameA = DialEdit1->Value() - 1;
    s.FrameB = DialEdit2->Value() - 1;
    s.CellC = DialEdit3->Value() - 1;
    s.CellD = DialEdit4->Value() - 1;
    if (s.FrameB < s.FrameA)
        std::swap(s.FrameA, s.FrameB);
    if (s.CellD < s.CellC)
        std::swap(s.CellC, s.CellD);
    s.Pattern = CheckBox1->isChecked();
    s.PlaceAndZoom = CheckBox2->isChecked();
    s.ToneAndTransparency = CheckBox3->isChecked();
    ComplementSettings = s;
    // The remembered end frame may differ from the one in use: RememberEndFrame decides what
    // showEvent will load, while ComplementCells below gets the unchanged s.
    ComplementSettings.FrameB = RememberEndFrame(s.FrameB, EditAnimation.GetFrameCount());
    ComplementCells(EditAnimation, s);
    // Accepting comes last, since RunOnCopy copies EditAnimation back as soon as the dialog has
    // returned.
    accept();
}

// ---- Batch cell setting ---------------------------------------------------------------------

TFormEDAnimationManyCell::TFormEDAnimationManyCell(QWidget* Owner) : TFormTavBase(Owner)
{
    setObjectName(QStringLiteral("FormEDAnimationManyCell"));
    setWindowTitle(tr("Batch Cell Setting"));
    setFixedSize(545, 420);

    AddLabel(this, tr("Frames:"), 8, 6, 100);
    MarkListBox1 = new TMarkListBox(this);
    MarkListBox1->SetMode(mmCheck);
    MarkListBox1->setGeometry(8, 26, 100, 386);

    auto* cells = new TFakeGroupBox(this);
    cells->setGeometry(116, 8, 420, 50);
    cells->SetCaption(tr("Cells"));
    // One box per possible cell, 50 pixels apart, labelled from 1; the index k is also the index
    // into the Cells settings.
    for (int k = 0; k < AnimationMaxCells; ++k) {
        CheckBoxCell[size_t(k)] = new QCheckBox(QString::number(k + 1), cells);
        CheckBoxCell[size_t(k)]->setGeometry(10 + 50 * k, 20, 46, 20);
    }

    CheckBox1 = new QCheckBox(tr("Pattern"), this);
    CheckBox1->setGeometry(120, 68, 110, 20);
    DialEdit5 = AddEdit(this, 236, 66, 1, AnimationPatterns);
    CheckBox2 = new QCheckBox(tr("Zoom"), this);
    CheckBox2->setGeometry(120, 96, 110, 20);
    DialEdit6 = AddEdit(this, 236, 94, 20, 800, 5);
    // Index 1 belongs to the zoom and index 2 to the transparency; UpdateControls enables the
    // labels by these numbers.
    PercentLabels[1] = AddLabel(this, QStringLiteral("%"), 304, 96, 16);
    CheckBox3 = new QCheckBox(tr("Transparency"), this);
    CheckBox3->setGeometry(120, 124, 110, 20);
    DialEdit7 = AddEdit(this, 236, 122, 0, 100, 5);
    PercentLabels[2] = AddLabel(this, QStringLiteral("%"), 304, 124, 16);

    CheckBox4 = new QCheckBox(tr("Tone"), this);
    CheckBox4->setGeometry(120, 152, 110, 20);
    ToneGroup = new TFakeGroupBox(this);
    ToneGroup->setGeometry(116, 174, 420, 204);
    // The tone rows are children of ToneGroup, so their labels and sliders follow its enabled
    // state. Loading is tested because UpdateControls holds it too: a change raised during loading
    // or updating must not start another update.
    BuildToneRows(ToneGroup, 8, 10, [this] {
        if (!Loading)
            UpdateControls();
    });
    ScrollFrame1 = new TOpaquePaintBox(ToneGroup);
    ScrollFrame1->setGeometry(8, 144, 360, 48);
    ScrollFrame1->OnPaint = [this](QObject*, QPainter& Canvas, const QRect&) {
        // With the tone unchecked no tone will be applied, so a plain area is shown in place of
        // the tinted sample.
        if (CheckBox4->isChecked())
            PaintSample(Canvas);
        else
            Canvas.fillRect(ScrollFrame1->rect(), ClAppWorkSpace());
    };

    for (QCheckBox* box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4})
        connect(box, &QCheckBox::clicked, this, [this] { UpdateControls(); });
    for (QCheckBox* box : CheckBoxCell)
        connect(box, &QCheckBox::clicked, this, [this] { UpdateControls(); });

    AddOkCancel(this, ButtonOk, ButtonCancel, 360, 386, 452, 386);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormEDAnimationManyCell::ButtonOkClick);
}

void TFormEDAnimationManyCell::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    if (Event->spontaneous())
        return;
    const TManyCellSettings& s = ManyCellSettings;
    {
        TUpdatingGuard guard(Loading);
        MarkListBox1->clear();
        // Marks has MarkCount entries, so the list stops there even if the animation is longer;
        // this keeps the index into Marks valid in the loops below.
        const int frames = std::min(EditAnimation.GetFrameCount(), TManyCellSettings::MarkCount);
        for (int f = 0; f < frames; ++f)
            MarkListBox1->addItem(QString::asprintf("< %.3d >", f + 1));
        if (frames > 0)
            MarkListBox1->setCurrentRow(0);
        for (int f = 0; f < frames; ++f)
            MarkListBox1->SetChecked(f, s.Marks[size_t(f)]);
        for (size_t k = 0; k < CheckBoxCell.size(); ++k)
            CheckBoxCell[k]->setChecked(s.Cells[k]);
        CheckBox1->setChecked(s.SetPattern);
        CheckBox2->setChecked(s.SetZoom);
        CheckBox3->setChecked(s.SetTransparency);
        CheckBox4->setChecked(s.SetTone);
        DialEdit1->SetValue(s.Red);
        DialEdit2->SetValue(s.Green);
        DialEdit3->SetValue(s.Blue);
        DialEdit4->SetValue(s.Saturation);
        DialEdit5->SetValue(int64_t(s.Pattern) + 1);
        DialEdit6->SetValue(s.Zoom);
        DialEdit7->SetValue(s.Transparency);
    }
    // One update after the guarded block replaces those that the tone edits would have asked for
    // while they were being set.
    UpdateControls();
}

void TFormEDAnimationManyCell::UpdateControls()
{
    TUpdatingGuard guard(Loading);
    EnableEdit(DialEdit5, CheckBox1->isChecked());
    EnableEdit(DialEdit6, CheckBox2->isChecked());
    PercentLabels[1]->setEnabled(CheckBox2->isChecked());
    EnableEdit(DialEdit7, CheckBox3->isChecked());
    PercentLabels[2]->setEnabled(CheckBox3->isChecked());
    const bool tone = CheckBox4->isChecked();
    ToneGroup->setEnabled(tone);
    // Disabling the group is not enough for the edits, as they also change their background
    // colour.
    for (TDialEdit* edit : {DialEdit1, DialEdit2, DialEdit3, DialEdit4})
        EnableEdit(edit, tone);
    RetintSample();
}

void TFormEDAnimationManyCell::ButtonOkClick()
{
    TManyCellSettings& s = ManyCellSettings;
    // Every mark is rewritten, not just those with a row. With 20 frames listed, the marks from
    // index 20 on become false; the count is tested first so that GetChecked is not asked for a
    // row that does not exist.
    for (int f = 0; f < TManyCellSettings::MarkCount; ++f)
        s.Marks[size_t(f)] = f < MarkListBox1->count() && MarkListBox1->GetChecked(f);
    for (size_t k = 0; k < CheckBoxCell.size(); ++k)
        s.Cells[k] = CheckBoxCell[k]->isChecked();
    s.SetPattern = CheckBox1->isChecked();
    s.SetZoom = CheckBox2->isChecked();
    s.SetTransparency = CheckBox3->isChecked();
    s.SetTone = CheckBox4->isChecked();
    // Values are kept even when their check box is off, so they reappear the next time; the Set
    // flags tell ApplyManyCellSettings which of them are wanted.
    s.Red = DialEdit1->Value();
    s.Green = DialEdit2->Value();
    s.Blue = DialEdit3->Value();
    s.Saturation = DialEdit4->Value();
    s.Pattern = DialEdit5->Value() - 1;
    s.Zoom = DialEdit6->Value();
    s.Transparency = DialEdit7->Value();
    ApplyManyCellSettings(EditAnimation, s);
    accept();
}

// ---- Frame operations -----------------------------------------------------------------------

TFormEDAnimationFrameTool::TFormEDAnimationFrameTool(QWidget* Owner) : TFormTavBase(Owner)
{
    setObjectName(QStringLiteral("FormEDAnimationFrameTool"));
    setWindowTitle(tr("Frame Operations"));
    setFixedSize(217, 173);

    AddLabel(this, tr("Frames:"), 8, 12, 50);
    DialEdit1 = AddEdit(this, 58, 10, 1, 1, 1, 60);
    AddLabel(this, QStringLiteral("-"), 122, 12, 10);
    DialEdit2 = AddEdit(this, 136, 10, 1, 1, 1, 60);
    RadioButton1 = new QRadioButton(tr("Copy"), this);
    RadioButton1->setGeometry(12, 40, 90, 20);
    RadioButton2 = new QRadioButton(tr("Clear"), this);
    RadioButton2->setGeometry(110, 40, 90, 20);
    GroupBox3 = new TFakeGroupBox(this);
    GroupBox3->setGeometry(8, 66, 201, 62);
    GroupBox3->SetCaption(tr("Copy to frame"));
    DialEdit3 = AddEdit(GroupBox3, 12, 26, 1, 1, 1, 60);

    // Choice follows the edits as they change, and ButtonOkClick works from Choice without reading
    // the controls again.
    DialEdit1->OnChange = [this](QObject*) { Choice.From = DialEdit1->Value() - 1; };
    DialEdit2->OnChange = [this](QObject*) { Choice.To = DialEdit2->Value() - 1; };
    DialEdit3->OnChange = [this](QObject*) {
        // An empty edit leaves the last destination in Choice, from where RadioButton1Click can
        // put it back.
        if (!DialEdit3->text().isEmpty())
            Choice.Destination = DialEdit3->Value() - 1;
    };
    connect(RadioButton1, &QRadioButton::clicked, this, &TFormEDAnimationFrameTool::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &TFormEDAnimationFrameTool::RadioButton2Click);

    AddOkCancel(this, ButtonOk, ButtonCancel, 16, 140, 112, 140);
    connect(ButtonOk, &QPushButton::clicked, this, &TFormEDAnimationFrameTool::ButtonOkClick);
}

void TFormEDAnimationFrameTool::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    if (Event->spontaneous())
        return;
    const int frames = std::max(1, EditAnimation.GetFrameCount());
    const TFrameToolSettings& s = FrameToolSettings;
    // The limits are raised first; with the constructor's maximum of 1 a remembered frame could
    // not be shown.
    for (TDialEdit* edit : {DialEdit1, DialEdit2, DialEdit3})
        edit->SetMaxValue(frames);
    DialEdit1->SetValue(int64_t(s.From) + 1);
    DialEdit2->SetValue(int64_t(s.To) + 1);
    DialEdit3->SetValue(int64_t(s.Destination) + 1);
    if (s.Operation == 1) {
        // setChecked does not emit clicked, so the handler is called directly to set
        // Choice.Operation and to enable or disable the destination.
        RadioButton2->setChecked(true);
        RadioButton2Click();
    } else {
        RadioButton1->setChecked(true);
        RadioButton1Click();
    }
}

void TFormEDAnimationFrameTool::RadioButton1Click()
{
    Choice.Operation = 0;
    SetControlsEnabled(true, {GroupBox3, DialEdit3});
    // Shows the remembered destination again once the edit is enabled, counted from 1.
    DialEdit3->SetValue(int64_t(Choice.Destination) + 1);
}

void TFormEDAnimationFrameTool::RadioButton2Click()
{
    Choice.Operation = 1;
    // Clearing needs no destination, so only that group is disabled; the frame range stays in use
    // for both operations.
    SetControlsEnabled(false, {GroupBox3, DialEdit3});
}

void TFormEDAnimationFrameTool::ButtonOkClick()
{
    const int frames = EditAnimation.GetFrameCount();
    // Works on a copy, so Choice keeps the order as typed while the settings and the operation get
    // From not above To.
    TFrameToolSettings s = Choice;
    if (s.To < s.From)
        std::swap(s.From, s.To);
    FrameToolSettings = s;
    // Only the remembered range takes the end frame from RememberEndFrame; the operation below
    // uses s.To as it was chosen.
    FrameToolSettings.To = RememberEndFrame(s.To, frames);
    if (s.Operation == 0)
        CopyFrames(EditAnimation, s.From, s.To, s.Destination);
    else
        ClearFrames(EditAnimation, s.From, s.To);
    accept();
}

// ---- The page's commands --------------------------------------------------------------------

bool EditAnimationFrameCount(QWidget* Owner, TTavAnimationItem& Animation)
{
    TFormEDAnimationFrameMax form(Owner);
    MoveToOwnerClientPos(&form, 212, 44);
    // Must be set before the dialog runs, because showEvent loads the edit from it.
    form.FrameCount = Animation.GetFrameCount();
    if (ExecModal(form) != QDialog::Accepted)
        return false;
    ChangeFrameCount(Animation, form.FrameCount);
    return true;
}

TTavAnimationTimingItem* EditAnimationTiming(QWidget* Owner, TTavAnimationItem& Animation, int Index)
{
    // A negative index asks for a new timing and is kept away from GetItem. An index for which
    // GetItem returns null is handled as a new timing too.
    TTavAnimationTimingItem* bound = Index >= 0 ? Animation.Timings.GetItem(Index) : nullptr;
    // The limit concerns new timings alone: with a full list an existing one can still be edited.
    if (!bound && Animation.Timings.GetCount() >= MaxTimings)
        return nullptr;
    TFormEDAnimationTiming form(Owner);
    MoveToOwnerClientPos(&form, 304, 80);
    form.FrameCount = Animation.GetFrameCount();
    if (bound)
        form.EditTiming.Assign(*bound);
    if (ExecModal(form) != QDialog::Accepted)
        return nullptr;
    // A new timing is appended only after OK, so a cancelled dialog leaves no empty entry behind.
    // The pointer returned belongs to the animation's list.
    TTavAnimationTimingItem* timing = bound ? bound : Animation.Timings.Append();
    timing->Assign(form.EditTiming);
    Animation.Changed = true;
    return timing;
}

bool EditAnimationCell(QWidget* Owner, TTavAnimationItem& Animation, int Frame, int Cell)
{
    if (Frame < 0 || Cell < 0)
        return false;
    TTavAnimationPatternItem* frame = Animation.Frames.GetItem(Frame);
    TTavAnimationCellItem* cell = frame ? frame->Cells.GetItem(Cell) : nullptr;
    // A cell that is not visible has no properties to edit, and the dialog does not open for it.
    if (!cell || cell->Visible == 0)
        return false;
    TFormEDAnimationCell form(Owner);
    MoveToOwnerClientPos(&form, 240, 100);
    form.EditCell.Assign(*cell);
    if (ExecModal(form) != QDialog::Accepted)
        return false;
    // Cells lie side by side in their frame: look the cell up again after the dialog.
    frame = Animation.Frames.GetItem(Frame);
    cell = frame ? frame->Cells.GetItem(Cell) : nullptr;
    // If the cell is gone after the dialog, the edited values are dropped and the caller is told
    // that nothing changed.
    if (!cell)
        return false;
    cell->Assign(form.EditCell);
    Animation.Changed = true;
    return true;
}

bool RunAnimationComplement(QWidget* Owner, TTavAnimationItem& Animation)
{
    // The two numbers are the dialog's position in the owner's client area. The result is true
    // only after OK, when the interpolated copy has replaced the animation's contents.
    return RunOnCopy<TFormEDAnimationComplement>(Owner, Animation, 440, 190);
}

bool RunAnimationManyCell(QWidget* Owner, TTavAnimationItem& Animation)
{
    return RunOnCopy<TFormEDAnimationManyCell>(Owner, Animation, 232, 110);
}

bool RunAnimationFrameTool(QWidget* Owner, TTavAnimationItem& Animation)
{
    return RunOnCopy<TFormEDAnimationFrameTool>(Owner, Animation, 544, 180);
}
