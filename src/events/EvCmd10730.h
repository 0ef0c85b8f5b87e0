// Call an inn: the message set (0 A, 1 B), the price (0 to 999999) and whether the stay has its
// own cases. Three parameters in that order. With the stay cases the line opens a block: the
// stay case and the no-stay case with their bodies, then the closing line.
#pragma once

#include "EvCmdLineForm.h"

class QCheckBox;

struct TInnCall {
    int32_t MessageSet = 0;
    int32_t Price = 0;
    int32_t StayCases = 0;
};
extern TInnCall LastInnCall;

class TFormEvCmd10730 : public TFormEvCmdValues<TInnCall> {
    Q_OBJECT
public:
    explicit TFormEvCmd10730(QWidget* Owner);

    QComboBox* ComboBox1; // the message set
    TDialEdit* DialEdit1; // the price
    QCheckBox* CheckBox1; // the stay cases

    void UpdateControls() override;

protected:
    void FillLists() override;
    void ReadLine(const TTavEventScriptLine& Line) override;
    std::vector<int32_t> Params() const override;
};
