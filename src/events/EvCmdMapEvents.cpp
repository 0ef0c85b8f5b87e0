/*
 * Fills a combo box and a vector of ids in step from a map's events, and finds an id's position in
 * that vector again.
 */
#include "EvCmdMapEvents.h"

#include "CodePage.h"
#include "TD_Map.h"

#include <QComboBox>

#include <algorithm>

// The positions in Ids match the box's entries only if both had the same length before the call.
void AppendMapEventEntries(QComboBox* List, std::vector<int32_t>& Ids, const TTavMap* Map,
                           int32_t EventNumber, const TTavEventItem* Event)
{
    if (!Map)
        return;
    std::vector<const TTavEventItem*> events;
    for (int i = 0; i < Map->Events.GetCount(); ++i) {
        const TTavEventItem* event = Map->Events.GetItem(i);
        if (event->Id >= 1 && event->Id <= 5000)
            events.push_back(event);
    }
    // Only the collected pointers are sorted; the map keeps its own order.
    std::stable_sort(events.begin(), events.end(), [](auto* A, auto* B) { return A->Id < B->Id; });
    for (const TTavEventItem* event : events) {
        const std::string& name = event->Id == EventNumber && Event ? Event->Name : event->Name;
        List->addItem(CodePageToUnicode(name));
        Ids.push_back(event->Id);
    }
}

int EntryOfId(const std::vector<int32_t>& Ids, int32_t Id)
{
    const auto it = std::find(Ids.begin(), Ids.end(), Id);
    return it == Ids.end() ? -1 : int(it - Ids.begin());
}
