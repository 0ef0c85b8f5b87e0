// Call an event: P0 the kind (0 a common event, 1 a map event, 2 a map event given by
// variables); kind 0: P1 the common event, P2 0; kind 1: P1 10005 (this event) or a map
// event's id, P2 its page; kind 2: P1 the variable holding the event's id, P2 the variable
// holding the page.
#pragma once

#include "EvCmdLineForm.h"

class QComboBox;
class QLabel;

struct TEventCall {
    int32_t Kind = 0;
    int32_t CommonEvent = 1;
    int32_t EventId = 10005;
    int32_t Page = 1;
    int32_t EventVariable = 1;
    int32_t PageVariable = 1;
};
extern TEventCall LastEventCall;

class TFormEvCmd12330 : public TFormEvCmdValues<TEventCall> {
    Q_OBJECT
public:
    explicit TFormEvCmd12330(QWidget* Owner);

    TEvCmdRadioGroup KindButtons;
    QComboBox* CommonEventList;
    QComboBox* EventList;
    QLabel* LabelPage;
    TDialEdit* PageDial;
    QLabel* LabelEventVariable;
    TEvCmdNumberBox* EventVariableBox; // tag 0
    QLabel* LabelPageVariable;
    TEvCmdNumberBox* PageVariableBox; // tag 1

    const std::vector<int32_t>& EventIds() const { return FEventIds; }
    void UpdateControls() override;

protected:
    void FillLists() override;
    void ReadLine(const TTavEventScriptLine& Line) override;
    std::vector<int32_t> Params() const override;

private:
    // The pages the called event has: the edited event's own for this event.
    int PageCount() const;
    std::vector<int32_t> FEventIds;
};
