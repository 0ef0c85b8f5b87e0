// The entries of the map's events that the command dialogs offer as targets: one entry per
// event of the map with an id from 1 to 5000, in id order, named by the event's name; the
// edited event (EventNumber) is named as the editor holds it, perhaps renamed and not yet
// applied.
#pragma once

#include <cstdint>
#include <vector>

class QComboBox;
class TTavEventItem;
class TTavMap;

// The target ids of the hero, the small ship, the big ship, the airship and this event.
inline constexpr int32_t HeroCharacterId = 10001;
inline constexpr int32_t ThisEventCharacterId = 10005;

// Appends the entries to List and their ids to Ids; nothing without a map.
void AppendMapEventEntries(QComboBox* List, std::vector<int32_t>& Ids, const TTavMap* Map,
                           int32_t EventNumber, const TTavEventItem* Event);
// The entry of Id in Ids; -1 when it has none.
int EntryOfId(const std::vector<int32_t>& Ids, int32_t Id);
