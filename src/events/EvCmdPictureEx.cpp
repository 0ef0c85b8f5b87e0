/*
 * Edits a picture's tone and its single effect directly in the public fields. A change to a
 * control goes into its field through a handler, ShowValues sets the controls from the fields, and
 * FUpdating keeps the second from setting off the first. The caller must fill the fields before
 * the dialog is shown, because showEvent loads the controls from them.
 */
#include "EvCmdPictureEx.h"

#include "DialEdit.h"
#include "EvCmdColorControls.h"
#include "PaintHelpers.h"
#include "Slider.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The slider and the dial need the same lowest value of 1; otherwise one could take a value
// outside the other's range.
TEvCmdSliderDial* NewStrengthPair(QWidget* Parent)
{
    auto* pair = new TEvCmdSliderDial(Parent, 9, 1);
    pair->Slider->SetMin(1);
    pair->Dial->SetMinValue(1);
    return pair;
}

} // namespace

// ScrollFrame1 and ColorBar are taken from ToneGroup, so ToneGroup must stay declared before them
// in the class: members are initialized in the order of their declaration.
TFormEvPictureEx::TFormEvPictureEx(QWidget* Owner)
    : TFormTavBase(Owner), ToneGroup(new TEvCmdToneGroup(tr("Tone"), this)), ScrollFrame1(ToneGroup->Preview),
      ColorBar(ToneGroup->Preview->ColorBar)
{
    setObjectName(QStringLiteral("FormEvPictureEx"));
    setWindowTitle(tr("Other Display Attributes"));
    auto* effect = new QGroupBox(tr("Special effect"), this);
    auto* grid = new QGridLayout(effect);
    CheckBox1 = new QCheckBox(tr("Rotation"), effect);
    Label5 = new QLabel(tr("Speed"), effect);
    Speed = NewStrengthPair(effect);
    CheckBox2 = new QCheckBox(tr("Ripple"), effect);
    Label6 = new QLabel(tr("Strength"), effect);
    Strength = NewStrengthPair(effect);
    grid->addWidget(CheckBox1, 0, 0);
    grid->addWidget(Label5, 0, 1);
    grid->addWidget(Speed->Slider, 0, 2);
    grid->addWidget(Speed->Dial, 0, 3);
    grid->addWidget(CheckBox2, 1, 0);
    grid->addWidget(Label6, 1, 1);
    grid->addWidget(Strength->Slider, 1, 2);
    grid->addWidget(Strength->Dial, 1, 3);
    grid->setColumnStretch(2, 1);

    ButtonOk = new QPushButton(tr("OK"), this);
    ButtonCancel = new QPushButton(tr("Cancel"), this);
    ButtonOk->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOk);
    buttons->addWidget(ButtonCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ToneGroup);
    layout->addWidget(effect);
    layout->addLayout(buttons);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    const auto updating = [this] { return FUpdating; };
    ToneGroup->Updating = updating;
    ToneGroup->OnEdit = [this](int Index, int Value) {
        // The order must match the list given to ToneGroup->Show in ShowValues, so that index 3,
        // for example, is the saturation in both.
        int32_t* fields[] = {&Red, &Green, &Blue, &Saturation};
        *fields[Index] = Value;
    };
    Speed->Updating = updating;
    Speed->OnEdit = [this](int Value) { SpinSpeed = Value; };
    Strength->Updating = updating;
    Strength->OnEdit = [this](int Value) { RipplePower = Value; };
    // Each box toggles its effect; choosing one clears the other.
    connect(CheckBox1, &QCheckBox::clicked, this, [this] {
        if (FUpdating)
            return;
        // With effect 2 active, a click here gives 1 and ShowValues unchecks the ripple box; a
        // second click gives 0.
        Effect = Effect == 1 ? 0 : 1;
        ShowValues();
    });
    connect(CheckBox2, &QCheckBox::clicked, this, [this] {
        if (FUpdating)
            return;
        Effect = Effect == 2 ? 0 : 2;
        ShowValues();
    });
}

void TFormEvPictureEx::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    // A spontaneous show comes from the window system, for example when a minimized window is
    // restored; the controls are already filled then.
    if (!Event->spontaneous())
        ShowValues();
}

void TFormEvPictureEx::ShowValues()
{
    // The earlier state is put back at the end, so a call made during another update does not
    // clear the flag too soon.
    const bool was = FUpdating;
    FUpdating = true;
    CheckBox1->setChecked(Effect == 1);
    CheckBox2->setChecked(Effect == 2);
    ToneGroup->Show({Red, Green, Blue, Saturation});
    // Disabling an effect's controls leaves SpinSpeed or RipplePower alone, so the number returns
    // when the effect is chosen again.
    SetControlsEnabled(Effect == 1, {Label5, Speed->Slider, Speed->Dial});
    SetControlsEnabled(Effect == 2, {Label6, Strength->Slider, Strength->Dial});
    // A disabled dial shows empty; an enabled one shows its value.
    if (Effect == 1)
        Speed->Show(SpinSpeed);
    if (Effect == 2)
        Strength->Show(RipplePower);
    FUpdating = was;
}
