// Set an event's place: the event (10005 this event, else a map event id) and its new cell,
// given directly or by the variables that hold x and y. Four parameters: P0 the event, P1 the
// place kind (0 direct, 1 variables), P2 and P3 x and y or their variables.
#pragma once

#include "EvCmdPlace.h"
#include "EvCmdPlaceForm.h"

struct TEventPlace {
    int32_t Event = EvCmdCharacter::ThisEvent;
    int32_t Kind = 0;
};
extern TEventPlace LastEventPlace;

class TFormEvCmd10860 : public TFormEvCmdPlaceBase {
    Q_OBJECT
public:
    explicit TFormEvCmd10860(QWidget* Owner);

    QComboBox* ComboBox1; // the events
    TEvCmdEventList Events;

    void UpdateControls() override;
    // The map place picker on the direct cell, locked to the edited map.
    void DashBox1Click();

protected:
    void FillLists() override;
    void Restore() override;
    void ReadLine(const TTavEventScriptLine& Line) override;
    void Remember() override;
    std::vector<int32_t> Params() const override;

private:
    int32_t FEvent = EvCmdCharacter::ThisEvent;
};
