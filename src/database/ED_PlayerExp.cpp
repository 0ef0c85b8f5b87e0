/*
 * Shows and edits the three values of a hero's experience curve, with a table and a graph that are
 * redrawn as the values change. EditPlayerExp copies the hero's values into the dialog's fields
 * before it is shown, because showEvent loads the controls from them, and copies them back after
 * OK. In between, Bind keeps each slider, its dial edit and its field in step. The two paint
 * methods read the fields, not the controls, and get their numbers from ExpForLevel and
 * ExpListLine.
 */
#include "ED_PlayerExp.h"

#include "DialEdit.h"
#include "ED_FormParts.h"
#include "ED_PlayerCurves.h"
#include "FormPlacement.h"
#include "FrameControls.h"
#include "ModalDialogs.h"
#include "PaintBoxes.h"
#include "Slider.h"
#include "TD_Player.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>

namespace {

// One row of the value group: caption, slider and dial edit over a range.
void PlaceRow(QWidget* Parent, const QString& Caption, int Y, TSlider* Slider, TDialEdit* Edit, int Min,
              int Max)
{
    auto* label = new QLabel(Caption, Parent);
    label->setGeometry(10, Y, 100, 18);
    Slider->setGeometry(10, Y + 18, 150, 28);
    // Slider and edit get the same range, so a value handed from one to the other stays within its
    // limits.
    Slider->SetMin(Min);
    Slider->SetMax(Max);
    Slider->SetPageSize(5);
    Edit->setGeometry(166, Y + 20, 60, 22);
    Edit->SetMinValue(Min);
    Edit->SetMaxValue(Max);
}

} // namespace

TFormEDPlayerExp::TFormEDPlayerExp(QWidget* Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FormEDPlayerExp"));
    setWindowTitle(tr("Experience Curve"));
    setFixedSize(460, 381);

    GroupBox1 = new TFakeGroupBox(this);
    GroupBox1->setGeometry(8, 8, 240, 170);
    GroupBox1->SetCaption(tr("Curve"));
    Slider1 = new TSlider(GroupBox1);
    Slider2 = new TSlider(GroupBox1);
    Slider3 = new TSlider(GroupBox1);
    DialEdit1 = new TDialEdit(GroupBox1);
    DialEdit2 = new TDialEdit(GroupBox1);
    DialEdit3 = new TDialEdit(GroupBox1);
    PlaceRow(GroupBox1, tr("Base value:"), 18, Slider1, DialEdit1, ExpBaseMin, ExpBaseMax);
    PlaceRow(GroupBox1, tr("Increase:"), 68, Slider2, DialEdit2, ExpAdditionalMin, ExpAdditionalMax);
    PlaceRow(GroupBox1, tr("Correction:"), 118, Slider3, DialEdit3, ExpCorrectionMin, ExpCorrectionMax);

    ExpGraph = new TOpaquePaintBox(this);
    ExpGraph->setGeometry(8, 186, 254, 165);
    ExpGraph->SetColor(Qt::black);

    TabControl2 = new QTabBar(this);
    TabControl2->setGeometry(266, 8, 185, 26);
    TabControl2->addTab(tr("Total"));
    TabControl2->addTab(tr("Next level"));
    ExpList = new TOpaquePaintBox(this);
    ExpList->setGeometry(266, 34, 185, 304);
    ExpList->SetColor(Qt::black);

    AddOkCancel(this, ButtonOk, ButtonCancel, 282, 348, 370, 348);

    Bind(Slider1, DialEdit1, Base);
    Bind(Slider2, DialEdit2, Additional);
    Bind(Slider3, DialEdit3, Correction);
    // Just the table depends on the tab; the graph draws total experience on both, so it needs no
    // repaint here.
    connect(TabControl2, &QTabBar::currentChanged, this, [this] {
        TabControl2->setFocus();
        ExpList->update();
    });
    ExpList->OnPaint = [this](QObject*, QPainter& Canvas, const QRect&) { ExpListPaint(Canvas); };
    ExpGraph->OnPaint = [this](QObject*, QPainter& Canvas, const QRect&) { ExpGraphPaint(Canvas); };
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
}

