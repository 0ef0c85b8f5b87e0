// Set a vehicle's place: the vehicle (0 small ship, 1 big ship, 2 airship) and the place, given
// directly (map id, x, y) or by the variables that hold them. Five parameters: P0 the vehicle,
// P1 the place kind (0 direct, 1 variables), P2 to P4 the map id, x and y or their variables.
#pragma once

#include "EvCmdPlaceForm.h"

struct TVehiclePlace {
    int32_t Vehicle = 0;
    int32_t Kind = 0;
};
extern TVehiclePlace LastVehiclePlace;

class TFormEvCmd10850 : public TFormEvCmdPlaceBase {
    Q_OBJECT
public:
    explicit TFormEvCmd10850(QWidget* Owner);

    TEvCmdRadioGroup VehicleButtons;

    void UpdateControls() override;
    // The map place picker on the direct place.
    void DashBox1Click();

protected:
    void Restore() override;
    void ReadLine(const TTavEventScriptLine& Line) override;
    void Remember() override;
    std::vector<int32_t> Params() const override;

private:
    int32_t FVehicle = 0;
};
