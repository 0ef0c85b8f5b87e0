/*
 * Runs the dialog in which a hero's six parameter curves are drawn, typed or generated.
 * EditPlayerParameters copies the hero's values into FValues, shows the dialog and copies them
 * back after OK, so edits stay inside the dialog until then. The current tab picks the curve that
 * ShownCurve hands to typing, mouse drawing, the presets and the generator. A change repaints the
 * graph, and ShowCurrentValue brings the value edit back in line with the curve, with FUpdating
 * marking such a refresh so that it is not taken for typing. The small generator dialog only
 * collects two end values and a growth type.
 */
#include "ED_PlayerParameter.h"

#include "DialEdit.h"
#include "ED_FormParts.h"
#include "FormPlacement.h"
#include "FrameControls.h"
#include "ModalDialogs.h"
#include "PaintBoxes.h"
#include "Slider.h"
#include "TD_Player.h"

#include <QAction>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>

// ---- TFormEDPlayerParamGen

TFormEDPlayerParamGen::TFormEDPlayerParamGen(QWidget* Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FormEDPlayerParamGen"));
    setWindowTitle(tr("Curve Generator"));
    setFixedSize(300, 160);
    GroupBox1 = new TFakeGroupBox(this);
    GroupBox1->setGeometry(8, 8, 196, 144);
    GroupBox1->SetCaption(tr("Curve"));
    auto* labelStart = new QLabel(tr("Level 1:"), GroupBox1);
    labelStart->setGeometry(12, 24, 70, 20);
    DialEdit1 = new TDialEdit(GroupBox1);
    DialEdit1->setGeometry(90, 22, 90, 22);
    auto* labelEnd = new QLabel(tr("Level 50:"), GroupBox1);
    labelEnd->setGeometry(12, 52, 70, 20);
    DialEdit2 = new TDialEdit(GroupBox1);
    DialEdit2->setGeometry(90, 50, 90, 22);
    // Needs both edits to exist. 1 to 999 is only the starting range: Button1Click replaces it
    // with that of the shown parameter.
    SetValueRange(1, 999);
    Slider1 = new TSlider(GroupBox1);
    Slider1->setGeometry(12, 84, 172, 28);
    Slider1->SetMin(-2);
    Slider1->SetMax(8);
    Slider1->SetPageSize(1);
    // 3 is the middle of -2 to 8, five steps from either end. The Standard caption sits under it:
    // the slider spans x 12 to 184 and the caption 62 to 134, both centred on 98.
    Slider1->SetPosition(3);
    LabelEarly = new QLabel(tr("Early"), GroupBox1);
    LabelEarly->setGeometry(12, 114, 50, 18);
    LabelStandard = new QLabel(tr("Standard"), GroupBox1);
    LabelStandard->setGeometry(62, 114, 72, 18);
    LabelStandard->setAlignment(Qt::AlignHCenter);
    LabelLate = new QLabel(tr("Late"), GroupBox1);
    LabelLate->setGeometry(134, 114, 50, 18);
    LabelLate->setAlignment(Qt::AlignRight);
    AddOkCancel(this, ButtonOk, ButtonCancel, 212, 12, 212, 40);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
}

void TFormEDPlayerParamGen::SetValueRange(int Min, int Max)
{
    for (TDialEdit* edit : {DialEdit1, DialEdit2}) {
        edit->SetMinValue(Min);
        edit->SetMaxValue(Max);
    }
}

void TFormEDPlayerParamGen::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    // A spontaneous show event comes from the window system, for example when a minimised window
    // is restored. Loading the fields again at that moment would discard what the user has
    // entered.
    if (Event->spontaneous())
        return;
    DialEdit1->SetValue(StartValue);
    DialEdit2->SetValue(EndValue);
    Slider1->SetPosition(3);
    DialEdit1->setFocus();
}

void TFormEDPlayerParamGen::ButtonOkClick()
{
    // The caller reads these fields after the dialog has closed, so they are filled before
    // accept(). Cancelling leaves them as the caller set them.
    StartValue = DialEdit1->Value();
    EndValue = DialEdit2->Value();
    GrowthType = Slider1->Position();
    accept();
}

// ---- TFormEDPlayerParameter

