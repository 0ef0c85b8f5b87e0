// Swap two events' places: two events (10005 this event, else a map event id). Two parameters.
#pragma once

#include "EvCmdLineForm.h"
#include "EvCmdPlace.h"

struct TEventSwap {
    int32_t First = EvCmdCharacter::ThisEvent;
    int32_t Second = EvCmdCharacter::ThisEvent;
};
extern TEventSwap LastEventSwap;

class TFormEvCmd10870 : public TFormEvCmdValues<TEventSwap> {
    Q_OBJECT
public:
    explicit TFormEvCmd10870(QWidget* Owner);

    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    TEvCmdEventList Events1;
    TEvCmdEventList Events2;

    void UpdateControls() override;

protected:
    void FillLists() override;
    void ReadLine(const TTavEventScriptLine& Line) override;
    std::vector<int32_t> Params() const override;
};
