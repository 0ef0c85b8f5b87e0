// Set a teleport destination (11810) or the escape place (11830): a map (areas may be chosen)
// and a cell, and whether a switch turns on on arrival. The teleport command also removes a
// destination, which names a map only.
//   11810: P0 the operation (0 add, 1 remove), P1 the map id, P2 x, P3 y, P4 the switch flag,
//          P5 the switch.
//   11830: P0 the map id, P1 x, P2 y, P3 the switch flag, P4 the switch.
// The place is not remembered: it starts on the map tree's active map at the default cell.
#pragma once

#include "EvCmdLineForm.h"
#include "EvCmdPlace.h"

class QCheckBox;
class QGroupBox;
class TDashBox;

struct TArrivalPlace {
    int32_t Operation = 0;
    int32_t SwitchFlag = 0;
    int32_t Switch = 1;
};

class TFormEvCmdArrivalPlace : public TFormEvCmdLine {
    Q_OBJECT
public:
    static constexpr int32_t Add = 0;
    static constexpr int32_t Remove = 1;

    TFormEvCmdArrivalPlace(QWidget* Owner, int32_t Code, const QString& Title, bool WithOperation,
                           TArrivalPlace& Last);

    TEvCmdRadioGroup OperationButtons; // only with the operation
    QGroupBox* PlaceGroup;
    TDashBox* DashBox1; // the place
    QGroupBox* SwitchGroup;
    QCheckBox* CheckBox1; // the switch flag
    TEvCmdNumberBox* DashBox2;

    const TEvCmdPlace& Place() const { return FPlace; }

    void UpdateControls() override;
    // The map place picker, areas shown; removing needs no cell.
    void DashBox1Click();

protected:
    void Restore() override;
    void ReadLine(const TTavEventScriptLine& Line) override;
    void Remember() override;
    std::vector<int32_t> Params() const override;

private:
    bool Adding() const { return !FWithOperation || FValues.Operation == Add; }
    bool FWithOperation;
    TArrivalPlace& FLast;
    TArrivalPlace FValues;
    TEvCmdPlace FPlace;
};