TFormEDPlayerParameter::TFormEDPlayerParameter(QWidget* Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("FormEDPlayerParameter"));
    setWindowTitle(tr("Parameter Curves"));
    setFixedSize(640, 336);

    TabControl = new QTabBar(this);
    TabControl->setGeometry(8, 8, 516, 26);
    TabControl->setDrawBase(true);
    // A tab's index doubles as the parameter number in FValues, so the data fixes the order of the
    // captions. The tabs are added before currentChanged is connected because QTabBar emits it for
    // the first tab, when the graph and the edits do not exist yet.
    for (const QString& caption :
         {tr("Max HP"), tr("Max MP"), tr("Attack"), tr("Defence"), tr("Mind"), tr("Agility")})
        TabControl->addTab(caption);

    // FormCreate: the graph is black.
    GraphArea = new TOpaquePaintBox(this);
    // The width is written out here, while painting and mouse handling work from
    // ParameterGraphColumn. A change to the column width or the number of levels has to be carried
    // over to this number.
    GraphArea->setGeometry(16, 40, 500, ParameterGraphHeight);
    GraphArea->SetColor(Qt::black);
    GraphArea->setFocusPolicy(Qt::ClickFocus);
    GraphArea->setCursor(Qt::CrossCursor);

    GroupBox1 = new TFakeGroupBox(this);
    GroupBox1->setGeometry(532, 8, 100, 112);
    LabelLevel = new QLabel(tr("Level:"), GroupBox1);
    LabelLevel->setGeometry(10, 18, 80, 18);
    DialEdit1 = new TDialEdit(GroupBox1);
    DialEdit1->setGeometry(10, 36, 80, 22);
    // This range keeps Value() - 1 a valid index wherever the level edit is used as a subscript
    // into a curve.
    DialEdit1->SetMinValue(1);
    DialEdit1->SetMaxValue(PlayerLevels);
    DialEdit1->SetValue(1);
    LabelValue = new QLabel(tr("Value:"), GroupBox1);
    LabelValue->setGeometry(10, 62, 80, 18);
    DialEdit2 = new TDialEdit(GroupBox1);
    DialEdit2->setGeometry(10, 80, 80, 22);
    DialEdit2->SetMinValue(1);
    DialEdit2->SetMaxValue(999);

    Button1 = AddButton(this, tr("Generate..."), 532, 128, 100);
    Button2 = AddButton(this, tr("Genius"), 532, 160, 100);
    Button3 = AddButton(this, tr("Excellent"), 532, 188, 100);
    Button4 = AddButton(this, tr("Standard"), 532, 216, 100);
    Button5 = AddButton(this, tr("Poor"), 532, 244, 100);
    AddOkCancel(this, ButtonOk, ButtonCancel, 456, 300, 548, 300, 84);

    Action_CtrlTab = new QAction(this);
    Action_CtrlTab->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    Action_ShiftCtrlTab = new QAction(this);
    // Qt usually reports Tab with Shift held as Key_Backtab, so the shortcut is registered in both
    // forms.
    Action_ShiftCtrlTab->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                       QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)});
    addAction(Action_CtrlTab);
    addAction(Action_ShiftCtrlTab);

    connect(Action_CtrlTab, &QAction::triggered, this, [this] {
        const int index = TabControl->currentIndex();
        // Wraps round: from index 5 of the six tabs to 0. The backward action goes from 0 to 5.
        TabControl->setCurrentIndex(index < TabControl->count() - 1 ? index + 1 : 0);
    });
    connect(Action_ShiftCtrlTab, &QAction::triggered, this, [this] {
        const int index = TabControl->currentIndex();
        TabControl->setCurrentIndex(index <= 0 ? TabControl->count() - 1 : index - 1);
    });
    connect(TabControl, &QTabBar::currentChanged, this, [this] { TabControlChange(); });
    DialEdit1->OnChange = [this](QObject*) { ShowCurrentValue(); };
    DialEdit2->OnChange = [this](QObject*) { DialEdit2Change(); };
    GraphArea->OnPaint = [this](QObject*, QPainter& Canvas, const QRect&) { GraphAreaPaint(Canvas); };
    GraphArea->OnMouseDown = [this](QObject*, Qt::MouseButton Button, Qt::KeyboardModifiers, QPoint) {
        GraphAreaMouseDown(Button);
    };
    GraphArea->OnMouseMove = [this](QObject*, Qt::KeyboardModifiers, QPoint Pos) { GraphAreaMouseMove(Pos); };
    GraphArea->OnMouseUp = [this](QObject*, Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
        GraphAreaMouseUp();
    };
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { ApplyCurvePreset(5, 80); });
    connect(Button3, &QPushButton::clicked, this, [this] { ApplyCurvePreset(4, 60); });
    connect(Button4, &QPushButton::clicked, this, [this] { ApplyCurvePreset(3, 40); });
    connect(Button5, &QPushButton::clicked, this, [this] { ApplyCurvePreset(2, 20); });
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
}

