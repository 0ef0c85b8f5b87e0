/*
 * Edits the two event ids of a swap in FValues, each through its own event list. ReadLine and
 * Params use the same order, first event then second.
 */
#include "EvCmd10870.h"

#include "EvCmdCodes.h"
#include "TD_Event.h"

#include <QComboBox>

TEventSwap LastEventSwap;

// The event lists take their combo boxes here, so the class must keep declaring both boxes before
// Events1 and Events2.
TFormEvCmd10870::TFormEvCmd10870(QWidget* Owner)
    : TFormEvCmdValues<TEventSwap>(Owner, EvCmd::SwapEvents, tr("Swap Events"), LastEventSwap),
      ComboBox1(new QComboBox(this)), ComboBox2(new QComboBox(this)), Events1(ComboBox1), Events2(ComboBox2)
{
    for (QComboBox* list : {ComboBox1, ComboBox2})
        list->setMinimumContentsLength(16);
    Content->addWidget(NewRowGroup(tr("First event"), {ComboBox1}, this));
    Content->addWidget(NewRowGroup(tr("Second event"), {ComboBox2}, this));
    Events1.StoreIdOnSelect(FValues.First, UpdatingCheck());
    Events2.StoreIdOnSelect(FValues.Second, UpdatingCheck());
}

void TFormEvCmd10870::FillLists()
{
    // Both lists get the same entries, so this event can stand on either side.
    for (TEvCmdEventList* events : {&Events1, &Events2})
        events->Fill({{tr("This event"), EvCmdCharacter::ThisEvent}}, *this);
}

void TFormEvCmd10870::ReadLine(const TTavEventScriptLine& Line)
{
    FValues.First = Line.GetParam(0);
    FValues.Second = Line.GetParam(1);
}

void TFormEvCmd10870::UpdateControls()
{
    TUpdating updating(*this);
    Events1.Select(FValues.First, EvCmdCharacter::ThisEvent);
    Events2.Select(FValues.Second, EvCmdCharacter::ThisEvent);
}

std::vector<int32_t> TFormEvCmd10870::Params() const
{
    // This event swapped with map event 3 gives 10005, 3.
    return {FValues.First, FValues.Second};
}
