/*
 * Lets the user pick an event to call in one of three ways and turns the choice into three
 * parameters. The radio buttons set the kind, and UpdateControls enables the controls of that
 * kind, corrects its values where needed and shows them. FEventIds runs parallel to the rows of
 * EventList, so FillLists has to fill both before a map event can be shown or chosen. Params
 * writes the values of the current kind.
 */
#include "EvCmd12330.h"

#include "DialEdit.h"
#include "EvCmdCodes.h"
#include "EvCmdMapEvents.h"
#include "EvCmdSelection.h"
#include "PaintHelpers.h"
#include "TD_DataBase.h"
#include "TD_Event.h"
#include "TD_Map.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

TEventCall LastEventCall;

namespace {

// The values are the stored P0 and also the order in which the radio buttons are added, so the two
// have to stay in step.
enum TCallKind { kCommonEvent, kMapEvent, kByVariables };

} // namespace

TFormEvCmd12330::TFormEvCmd12330(QWidget* Owner)
    : TFormEvCmdValues<TEventCall>(Owner, EvCmd::CallEvent, tr("Call Event"), LastEventCall)
{
    auto* group = new QGroupBox(tr("Event to call"), this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(KindButtons.Add(tr("Common event"), group), 0, 0);
    CommonEventList = new QComboBox(group);
    CommonEventList->setMinimumContentsLength(20);
    grid->addWidget(CommonEventList, 0, 1, 1, 3);
    grid->addWidget(KindButtons.Add(tr("Map event"), group), 1, 0);
    EventList = new QComboBox(group);
    EventList->setMinimumContentsLength(12);
    LabelPage = new QLabel(tr("Page:"), group);
    PageDial = NewDial(1, 1, group);
    grid->addWidget(EventList, 1, 1);
    grid->addWidget(LabelPage, 1, 2);
    grid->addWidget(PageDial, 1, 3);
    grid->addWidget(KindButtons.Add(tr("Map event by variables"), group), 2, 0);
    LabelEventVariable = new QLabel(tr("Event id:"), group);
    EventVariableBox = new TEvCmdNumberBox(TNumberBoxKind::Variable, group);
    LabelPageVariable = new QLabel(tr("Page:"), group);
    PageVariableBox = new TEvCmdNumberBox(TNumberBoxKind::Variable, group);
    grid->addWidget(LabelEventVariable, 3, 0, Qt::AlignRight);
    grid->addWidget(EventVariableBox, 3, 1, 1, 3);
    grid->addWidget(LabelPageVariable, 4, 0, Qt::AlignRight);
    grid->addWidget(PageVariableBox, 4, 1, 1, 3);
    Content->addWidget(group);

    StoreOnChoose(KindButtons, FValues.Kind, true);
    StoreOnSelect(CommonEventList, FValues.CommonEvent, 1);
    // Map event ids need not be consecutive, so the row is translated through FEventIds instead of
    // an offset. UpdateControls follows because another event can have a different number of
    // pages, which moves the limit of PageDial.
    connect(EventList, &QComboBox::currentIndexChanged, this, [this](int Index) {
        if (Updating() || Index < 0 || Index >= int(FEventIds.size()))
            return;
        FValues.EventId = FEventIds[size_t(Index)];
        UpdateControls();
    });
    StoreOnChange(PageDial, FValues.Page);
    StoreOnPicked(EventVariableBox, FValues.EventVariable);
    StoreOnPicked(PageVariableBox, FValues.PageVariable);
}

void TFormEvCmd12330::FillLists()
{
    FillNames(CommonEventList, DbCommonEvent);
    // Adding the first entry to an empty combo box selects it; without the block that signal could
    // reach the handler and replace the event id.
    const QSignalBlocker block(EventList);
    EventList->clear();
    EventList->addItem(tr("This event"));
    FEventIds = {ThisEventCharacterId};
    AppendMapEventEntries(EventList, FEventIds, Map, EventNumber, Event);
}

void TFormEvCmd12330::ReadLine(const TTavEventScriptLine& Line)
{
    // Only the fields of the line's own kind are read; those of the other kinds keep what they
    // held and appear if the user switches the kind.
    FValues.Kind = Line.GetParam(0);
    switch (FValues.Kind) {
    case kCommonEvent:
        FValues.CommonEvent = Line.GetParam(1);
        break;
    case kMapEvent:
        FValues.EventId = Line.GetParam(1);
        FValues.Page = Line.GetParam(2);
        break;
    case kByVariables:
        FValues.EventVariable = Line.GetParam(1);
        FValues.PageVariable = Line.GetParam(2);
        break;
    default:
        break;
    }
}

int TFormEvCmd12330::PageCount() const
{
    // Both the entry for this event and the edited event's own id take their count from Event, not
    // from Map. An id that Map lacks counts as one page.
    if (FValues.EventId == ThisEventCharacterId || FValues.EventId == EventNumber)
        return Event ? Event->Pages.GetCount() : 1;
    const TTavEventItem* event = Map ? Map->Events.GetById(FValues.EventId) : nullptr;
    return event ? event->Pages.GetCount() : 1;
}

void TFormEvCmd12330::UpdateControls()
{
    TUpdating updating(*this);
    TEventCall& v = FValues;
    KindButtons.SetChecked(v.Kind);
    SetControlsEnabled(v.Kind == kCommonEvent, {CommonEventList});
    SetControlsEnabled(v.Kind == kMapEvent, {EventList, LabelPage, PageDial});
    SetControlsEnabled(v.Kind == kByVariables,
                       {LabelEventVariable, EventVariableBox, LabelPageVariable, PageVariableBox});
    switch (v.Kind) {
    case kCommonEvent:
        // A common event outside the list falls back to 1 in FValues itself, not just on screen:
        // with 12 entries a stored 15 becomes 1, and Params then returns 1.
        if (v.CommonEvent < 1 || v.CommonEvent > CommonEventList->count())
            v.CommonEvent = 1;
        SelectEntryOfId(CommonEventList, v.CommonEvent);
        break;
    case kMapEvent: {
        int entry = EntryOfId(FEventIds, v.EventId);
        if (entry < 0) {
            v.EventId = ThisEventCharacterId;
            entry = 0;
        }
        {
            const QSignalBlocker block(EventList);
            EventList->setCurrentIndex(entry);
        }
        // The page is limited to the pages the called event has.
        const int pages = std::max(PageCount(), 1);
        PageDial->SetMaxValue(pages);
        // A stored page 5 becomes 3 when the event has 3 pages. Since pages is at least 1, the
        // bounds of std::clamp stay in order, which it requires.
        v.Page = std::clamp(v.Page, 1, pages);
        PageDial->SetValue(v.Page);
        break;
    }
    case kByVariables:
        EventVariableBox->SetNumber(v.EventVariable);
        PageVariableBox->SetNumber(v.PageVariable);
        break;
    default:
        break;
    }
}

std::vector<int32_t> TFormEvCmd12330::Params() const
{
    switch (FValues.Kind) {
    case kCommonEvent:
        return {kCommonEvent, FValues.CommonEvent, 0};
    case kMapEvent:
        return {kMapEvent, FValues.EventId, FValues.Page};
    case kByVariables:
        return {kByVariables, FValues.EventVariable, FValues.PageVariable};
    default:
        return {FValues.Kind, 0, 0};
    }
}