// Levels count from 1 and the array from 0, so level 50 is stored at index 49. The value is
// narrowed to 16 bits and not checked against the range of the value edit.
void TFormEDPlayerParameter::SetValue(int Parameter, int Level, int Value)
{
    if (Parameter < 0 || Parameter >= PlayerParameterKinds || Level < 1 || Level > PlayerLevels)
        return;
    FValues[size_t(Parameter)][size_t(Level - 1)] = uint16_t(Value);
}

int TFormEDPlayerParameter::GetValue(int Parameter, int Level) const
{
    if (Parameter < 0 || Parameter >= PlayerParameterKinds || Level < 1 || Level > PlayerLevels)
        return 0;
    return FValues[size_t(Parameter)][size_t(Level - 1)];
}

void TFormEDPlayerParameter::SetParameterTab(int Parameter)
{
    if (Parameter >= 0 && Parameter < PlayerParameterKinds)
        TabControl->setCurrentIndex(Parameter);
}

int TFormEDPlayerParameter::ParameterTab() const
{
    // QTabBar gives -1 when no tab is current; the clamp turns that into 0, so the result can
    // always index FValues.
    return std::clamp(TabControl->currentIndex(), 0, PlayerParameterKinds - 1);
}

// The reference points into FValues and stays with the curve that was shown at the time of the
// call, even if the tab changes later.
TParameterCurve& TFormEDPlayerParameter::ShownCurve()
{
    return FValues[size_t(ParameterTab())];
}

void TFormEDPlayerParameter::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    if (!Event->spontaneous())
        ShowCurrentValue();
}

// The minimum is set before the value because Max MP (tab 1) may be 0 while the other parameters
// start at 1. The guard keeps FUpdating set until the method returns, so DialEdit2Change does not
// write the displayed number back into the curve.
void TFormEDPlayerParameter::ShowCurrentValue()
{
    GroupBox1->SetCaption(TabControl->tabText(ParameterTab()));
    TUpdatingGuard updating(FUpdating);
    DialEdit2->SetMinValue(ParameterTab() == 1 ? 0 : 1);
    DialEdit2->SetValue(ShownCurve()[size_t(DialEdit1->Value() - 1)]);
}

// Runs only when the tab index really changes. Opening the dialog on tab 0 changes nothing, so the
// first refresh then comes from showEvent.
void TFormEDPlayerParameter::TabControlChange()
{
    TabControl->setFocus();
    GraphArea->update();
    ShowCurrentValue();
}

void TFormEDPlayerParameter::DialEdit2Change()
{
    if (FUpdating)
        return;
    ShownCurve()[size_t(DialEdit1->Value() - 1)] = uint16_t(DialEdit2->Value());
    GraphArea->update();
}

void TFormEDPlayerParameter::Button1Click()
{
    TFormEDPlayerParamGen form(this);
    MoveToOwnerClientPos(&form, 400, 72);
    // Range, start and end must be in place before the dialog is shown, since its showEvent loads
    // the edits from these fields.
    form.SetValueRange(DialEdit2->MinValue(), DialEdit2->MaxValue());
    TParameterCurve& curve = ShownCurve();
    form.StartValue = curve[0];
    form.EndValue = curve[PlayerLevels - 1];
    if (ExecModal(form) != QDialog::Accepted)
        return;
    // GenerateCurve takes only the curve and a growth type, so the chosen end values reach it
    // through the first and last elements. Cancel returns above with the curve untouched.
    curve[0] = uint16_t(form.StartValue);
    curve[PlayerLevels - 1] = uint16_t(form.EndValue);
    GenerateCurve(form.GrowthType);
}

// The leading :: selects the free function that does the calculation; inside the class the plain
// name would find this member.
void TFormEDPlayerParameter::GenerateCurve(int GrowthType)
{
    ::GenerateCurve(ShownCurve(), GrowthType);
    GraphArea->update();
    ShowCurrentValue();
}

// Also hands over the tab index and the replaceable Random source, so a test can make a preset's
// result repeatable.
void TFormEDPlayerParameter::ApplyCurvePreset(int A, int B)
{
    ::ApplyCurvePreset(ShownCurve(), ParameterTab(), A, B, Random);
    GraphArea->update();
    ShowCurrentValue();
}