void TFormEDPlayerExp::Bind(TSlider* Slider, TDialEdit* Edit, int& Field)
{
    // The slider's handler touches neither the field nor the drawings. It relies on SetValue
    // raising the edit's OnChange below, which updates both.
    Slider->OnChange = [Slider, Edit](QObject*) { Edit->SetValue(Slider->Position()); };
    // Field is captured by reference and stands for the dialog's member passed to Bind, so it
    // stays valid after Bind returns and as long as the dialog lives.
    Edit->OnChange = [this, Slider, Edit, &Field](QObject*) {
        Slider->SetPosition(Edit->Value());
        Field = Edit->Value();
        ExpList->update();
        ExpGraph->update();
    };
}

void TFormEDPlayerExp::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; the controls are not loaded again for those.
    if (Event->spontaneous())
        return;
    const std::pair<TSlider*, int*> rows[] = {
        {Slider1, &Base}, {Slider2, &Additional}, {Slider3, &Correction}};
    // A stored base of 80 becomes 50 here, so OK writes 50 to the hero even if no control was
    // touched.
    for (auto [slider, field] : rows) {
        // The slider clamps the field; the clamped value is what the dialog returns.
        slider->SetPosition(*field);
        *field = slider->Position();
    }
    DialEdit1->SetValue(Base);
    DialEdit2->SetValue(Additional);
    DialEdit3->SetValue(Correction);
    // Requested explicitly, so that the first picture does not depend on the edits raising
    // OnChange.
    ExpList->update();
    ExpGraph->update();
}

void TFormEDPlayerExp::ExpListPaint(QPainter& Canvas)
{
    const int tab = TabControl2->currentIndex() == 1 ? 1 : 0;
    // The box paints every pixel itself: the background first, then the lines.
    Canvas.fillRect(ExpList->rect(), ExpList->Color());
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    // ExpListLine pads its numbers with spaces, so the columns line up only in a font of fixed
    // width.
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(11);
    Canvas.setFont(font);
    Canvas.setPen(ExpListColor(tab));
    const int half = ExpList->width() / 2;
    for (int i = 1; i <= PlayerLevels; ++i) {
        const int x = i <= 25 ? 2 : half + 6;
        // Two columns of 25 lines, 12 pixels each, fill 300 of the 304 pixels of height. Level 27
        // is the second line of the right column: x = 92 + 6 = 98, y = 12.
        const int y = ((i - 1) % 25) * 12;
        Canvas.drawText(QRect(x, y, half, 12), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                        ExpListLine(tab, i, Base, Additional, Correction));
    }
}

void TFormEDPlayerExp::ExpGraphPaint(QPainter& Canvas)
{
    const int h = ExpGraph->height() - 1;
    // The gap columns and the strip right of the last level stay in the box's colour.
    Canvas.fillRect(ExpGraph->rect(), ExpGraph->Color());
    bool beyond = false;
    for (int i = 1; i <= PlayerLevels; ++i) {
        const int32_t exp = ExpForLevel(i, Base, Additional, Correction);
        // Once one level reaches the limit, the bars of the levels after it keep the dark colour
        // too.
        beyond = beyond || exp > ExpLimit - 1;
        const int left = 5 * (i - 1);
        // With h = 164, a total of 500000 gives top = 82 and the limit gives 0, a bar of full
        // height. A total of 0 gives 164, the last pixel row, so level 1 still shows a thin line.
        const int top = h - int(int64_t(h) * exp / ExpLimit);
        // Bars are 4 pixels wide at a distance of 5. The height of 250 - top runs past the lower
        // edge of the 165-pixel box, so each bar reaches the bottom.
        Canvas.fillRect(QRect(left, top, 4, 250 - top), beyond ? QColor(136, 0, 68) : QColor(255, 68, 136));
    }
}

bool EditPlayerExp(QWidget* Owner, TTavPlayerItem& Hero)
{
    TFormEDPlayerExp form(Owner);
    CenterOnOwner(&form);
    form.Base = Hero.ExpBase;
    form.Additional = Hero.ExpAdditional;
    form.Correction = Hero.ExpCorrection;
    if (ExecModal(form) != QDialog::Accepted)
        return false;
    // The hero is first written here; the return above leaves it unchanged after Cancel.
    Hero.ExpBase = form.Base;
    Hero.ExpAdditional = form.Additional;
    Hero.ExpCorrection = form.Correction;
    return true;
}
