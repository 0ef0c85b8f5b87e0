// Get the terrain id (10910) or the event id (10920) at a place: the cell of the edited map,
// given directly or by the variables that hold x and y, and the variable that receives the id.
// Four parameters: P0 the place kind (0 direct, 1 variables), P1 and P2 x and y or their
// variables, P3 the result variable.
#pragma once

#include "EvCmdPlaceForm.h"

struct TPlaceId {
    int32_t Kind = 0;
    int32_t Result = 1;
};

class TFormEvCmdPlaceId : public TFormEvCmdPlaceBase {
    Q_OBJECT
public:
    TFormEvCmdPlaceId(QWidget* Owner, int32_t Code, const QString& Title, const QString& ResultTitle,
                      TPlaceId& Last);

    TEvCmdNumberBox* DashBox4; // the result variable

    void UpdateControls() override;
    // The map place picker on the direct cell, locked to the edited map.
    void DashBox1Click();

protected:
    void Restore() override;
    void ReadLine(const TTavEventScriptLine& Line) override;
    void Remember() override;
    std::vector<int32_t> Params() const override;

private:
    TPlaceId& FLast;
    int32_t FResult = 1;
};