void TFormEDPlayerParameter::GraphAreaPaint(QPainter& Canvas)
{
    const int kind = ParameterTab();
    const int scale = PlayerParameterScale(kind);
    const QColor color = PlayerParameterColor(kind);
    const TParameterCurve& curve = FValues[size_t(kind)];
    // The gaps between and below the bars keep the graph's colour.
    Canvas.fillRect(GraphArea->rect(), GraphArea->Color());
    for (int i = 1; i <= PlayerLevels; ++i) {
        const int left = ParameterGraphColumn * (i - 1);
        // The division drops the remainder, so a value below the scale draws no bar. At a scale of
        // 5, for example, 23 gives a bar 4 pixels high.
        const int top = ParameterGraphHeight - curve[size_t(i - 1)] / scale;
        // One black pixel stays between the columns.
        Canvas.fillRect(QRect(left, top, ParameterGraphColumn - 1, ParameterGraphHeight - top), color);
    }
}

void TFormEDPlayerParameter::GraphAreaMouseDown(Qt::MouseButton Button)
{
    GraphArea->setFocus();
    if (Button == Qt::MiddleButton)
        return;
    // The left button draws; the right one only moves the level edit along with the mouse.
    // FLastLevel 0 means that the stroke has no earlier point, as levels start at 1, so a new
    // stroke is not joined to the previous one.
    FDrawing = Button == Qt::LeftButton;
    FLastLevel = 0;
    FLastValue = 0;
    // The graph keeps the mouse while a button is held (the toolkit's implicit grab), so moves
    // outside it still arrive in its coordinates.
    FCaptured = true;
}

// FDrawing keeps its value, but has no effect until the next press because GraphAreaMouseMove
// checks FCaptured first.
void TFormEDPlayerParameter::GraphAreaMouseUp()
{
    FCaptured = false;
}

void TFormEDPlayerParameter::GraphAreaMouseMove(QPoint Pos)
{
    if (!FCaptured)
        return;
    // The column width is added before dividing because integer division rounds towards zero. With
    // a width of 10, x = 9 gives level 1 and x = -1 gives 0, whereas x / 10 + 1 would give 1 for
    // both.
    const int level = (Pos.x() + ParameterGraphColumn) / ParameterGraphColumn;
    DialEdit1->SetValue(level);
    if (FDrawing) {
        // Reverses the calculation in GraphAreaPaint: 20 pixels above the bottom at a scale of 5
        // is 100, which is drawn 20 pixels high again. Outside the graph the result can be
        // negative or above the edit's maximum.
        const int value = (ParameterGraphHeight - Pos.y()) * PlayerParameterScale(ParameterTab());
        TParameterCurve& curve = ShownCurve();
        // A fast movement skips columns between two events, so the levels in between are filled
        // from both points. Either point may lie outside the graph; the limits of the value edit
        // are passed along.
        if (FLastLevel > 0 && FLastLevel != level)
            InterpolateCurve(curve, FLastLevel, FLastValue, level, value, DialEdit2->MinValue(),
                             DialEdit2->MaxValue());
        // The values differ when the level edit did not take the level, as beyond either side of
        // the graph. Nothing is stored for such a position.
        if (level == DialEdit1->Value()) {
            DialEdit2->SetValue(value);
            // Stored also when the edit's text did not change (a stored value outside its range).
            curve[size_t(level - 1)] = uint16_t(DialEdit2->Value());
        }
        // The raw value is remembered, not the limited one, so the next joining line follows the
        // path of the mouse.
        FLastLevel = level;
        FLastValue = value;
        GraphArea->update();
    }
    ShowCurrentValue();
}

// The loops translate between the hero and the dialog's copy. Cancel returns before the second
// pair, leaving the hero unchanged; OK returns true even if no value was altered.
bool EditPlayerParameters(QWidget* Owner, TTavPlayerItem& Hero, int Parameter)
{
    TFormEDPlayerParameter form(Owner);
    CenterOnOwner(&form);
    for (int kind = 0; kind < PlayerParameterKinds; ++kind)
        for (int level = 1; level <= PlayerLevels; ++level)
            form.SetValue(kind, level, Hero.GetParameter(kind, level));
    // Comes after the values are filled in, because a change of tab immediately displays a value
    // from FValues. A number outside the range leaves the first tab shown.
    form.SetParameterTab(Parameter);
    if (ExecModal(form) != QDialog::Accepted)
        return false;
    for (int kind = 0; kind < PlayerParameterKinds; ++kind)
        for (int level = 1; level <= PlayerLevels; ++level)
            Hero.SetParameter(kind, level, form.GetValue(kind, level));
    return true;
}
