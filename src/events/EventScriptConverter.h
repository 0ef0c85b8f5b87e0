// The list text of event command lines: what the command lists of the event editor, the common
// events page and the battle event pages show, one text per line.
//
// A text is two blanks per indent level of the line, then the line's own text: "<>" and the
// command's label for a main command (and "<>" alone for the end line 0 and the empty line
// 10), ":" and the label for an auxiliary line. The script list box reads the depth and the
// command starts back from these texts, so the line start is a contract. Labels are fixed
// texts, blanks included; parameters follow in a compact form, with names taken from the
// database, the map tree, the map and the monster group that the owner gives as context.
//
// Texts are the model's raw bytes (the editor's code page).
#pragma once

#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

class TTavEventScriptLine;
class TTavEventScriptList;
class TTavEventItem;
class TTavMapTree;
class TTavMap;
class TTavMonGroupItem;

// The whole text of a line whose text could not be built (no indentation).
inline constexpr const char* EventScriptDataBrokenText = "<>Data Broken. Sorry! ";
// The own text of a code the converter does not know.
inline constexpr const char* EventScriptUnknownText = "<>Do Nothing    ";

// Names of the screen transitions by number ("" for a number without a name).
std::string GetEraseTransitionName(int32_t Number);
std::string GetShowTransitionName(int32_t Number);

class TEventScriptConverter {
public:
    // The context: the owner sets what it has before converting. The event editor gives all
    // four event values, the common events page the map tree and the map, the monster group
    // page the group it shows. Nothing is owned and nothing is kept between calls.
    int32_t EventNumber = 0;                        // a target equal to it shows Event's name
    const TTavEventItem* Event = nullptr;           // the edited event (its name may be unapplied)
    const TTavMapTree* MapTree = nullptr;           // map names
    const TTavMap* Map = nullptr;                   // names of the map's events
    const TTavMonGroupItem* MonsterGroup = nullptr; // member names for enemy targets

    // The list text of one line. Never fails: when the text cannot be built (a damaged move
    // route, an absurd indent, any error), the text is EventScriptDataBrokenText.
    std::string GetLineText(const TTavEventScriptLine& Line) const;

    // The text of one line converted for display in the script list box.
    QString GetLineDisplayText(const TTavEventScriptLine& Line) const;

    // The texts of count lines from first (clamped to the list), in order.
    std::vector<std::string> GetLineTexts(const TTavEventScriptList& List, int First, int Count) const;
    // The texts of every line of the list.
    std::vector<std::string> GetListTexts(const TTavEventScriptList& List) const;
    // The same, converted for display.
    QStringList GetListDisplayTexts(const TTavEventScriptList& List) const;
    // Brings the rows of a script list box up to date with the list: when they are one per
    // line, each is replaced in place (the box keeps its scroll position and selection) and
    // false is returned; otherwise they are built anew and true is returned (the box then
    // drops its cursor).
    bool UpdateListDisplayTexts(const TTavEventScriptList& List, QStringList& Rows) const;

    // Name lookups of the context; each gives a plain text and never fails.
    // The map tree item's name; "?" for an id of 0 or less, no map tree or no such map.
    std::string GetMapName(int32_t Id) const;
    // The hero, the vehicles, this event, or an event of the map (the edited event's own name
    // for EventNumber); "?" otherwise.
    std::string GetCharacterName(int32_t Id) const;
    // A member of the monster group by 0-based index: "2:Slime"; "Whole Group " for a negative
    // index; the number and ":?" without a group, past its members or for a missing monster.
    std::string GetEnemyName(int32_t Index) const;

private:
    std::string OwnText(const TTavEventScriptLine& Line) const;
    std::string CommandText(const TTavEventScriptLine& Line) const;
    std::string AuxiliaryText(const TTavEventScriptLine& Line) const;
    std::string VariableOperand(const TTavEventScriptLine& Line) const;
    std::string BranchCondition(const TTavEventScriptLine& Line) const;
    std::string MapPlace(int32_t MapId, int32_t X, int32_t Y) const;
    std::string Party(int32_t Kind, int32_t Value) const;
    void AppendRoute(const TTavEventScriptLine& Line, std::string& Text) const;
};
