/*
 * Edits one weather line from two rows of radio buttons, the weather and its strength. FormShow
 * loads FValues from the existing line or the last confirmed settings, the buttons store their
 * tags there, and ButtonOkClick writes it out. UpdateControls shows the values and turns the
 * strength off when there is no weather.
 */
#include "EvCmd11070.h"

#include "EvCmdCodes.h"
#include "EvCmdMessageParts.h"
#include "EvCmdSelection.h"
#include "PaintHelpers.h"
#include "TD_Event.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TWeatherSettings LastWeather;

TFormEvCmd11070::TFormEvCmd11070(QWidget* Owner) : TFormEvCmdBase(Owner, EvCmd::SetWeatherEffect)
{
    setWindowTitle(tr("Set Weather Effect"));
    // The captions' order gives the stored numbers, and None must stay first because
    // UpdateControls takes 0 as no weather.
    QGroupBox* weather = NewRadioRow(tr("Weather"), {tr("None"), tr("Rain"), tr("Snow")}, RadioButtonA, this);
    StrengthGroup = NewRadioRow(tr("Strength"), {tr("Weak"), tr("Medium"), tr("Strong")}, RadioButtonB, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(weather);
    layout->addWidget(StrengthGroup);
    layout->addLayout(MakeOkCancelHelpRow(this, ButtonOk, ButtonCancel, ButtonHelp));
    ConnectOkCancel(ButtonOk, ButtonCancel);
    SetUpHelpButton(ButtonHelp);

    const auto updating = [this] { return Updating(); };
    // Choosing a weather also refreshes the form, since it decides whether the strength can be
    // changed.
    StoreTagOnChoose(RadioButtonA, FValues.Weather, updating, [this] { UpdateControls(); });
    StoreTagOnChoose(RadioButtonB, FValues.Strength, updating);
}

void TFormEvCmd11070::FormShow()
{
    FValues = LastWeather;
    if (Lines && Lines->GetCount() > 0) {
        const TTavEventScriptLine& line = *Lines->GetLine(0);
        FValues = {line.GetParam(0), line.GetParam(1)};
    }
    UpdateControls();
}

void TFormEvCmd11070::UpdateControls()
{
    // Keeps the checks set below from being stored as the user's choice.
    TUpdating updating(*this);
    RadioButtonA.SetChecked(FValues.Weather);
    RadioButtonB.SetChecked(FValues.Strength);
    QList<QWidget*> strength{StrengthGroup};
    for (QRadioButton* button : RadioButtonB.Buttons())
        strength.append(button);
    SetControlsEnabled(FValues.Weather != 0, strength);
}

void TFormEvCmd11070::ButtonOkClick()
{
    LastWeather = FValues;
    Lines->Clear();
    // The strength is written even without weather: None chosen after strong rain gives 0, 2.
    Lines->Add(EvCmd::SetWeatherEffect, 0, {}, {FValues.Weather, FValues.Strength});
}
