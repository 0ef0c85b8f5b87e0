/*
 * Turns the lines of an event script into the one-line texts of a command list. GetLineText adds
 * the indent and calls OwnText, which sends main commands to CommandText and the lines belonging
 * to them to AuxiliaryText; these read the parameters by position and build the text from small
 * helpers. Names of maps, events and enemies come from the context pointers, and a missing pointer
 * gives "?". Texts stay in code page bytes until the display methods convert them to Unicode. An
 * exception raised while a text is built ends in GetLineText, which returns the broken-data text
 * for that line alone.
 */
#include "EventScriptConverter.h"

#include "CodePage.h"
#include "DataNames.h"
#include "EvCmdCodes.h"
#include "Streams.h"
#include "TD_Event.h"
#include "TD_Map.h"
#include "TD_MapTree.h"
#include "TD_MonGroup.h"
#include "TD_MoveRoute.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace {

// Deeper than any list the editors build; a damaged line beyond it gets the broken-data text
// instead of an unbounded run of blanks.
constexpr int32_t MaxTextIndent = 10000;

// A move route text stops growing once it reaches this length.
constexpr size_t RouteTextLimit = 120;

// Declared apart from its definition to carry the format attribute, which lets the compiler check
// the arguments against the format string.
std::string Fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Formats into a fixed buffer, so it suits numbers with short fixed text. Names and strings of
// unknown length are joined with + by the callers instead.
std::string Fmt(const char* format, ...)
{
    char buffer[128];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // vsnprintf returns the length the full text needs, so a result of 128 or more means the text
    // was cut. Throwing keeps a truncated text out of the list; va_end has already run by then.
    if (n < 0 || static_cast<size_t>(n) >= sizeof buffer)
        throw std::length_error("list text format");
    return std::string(buffer, static_cast<size_t>(n));
}

std::string Number(int32_t value)
{
    return std::to_string(value);
}

// value + 1 with the wrap-around of 32-bit arithmetic.
int32_t Next(int32_t value)
{
    // Adding in unsigned arithmetic avoids signed overflow, which is undefined. It turns
    // zero-based values into the one-based numbers shown, for example 0 into 1.
    return static_cast<int32_t>(static_cast<uint32_t>(value) + 1u);
}

// The text at index value; "" for a value that is not listed (or listed as nullptr).
std::string Pick(int32_t value, std::initializer_list<const char*> texts)
{
    // The sign is tested before the cast, since a negative value cast to size_t would become a
    // huge number. Damaged parameters therefore cost a piece of the text and not an access outside
    // the list.
    if (value < 0 || static_cast<size_t>(value) >= texts.size())
        return std::string();
    const char* text = texts.begin()[value];
    return text ? std::string(text) : std::string();
}

// A database entry by id (kind 0) or from a variable (kind 1); "" for any other kind.
std::string Entry(int32_t kind, int32_t value, std::string (*name)(int32_t))
{
    // The name callback is used only for a direct id. With kind 1 the value is a variable's
    // number, so 7 gives "V[0007]" whatever the callback would say.
    if (kind == 0)
        return name(value);
    if (kind == 1)
        return Fmt("V[%.4d]", value);
    return std::string();
}

// A number given directly (kind 0) or as a variable (kind 1).
std::string Value(int32_t kind, int32_t value)
{
    // Number serves as the name callback, so a direct 50 gives "50" and kind 1 with 50 gives
    // "V[0050]".
    return Entry(kind, value, Number);
}

// A cell given directly (kind 0) or by two variables (kind 1).
std::string Place(int32_t kind, int32_t x, int32_t y)
{
    if (kind == 0)
        return Fmt("(%.3d,%.3d)", x, y);
    if (kind == 1)
        return Fmt("(V[%.4d],V[%.4d])", x, y);
    return std::string();
}

// A screen position given directly (kind 0) or by two variables (kind 1).
std::string ScreenPosition(int32_t kind, int32_t x, int32_t y)
{
    if (kind == 0)
        return Fmt("(%d,%d)", x, y);
    if (kind == 1)
        return Fmt("(V[%.4d],V[%.4d])", x, y);
    return std::string();
}

// A time in tenths of a second.
std::string Tenths(const char* format, int32_t tenths)
{
    // The format must hold exactly two int conversions, for the whole seconds and the remaining
    // tenth: 25 with "%d.%ds." gives "2.5s.".
    return Fmt(format, tenths / 10, tenths % 10);
}

// A time in seconds as minutes and seconds.
std::string MinutesSeconds(int32_t seconds)
{
    // The seconds are padded to two digits, so 125 gives "2m.05s.".
    return Fmt("%dm.%.2ds.", seconds / 60, seconds % 60);
}

std::string Wait(int32_t flag)
{
    // Only the value 1 adds the mark; other values count as not waiting.
    return flag == 1 ? "(W)" : "";
}

std::string Vehicle(int32_t value)
{
    return Pick(value, {"Boat  ", "Ship  ", "Airshp"});
}

std::string Direction(int32_t value)
{
    return Pick(value, {"Up", "Rt", "Dw", "Lf"});
}

std::string Change(int32_t value)
{
    return Pick(value, {" Incr.", " Decr."});
}

std::string HPChange(int32_t value)
{
    return Pick(value, {" Increase ", " Decr."});
}

std::string OnOff(int32_t value)
{
    return Pick(value, {"ON", "OFF"});
}

std::string AboveBelow(int32_t value)
{
    return Pick(value, {"abov", "less"});
}

// The comparison of a variable branch; "equal" is shown only against another variable.
std::string Compare(int32_t comparison, int32_t operandKind)
{
    // Comparison 0 is settled here because its text depends on the operand. The nullptr below only
    // holds place 0, so that comparison 1 still finds "abov".
    if (comparison == 0)
        return operandKind == 1 ? "Equivl" : "";
    return Pick(comparison, {nullptr, "abov", "less", " more than", " less than", "Expt"});
}

std::string Permission(int32_t value)
{
    return Pick(value, {"Disable ", "Enable  "});
}

// Hero or enemy condition: inflicted (0) or removed (1).
std::string ConditionChange(int32_t operation, const std::string& condition)
{
    // The same operation picks the text on both sides of the name: 0 gives "->", the name and
    // "Condition ", while 1 gives two blanks, the name and " Cancel   ". An unlisted operation
    // leaves the bare name.
    return Pick(operation, {"->", "  "}) + condition + Pick(operation, {"Condition ", " Cancel   "});
}

// The sign, magnitude and closing bracket of a panorama scroll speed.
std::string ScrollSpeed(int32_t speed)
{
    // Widened to 64 bits before the sign is changed, because the lowest 32-bit value has no
    // positive counterpart in 32 bits. A speed of -3 gives "(-3)" and 0 gives "(+0)".
    const int64_t magnitude = speed < 0 ? -static_cast<int64_t>(speed) : speed;
    return (speed >= 0 ? "(+" : "(-") + std::to_string(magnitude) + ")";
}

} // namespace

// Covers -1 and 0 to 20; other numbers give an empty text. The parameter hides the helper function
// Number inside this body. The strings are code page bytes, so they need the same conversion as
// the line texts before they are displayed.
std::string GetEraseTransitionName(int32_t Number)
{
    if (Number == -1)
        return "CreatMovePlace";
    return Pick(Number, {"Fade-Out      ",
                         "Whole Random Blocks   ",
                         "Random Blocks Up      ",
                         "Random blocks Down    ",
                         "Blind Close       ",
                         "Hi-Low Stripe     ",
                         "Left-Right Stripe ",
                         "Outside-Inside",
                         "Inside-Outside",
                         "Scroll Up     ",
                         "Scroll Down   ",
                         "Scroll Left   ",
                         "Scroll Right  ",
                         "Hi-LowDiv\x84",
                         "Lft-Rt Div",
                         "HiLow,LfRt Div",
                         "Zoom In   ",
                         "Mosaic  ",
                         "Roster Scroll   ",
                         "Instant ",
                         "Leave     "});
}

// The counterpart for showing the screen ends at 19, so number 20, valid for erasing, gives an
// empty text here.
std::string GetShowTransitionName(int32_t Number)
{
    if (Number == -1)
        return "Set Move Place";
    return Pick(Number, {"Fade-in     ",           "Random Blocks Whole   ",
                         "Random Blocks Up      ", "Random Blocks Down    ",
                         "Blind Open        ",     "Up-Down Stripe    ",
                         "Left-Right Stripe ",     "Outside-Center",
                         "Center-Outside",         "Scroll Down     ",
                         "Scroll Up       ",       "Scroll Right    ",
                         "Empty LeftScroll",       "VerticalComb",
                         "HorisontComb",           "Hi-Low ContrFrom",
                         "Zoom Out    ",           "Mosaic  ",
                         "Roster Scroll   ",       "Instant "});
}

// ---- Context names

std::string TEventScriptConverter::GetMapName(int32_t Id) const
{
    // Ids of 0 and below are answered without a search. A missing tree and an id the tree does not
    // hold give the same "?", so callers need no check of their own.
    if (Id <= 0 || !MapTree)
        return "?";
    const TTavMapTreeItem* item = MapTree->FindById(Id);
    return item ? item->Name : std::string("?");
}

std::string TEventScriptConverter::GetCharacterName(int32_t Id) const
{
    // The ids 10001 to 10005 stand for fixed characters and are handled before the map is
    // searched. They therefore work without a map, and a map event with such an id would not be
    // reached.
    switch (Id) {
    case 10001:
        return "Hero  ";
    case 10002:
        return "Boat  ";
    case 10003:
        return "Ship  ";
    case 10004:
        return "Airshp";
    case 10005:
        return " this Event ";
    default:
        break;
    }
    const TTavEventItem* event = Map ? Map->Events.GetById(Id) : nullptr;
    if (!event)
        return "?";
    // For the event numbered EventNumber the name comes from Event instead of the map's entry, so
    // the two may differ. The map lookup above comes first: an id the map lacks gives "?" even if
    // it equals EventNumber.
    if (Id == EventNumber && Event)
        return Event->Name;
    return event->Name;
}

// Index is the zero-based place in the monster group and is shown one-based, so index 0 gives "1:"
// and the monster's name. A negative index means the whole group.
std::string TEventScriptConverter::GetEnemyName(int32_t Index) const
{
    const std::string number = Number(Next(Index));
    // This test comes before the one for negative values, so without a group even -1 gives "0:?"
    // rather than the whole group. With a group, -1 is below the member count and passes on to the
    // next test.
    if (!MonsterGroup || Index >= MonsterGroup->Members.GetCount())
        return number + ":?";
    if (Index < 0)
        return "Whole Group ";
    const TTavMonGroupMonsterItem* member = MonsterGroup->Members.GetItem(Index);
    return number + ":" + (member ? GetMonsterName(member->MonsterId) : std::string("?"));
}

std::string TEventScriptConverter::MapPlace(int32_t MapId, int32_t X, int32_t Y) const
{
    // Map 12 at 5, 7 gives "0012:", the map's name and " (005,007)". The id stays visible even
    // when the name is "?".
    return Fmt("%.4d:", MapId) + GetMapName(MapId) + Fmt(" (%.3d,%.3d)", X, Y);
}

// Names the target of the hero commands, which pass their first two parameters here. Value is
// ignored for kind 0, is a hero id for kind 1 and a variable's number for kind 2; other kinds give
// an empty text.
std::string TEventScriptConverter::Party(int32_t Kind, int32_t Value) const
{
    switch (Kind) {
    case 0:
        return "All Members ";
    case 1:
        return GetHeroName(Value);
    case 2:
        return Fmt("V[%.4d]", Value);
    default:
        return std::string();
    }
}

// ---- Line texts

std::string TEventScriptConverter::GetLineText(const TTavEventScriptLine& Line) const
{
    // The catch takes every exception, so one damaged line cannot stop the conversion of the whole
    // list. Whatever text was already built is dropped in favour of the broken-data text.
    try {
        if (Line.Indent > MaxTextIndent)
            throw std::length_error("indent");
        // Two blanks for each level, so indent 3 gives six. A negative indent counts as 0; cast to
        // size_t unclamped it would ask for an enormous string.
        std::string text(static_cast<size_t>(std::max<int32_t>(Line.Indent, 0)) * 2, ' ');
        text += OwnText(Line);
        return text;
    } catch (...) {
        return EventScriptDataBrokenText;
    }
}

// Gives the texts of lines First to First + Count - 1, cut to what the list holds. Entry i of the
// result belongs to line First + i, with First taken as 0 if it was negative.
std::vector<std::string> TEventScriptConverter::GetLineTexts(const TTavEventScriptList& List, int First,
                                                             int Count) const
{
    std::vector<std::string> texts;
    First = std::max(First, 0);
    // The sum is formed in 64 bits so that a very large Count, used to mean the rest of the list,
    // cannot overflow. The minimum with the line count fits an int again.
    const int last = std::min<int64_t>(static_cast<int64_t>(First) + std::max(Count, 0), List.GetCount());
    // If First lies past the end, the difference is negative and reserve would get a huge size and
    // throw. The loop below does not run in that case and the result is empty.
    if (last > First)
        texts.reserve(static_cast<size_t>(last - First));
    for (int i = First; i < last; ++i)
        texts.push_back(GetLineText(*List.GetLine(i)));
    return texts;
}

std::vector<std::string> TEventScriptConverter::GetListTexts(const TTavEventScriptList& List) const
{
    return GetLineTexts(List, 0, List.GetCount());
}

QString TEventScriptConverter::GetLineDisplayText(const TTavEventScriptLine& Line) const
{
    return CodePageToUnicode(GetLineText(Line));
}

// Row i is the text of line i, including lines that could not be converted, so row numbers can be
// used as line numbers.
QStringList TEventScriptConverter::GetListDisplayTexts(const TTavEventScriptList& List) const
{
    QStringList rows;
    rows.reserve(List.GetCount());
    for (int i = 0; i < List.GetCount(); ++i)
        rows << GetLineDisplayText(*List.GetLine(i));
    return rows;
}

// Brings Rows up to date with the list. The result tells whether the row count changed: false
// means that the strings were rewritten in place, true that Rows was replaced as a whole.
bool TEventScriptConverter::UpdateListDisplayTexts(const TTavEventScriptList& List, QStringList& Rows) const
{
    if (Rows.size() == List.GetCount()) {
        // Each line is converted again, since an equal count says nothing about which lines
        // changed. After a swap of two lines, for example, the count is the same but two rows
        // differ.
        for (int i = 0; i < List.GetCount(); ++i)
            Rows[i] = GetLineDisplayText(*List.GetLine(i));
        return false;
    }
    Rows = GetListDisplayTexts(List);
    return true;
}

// Chooses the text by the kind of code, without the indent. The two empty codes come first so that
// they show the bare "<>" whatever the later tests say about them.
std::string TEventScriptConverter::OwnText(const TTavEventScriptLine& Line) const
{
    if (Line.Code == EvCmd::EndOfCommands || Line.Code == EvCmd::EmptyCommand)
        return "<>";
    if (IsMainCode(Line.Code))
        return CommandText(Line);
    if (FindEvCmdAux(Line.Code))
        return AuxiliaryText(Line);
    return EventScriptUnknownText;
}

// Texts of the lines that belong to a command above them, such as further message lines, cases and
// end marks. They begin with ":" where commands begin with "<>".
std::string TEventScriptConverter::AuxiliaryText(const TTavEventScriptLine& Line) const
{
    using namespace EvCmd;
    switch (Line.Code) {
    case MessageLine:
    case CommentLine:
        return ":      :" + Line.StringParam;
    case ChoiceCase:
        // Parameter 0 is the number of the case. The value 4 is the cancel case and has a fixed
        // text; the others show the choice's own string.
        if (Line.GetParam(0) == 4)
            return ": CANCEL Case     ";
        return ": [" + Line.StringParam + "] Case ";
    case ChoiceEnd:
    case BattleEnd:
    case ShopEnd:
    case InnEnd:
    case BranchEnd:
    case BattleBranchEnd:
        return ":END Case ";
    case BattleVictoryCase:
        return ": VICTORY   ";
    case BattleEscapeCase:
        return ": ESCAPE    ";
    case BattleDefeatCase:
        return ": DEFEAT    ";
    case ShopDealCase:
        return ": DEAL Case   ";
    case ShopCancelCase:
    case InnCancelCase:
        return ": CANCEL Case   ";
    case InnRestCase:
        return ": REST Case   ";
    case BranchElse:
    case BattleBranchElse:
        return ": ELSE Case     ";
    case LoopEnd:
        return ":END Cycle    ";
    default:
        return EventScriptUnknownText;
    }
}

// The right-hand side of a variable change. Parameter 4 selects the source, and the meaning of
// parameters 5 and 6 depends on it: source 3 with 1 and 6 gives "Randm[1*6]", while source 5 reads
// them as a hero id and the value taken from that hero.
std::string TEventScriptConverter::VariableOperand(const TTavEventScriptLine& Line) const
{
    const int32_t p5 = Line.GetParam(5);
    const int32_t p6 = Line.GetParam(6);
    switch (Line.GetParam(4)) {
    case 0:
        return Fmt("%d", p5);
    case 1:
        return Fmt("Var.[%.4d]val.", p5);
    case 2:
        return Fmt("Var.[V[%.4d]]val.", p5);
    case 3:
        return Fmt("Randm[%d*%d]", p5, p6);
    case 4:
        return GetItemName(p5) + Pick(p6, {"Hold Num", "EquipmNm"});
    case 5:
        return GetHeroName(p5) + "  " +
               Pick(p6, {"Level ", "EXP   ", "HP", "MP", "Max HP", "Max MP", "Attack", "Defenc", "Mind  ",
                         "Agilit", "Weapon.", "Shld.", "Armr.", "Helm.", "Other No."});
    case 6:
        return GetCharacterName(p5) + "  " +
               Pick(p6, {"Map ID  ", "X pos", "Y pos", "Dire", "PicsX", "PicsY"});
    case 7:
        return Pick(p5, {"Money#", "Timer Time Remain ", "Size of Party ", "Savings # ", "Battles#",
                         "Victory#", "Defeats#", "Fights# ", "MIDI Play Pos.(Tick)"});
    case 8:
        return GetEnemyName(p5) + "  " +
               Pick(p6, {"HP", "MP", "Max HP", "Max MP", "Attack", "Defenc", "Mind  ", "Agilit"});
    default:
        return std::string();
    }
}

// Shared by the normal branch and by kinds 0 and 1 of the battle branch. Parameter 0 selects the
// condition, and the rest are read according to it.
std::string TEventScriptConverter::BranchCondition(const TTavEventScriptLine& Line) const
{
    const int32_t p1 = Line.GetParam(1);
    const int32_t p2 = Line.GetParam(2);
    const int32_t p3 = Line.GetParam(3);
    switch (Line.GetParam(0)) {
    case 0:
        return "Switch [" + GetSwitchCaption(p1) + "] - " + OnOff(p2);
    case 1:
        // Parameter 2 tells whether parameter 3 is a number or a variable, and parameter 4 is the
        // comparison. The values 1, 5, 0, 10, 1 give "Varbl[", the caption of variable 5,
        // "]-10abov".
        return "Varbl[" + GetVariableCaption(p1) + "]-" + Value(p2, p3) + Compare(Line.GetParam(4), p2);
    case 2:
        return " Timer    " + MinutesSeconds(p1) + AboveBelow(p2);
    case 3:
        return " Money  " + Number(p1) + AboveBelow(p2);
    case 4:
        return GetItemName(p1) + Pick(p2, {" Item Got   ", " Item Not Got "});
    case 5: {
        std::string text = GetHeroName(p1);
        // Parameter 2 selects what is asked about the hero. Parameter 3 is then a number, or a
        // skill, item or condition id; the name test uses the line's string instead.
        switch (p2) {
        case 0:
            return text + " is in the Party  ";
        case 1:
            return text + " Name = " + Line.StringParam;
        case 2:
            return text + "'s Level  " + Number(p3) + "abov";
        case 3:
            return text + "'s HP " + Number(p3) + "abov";
        case 4:
            return text + "- " + GetSkillName(p3) + " Learnt     ";
        case 5:
            return text + "- " + GetItemName(p3) + " Equipped     ";
        case 6:
            return text + "- " + GetConditionName(p3) + " is in Condition";
        default:
            return text;
        }
    }
    case 6:
        return GetCharacterName(p1) + "- " + Direction(p2) + " Face Direct";
    case 7:
        return Vehicle(p1) + " Riding     ";
    case 8:
        return "Start by Decision Key           ";
    case 9:
        return "Play BGM One Loop    ";
    default:
        return std::string();
    }
}

// The route of a move route command: its packed move commands are the low bytes of P4 on.
void TEventScriptConverter::AppendRoute(const TTavEventScriptLine& Line, std::string& Text) const
{
    std::string bytes;
    // Parameters 0 to 3 belong to the command itself. From 4 on each parameter carries one byte of
    // the route, and joining them gives the stream the move commands are read from.
    for (int32_t i = 4; i < Line.ParamCount(); ++i)
        bytes.push_back(static_cast<char>(Line.GetParam(i) & 0xFF));
    TMemoryStream stream(std::move(bytes));
    TTavMoveRouteItem command;
    while (stream.Position() < stream.Size()) {
        command.LoadFromStream(stream);
        // A new string for each command, so no earlier name can carry over.
        std::string name;
        GetMoveCommandName(command.Code, name);
        Text += ", " + name;
        // Tested after appending, so a route with commands shows at least one, and the text may
        // pass the limit by the last name. The length includes the title and the character's name.
        // As each round adds at least ", ", the test also bounds the loop.
        if (Text.size() >= RouteTextLimit)
            break;
    }
}

// Texts of the main commands, one case for each code. Inside the cases P(n) is parameter n and S
// the line's string. Values a helper does not list drop out of the text instead of raising an
// error, and a code without a case gets the unknown-command text.
std::string TEventScriptConverter::CommandText(const TTavEventScriptLine& Line) const
{
    const auto P = [&Line](int32_t index) { return Line.GetParam(index); };
    const std::string& S = Line.StringParam;

    switch (Line.Code) {
    // Messages
    case 10110:
        return "<>Messg:" + S;
    case 10120:
        return "<>Set Message Options:" + Pick(P(0), {"Norml,", "Trnsp,"}) +
               Pick(P(1), {"Top,", "Mid,", "Bot,"}) + Pick(P(2), {"Fix,  ", "Auto, "}) +
               Pick(P(3), {"Disable Event Mv", "Enable Event Mov"});
    case 10130: {
        std::string text = "<>Select Face Graphic:  ";
        // An empty string means that the face is erased, so the index, side and mirroring are left
        // out.
        if (S.empty())
            return text + "Eras";
        return text + S + ", " + Number(Next(P(0))) + ", " + Pick(P(1), {"Lft,", "Rgt,"}) +
               Pick(P(2), {"Normal  ", "Mirrored"});
    }
    case 10140:
        return "<>Show Choice:  " + S;
    case 10150:
        return "<>Input Number :  " + Fmt("%d Dg.", P(0)) + "[" + GetVariableCaption(P(1)) + "]";

    // Switches, variables, timer
    case 10210:
    case 10220: {
        std::string text = Line.Code == 10210 ? "<>Change Switch : " : "<>Variable Ch:";
        // Both commands name their target in the same way: one entry with its caption, a range, or
        // the entry whose number is in a variable. A range from 3 to 8 gives "[0003*0008] ".
        switch (P(0)) {
        case 0:
            text += "[" + (Line.Code == 10210 ? GetSwitchCaption(P(1)) : GetVariableCaption(P(1))) + "]";
            break;
        case 1:
            text += Fmt("[%.4d*%.4d] ", P(1), P(2));
            break;
        case 2:
            text += Fmt("[V[%.4d]]", P(1));
            break;
        default:
            break;
        }
        // Parameter 3 is the operation for both codes, but only the variable command has an
        // operand after it, read from parameter 4 on.
        if (Line.Code == 10210)
            return text + Pick(P(3), {"-ON Set   ", "-OFF Set   ", "-ON/OFF Triger"});
        return text + Pick(P(3), {" Set", " +  ", " -  ", " *  ", " /  ", "Mod "}) + ", " +
               VariableOperand(Line);
    }
    case 10230: {
        std::string text = "<>Timer Operation:";
        switch (P(0)) {
        case 0:
            text += "Create    ";
            if (P(1) == 0)
                text += MinutesSeconds(P(2));
            else if (P(1) == 1)
                text += Fmt("V[%.4d]", P(2));
            return text;
        case 1:
            return text + "StartTmr";
        case 2:
            return text + "StopTimr";
        default:
            return text;
        }
    }

    // Money, items, party
    case 10310:
        // One side has to be a std::string, since + cannot join two literals. The values 1, 0, 500
        // give the amount "500" followed by " Decr.".
        return "<>Change Money: " + std::string(" Money  ") + Value(P(1), P(2)) + Change(P(0));
    case 10320:
        return "<>Add/Remove Item:" + Entry(P(1), P(2), GetItemName) + "->" + Value(P(3), P(4)) +
               Change(P(0));
    case 10330:
        return "<>Change Hero's Party:" + Entry(P(1), P(2), GetHeroName) + "->" +
               Pick(P(0), {"Add   ", "Remv"});

    // Hero state
    case 10410:
        // In the experience, level, HP and MP commands, parameters 0 and 1 are the target, 2 is
        // the direction and 3 and 4 are the amount. The ability command below has the ability at
        // 3, which moves its amount to 4 and 5.
        return "<>Change EXP :  " + Party(P(0), P(1)) + " EXP      " + Value(P(3), P(4)) + Change(P(2));
    case 10420:
        return "<>Change Level: " + Party(P(0), P(1)) + " Level    " + Value(P(3), P(4)) + Change(P(2));
    case 10430:
        return "<>Chang.Ability:" + Party(P(0), P(1)) + "  " +
               Pick(P(3), {"Max HP", "Max MP", "Attack", "Defenc", "Mind  ", "Agilit"}) + "->" +
               Value(P(4), P(5)) + Change(P(2));
    case 10440:
        return "<>Change Skill :  " + Party(P(0), P(1)) + "- " + Entry(P(3), P(4), GetSkillName) + "->" +
               Pick(P(2), {"Memory", "Forget"});
    case 10450: {
        std::string text = "<>Equipment:  " + Party(P(0), P(1)) + "- ";
        // Parameter 3 changes its meaning with the operation. When equipping it tells how
        // parameter 4 gives the item; when removing it is the slot, with 5 for all slots.
        if (P(2) == 0)
            return text + Entry(P(3), P(4), GetItemName) + " Equip    ";
        if (P(2) == 1)
            return text + Pick(P(3), {"Arms", "Sh", "Ar", "Hl", "Other ", "All   "}) + " Empty      ";
        return text;
    }
    case 10460:
        return "<>Change HP:" + Party(P(0), P(1)) + " HP   " + Value(P(3), P(4)) + HPChange(P(2));
    case 10470:
        return "<>Change MP:" + Party(P(0), P(1)) + " MP   " + Value(P(3), P(4)) + HPChange(P(2));
    case 10480:
        return "<>Condition:  " + Party(P(0), P(1)) + ConditionChange(P(2), GetConditionName(P(3)));
    case 10490:
        return "<>Recover:" + Party(P(0), P(1)) + " - Recovery ";
    case 10500:
        return "<>Take Damage :   " + Party(P(0), P(1)) + Fmt("Attack %d Damage    ", P(2));

    // Hero appearance, system settings
    case 10610:
        return "<>Change Hero Name: " + GetHeroName(P(0)) + " Name - " + S + " Set  ";
    case 10620:
        return "<>Change Hero Degree: " + GetHeroName(P(0)) + " Degree - " + S + " Set  ";
    case 10630:
        return "<>Change Hero's Walk Graphic :  " + GetHeroName(P(0)) + "->" + S + "-" + Number(Next(P(1))) +
               " Set  ";
    case 10640:
        return "<>Change Hero's Face Graphic: " + GetHeroName(P(0)) + "->" + S + "-" + Number(Next(P(1))) +
               " Set  ";
    case 10650: {
        std::string text = "<>Change Vehicle Graphic :  ";
        // The range test keeps the arrow from appearing after an empty vehicle name.
        if (P(0) >= 0 && P(0) <= 2)
            text += Vehicle(P(0)) + "->";
        return text + S + "-" + Number(Next(P(1))) + " Set  ";
    }
    case 10660:
        return "<>Change System BGM: " +
               Pick(P(0), {"Batl", "BattlEnd", "Inn ", "Boat  ", "Ship  ", "Airshp", "Game Over     "}) +
               "->" + S + " Set  ";
    case 10670:
        return "<>Change System SE:     " +
               Pick(P(0), {"Cursor Movem", "Dcid", "Cancel    ", "Buzzer", "BattlStr", "Flee", "Enemy Attack",
                           "EnemyDamag", "Ally Damage ", "Evad", "EnmRIP", "Item Use    "}) +
               "->" + S + " Set  ";
    case 10680:
        return "<>Change System Graphic :     " + S;
    case 10690:
        return "<>Chang.Screen Transition:" +
               Pick(P(0), {"Teleport/Eras", "Teleport/Show", "BattleSt/Eras", "BattlStr/Show",
                           "BattlEnd/Eras", "BattlEnd/Show"}) +
               ", " + (P(0) % 2 == 0 ? GetEraseTransitionName(P(1)) : GetShowTransitionName(P(1)));

    // Battle, shop, inn, name entry
    case 10710: {
        std::string text = "<>Strt Combat:" + Entry(P(0), P(1), GetMonGroupName);
        if (P(2) == 1)
            text += ", " + S;
        if (P(5) == 1)
            text += ", FirstStr";
        return text;
    }
    case 10720: {
        // Type 0 gets no tag, and the nullptr keeps the other two at their numbers. Type 2 only
        // sells, so no goods are listed for it.
        std::string text = "<>Call Shop:  " + Pick(P(0), {nullptr, "(Purchase) ", "(Sell)     "});
        if (P(0) <= 1)
            for (int32_t i = 4; i < Line.ParamCount(); ++i)
                text += (i > 4 ? ", " : "") + GetItemName(P(i));
        return text;
    }
    case 10730:
        return "<>Call Inn:   " + std::string(" Cost   ") + Number(P(1));
    case 10740:
        return "<>Enter Hero Name:" + GetHeroName(P(0));

    // Places and vehicles
    case 10810:
        return "<>Teleport: " + MapPlace(P(0), P(1), P(2));
    case 10820:
        return "<>Memory Place :    " + Fmt("[%.4d], [%.4d], [%.4d]", P(0), P(1), P(2));
    case 10830:
        return "<>Goto Memorized Plac:" + Fmt("V[%.4d] (V[%.4d],V[%.4d])", P(0), P(1), P(2));
    case 10840:
        return "<>Ride Vehicl:";
    case 10850: {
        std::string text = "<>Setup Vehicle Place:" + Vehicle(P(0)) + ", ";
        // Parameter 1 tells whether parameters 2 to 4 are the map and cell themselves or the
        // variables holding them. The map's name can be shown only in the first case.
        if (P(1) == 0)
            return text + MapPlace(P(2), P(3), P(4));
        if (P(1) == 1)
            return text + Fmt("V[%.4d] (V[%.4d],V[%.4d])", P(2), P(3), P(4));
        return text;
    }
    case 10860:
        return "<>Setup Event's Place:  " + GetCharacterName(P(0)) + ", " + Place(P(1), P(2), P(3));
    case 10870:
        return "<>Swap 2 Events... :    " + GetCharacterName(P(0)) + ", " + GetCharacterName(P(1));
    case 10910:
        return "<>Set Terrain's ID :    " + Place(P(0), P(1), P(2)) + ", [" + GetVariableCaption(P(3)) + "]";
    case 10920:
        return "<>Set Event's ID :          " + Place(P(0), P(1), P(2)) + ", [" + GetVariableCaption(P(3)) +
               "]";

    // Screen
    case 11010:
        return "<>Erase Scren:" + GetEraseTransitionName(P(0));
    case 11020:
        return "<>Show Screen:" + GetShowTransitionName(P(0));
    case 11030:
        return "<>Set Screen Tone:" +
               Fmt("(R%.3d,G%.3d,B%.3d,S%.3d),%d.%dsec", P(0), P(1), P(2), P(3), P(4) / 10, P(4) % 10) +
               Wait(P(5));
    case 11040:
        return "<>Flash Screen :    " +
               Fmt("(R%.2d,G%.2d,B%.2d,V%.2d),%d.%dsec", P(0), P(1), P(2), P(3), P(4) / 10, P(4) % 10) +
               Wait(P(5));
    case 11050:
        return "<>Shake Screen :  " + Fmt("Pow.%d,Speed %d,%d.%ds.", P(0), P(1), P(2) / 10, P(2) % 10) +
               Wait(P(3));
    case 11060: {
        std::string text =
            "<>Pan Screen :      " + Pick(P(0), {"Fix     ", "Cancel Fix    ", nullptr, "Return Position "});
        // Modes 0 and 1 fix and release the screen and take no more values. Modes 2 and up have a
        // speed and a wait flag, and only 2 has a direction and distance: 2, 1, 5, 3, 1 gives "Rt:
        // 5 Chips, Spd:3(W)".
        if (P(0) >= 2) {
            if (P(0) == 2)
                text += Direction(P(1) & 0xFF) + ": " + Number(P(2)) + " Chips, ";
            text += "Spd:" + Number(P(3)) + Wait(P(4));
        }
        return text;
    }
    case 11070: {
        std::string text = "<>Call Weather Effect : " + Pick(P(0), {"None", "Ra", "Sn"});
        // The strength is shown only when there is weather, so type 0 ends after "None".
        if (P(0) >= 1)
            text += ", " + Pick(P(1), {"Lo", "Me", "Hi"});
        return text;
    }

    // Pictures, battle animation
    case 11110:
        return "<>Show Picture :    " + Number(P(0)) + ", " + S + ", " + ScreenPosition(P(1), P(2), P(3));
    case 11120:
        // The duration and the wait flag come at parameters 14 and 15, far behind the position at
        // 1 to 3; the values between are not shown.
        return "<>Move Picture :    " + Number(P(0)) + ", " + ScreenPosition(P(1), P(2), P(3)) +
               Tenths(",%d.%dsec", P(14)) + Wait(P(15));
    case 11130:
        return "<>Erase Picture :   " + Number(P(0));
    case 11210:
        return "<>Show Battle Anim.:" + GetAnimationName(P(0)) + ", " + GetCharacterName(P(1)) + Wait(P(2));

    // Character actions
    case 11310:
        return "<>Set Hero's Opacity:   " + Pick(P(0), {"Translucent   ", "Non-Transparent   "});
    case 11320:
        return "<>Flash Character... :      " + GetCharacterName(P(0)) + ", " + Tenths("%d.%ds.", P(5)) +
               Wait(P(6));
    case 11330: {
        std::string text = "<>Move  Event... :        " + GetCharacterName(P(0));
        AppendRoute(Line, text);
        return text;
    }
    case 11340:
        return "<>Move All        ";
    case 11350:
        return "<>Stop All        ";

    // Wait, music, sound, movie, key input
    case 11410:
        return "<>Wait:     " + Tenths("%d.%ds.", P(0));
    case 11510:
        return "<>Play BGM:  " + S;
    case 11520:
        // The division drops the remainder, so 2500 is shown as "2s.".
        return "<>Fade-Out BGM:        " + Fmt("%ds.", P(0) / 1000);
    case 11530:
        return "<>Memorize BGM   ";
    case 11540:
        return "<>Play Memrized BGM";
    case 11550:
        return "<>Play SE:      " + S;
    case 11560:
        return "<>Play Movie:     " + S + ", " + ScreenPosition(P(0), P(1), P(2)) + ", " +
               Fmt("(%d,%d)", P(3), P(4));
    case 11610:
        return "<>Enter Password: [" + GetVariableCaption(P(0)) + "]";

    // Map settings
    case 11710:
        return "<>Change ChipSet:     " + GetChipSetName(P(0));
    case 11720: {
        std::string text = "<>Change BG:  " + S;
        // Each direction has its own loop flag, scroll flag and speed. The speed appears only if
        // both flags are 1: with 1, 0, 1, -3 the text ends in ", Hor.Loop(-3)".
        if (P(0) == 1) {
            text += ", Hor.Loop";
            if (P(2) == 1)
                text += ScrollSpeed(P(3));
        }
        if (P(1) == 1) {
            text += ", VertLoop";
            if (P(4) == 1)
                text += ScrollSpeed(P(5));
        }
        return text;
    }
    case 11740:
        return "<>Encounter Rate:   " + Number(P(0)) + "St";
    case 11750:
        // Both chip numbers are stored zero-based and shown one-based, so 4 and 9 appear as 005
        // and 010.
        return "<>Change 1 Chip:" + Pick(P(0), {"LowerChip ", "UpperChip "}) +
               Fmt(" %.3d N. %.3d Substitu", Next(P(1)), Next(P(2)));

    // Teleport and escape, save and menu
    case 11810: {
        std::string text = "<>Set Teleport Place:   ";
        // Adding needs the map and the cell, deleting only the map, so the coordinates are left
        // out there.
        if (P(0) == 0)
            return text + "Add   " + MapPlace(P(1), P(2), P(3));
        if (P(0) == 1)
            return text + "Delete" + Fmt("%.4d:", P(1)) + GetMapName(P(1));
        return text;
    }
    case 11820:
        return "<>Disable Teleport:     " + Permission(P(0));
    case 11830:
        return "<>Set Escape Place:     " + MapPlace(P(0), P(1), P(2));
    case 11840:
        return "<>Disable Escape:       " + Permission(P(0));
    case 11910:
        return "<>Call Save Menu      ";
    case 11930:
        return "<>Disable Save:     " + Permission(P(0));
    case 11950:
        return "<>Call System Menu      ";
    case 11960:
        return "<>Disable System Menu:    " + Permission(P(0));

    // Flow control
    case 12010:
        return "<>FORK Optn:" + BranchCondition(Line);
    case 12110:
        return "<>LABEL:        " + Number(P(0)) + "No";
    case 12120:
        return "<>GO TO Label:      " + Number(P(0)) + "No";
    case 12210:
        return "<>CYCLE       ";
    case 12220:
        return "<>BREAK Cycle       ";
    case 12310:
        return "<>Stop Parall.Events";
    case 12320:
        return "<>Clear Timer       ";
    case 12330: {
        std::string text = "<>Call Event:         ";
        // Kind 0 calls a common event. Kind 1 names an event as GetCharacterName does, so 10005
        // shows as this event, with a number in brackets after it. Kind 2 takes both values from
        // variables: 3 and 4 give "V[3][V[4]]".
        switch (P(0)) {
        case 0:
            return text + GetCommonEventName(P(1));
        case 1:
            return text + GetCharacterName(P(1)) + "[" + Number(P(2)) + "]";
        case 2:
            return text + "V[" + Number(P(1)) + "][V[" + Number(P(2)) + "]]";
        default:
            return text;
        }
    }
    case 12410:
        return "<>Note: " + S;
    case 12420:
        return "<>Game Over     ";
    case 12510:
        return "<>Goto Title Screen ";

    // Battle events
    case 13110:
        // The enemy commands have a single target parameter, so the direction is at 1 and the
        // amount at 2 and 3, one place earlier than in the hero commands.
        return "<>Change Enemy's HP:  " + GetEnemyName(P(0)) + " HP   " + Value(P(2), P(3)) + HPChange(P(1));
    case 13120:
        return "<>Change Enemy's MP:  " + GetEnemyName(P(0)) + " MP   " + Value(P(2), P(3)) + HPChange(P(1));
    case 13130:
        return "<>Set Enemy's Condition:" + GetEnemyName(P(0)) +
               ConditionChange(P(1), GetConditionName(P(2)));
    case 13150:
        return "<>Enemy Appears:  " + GetEnemyName(P(0));
    case 13210:
        return "<>Change Battl.BG:" + S;
    case 13260:
        // Has the same title as the animation command outside battle, but parameter 1 is a place
        // in the monster group here, not a character id.
        return "<>Show Battle Anim.:" + GetAnimationName(P(0)) + ", " + GetEnemyName(P(1)) + Wait(P(2));
    case 13310: {
        std::string text = "<>FORK Optn:";
        // Only kinds 0 and 1 mean the same as in the normal branch. Kinds 2 and 3 ask about a hero
        // or an enemy here, while BranchCondition would read them as timer and money, so they must
        // not be passed on.
        switch (P(0)) {
        case 0:
        case 1:
            return text + BranchCondition(Line);
        case 2:
            return text + GetHeroName(P(1)) + "-ActionPsb";
        case 3:
            return text + GetEnemyName(P(1)) + "-ActionPsb";
        default:
            return text;
        }
    }
    case 13410:
        return "<>Stop Battl";
    // Reached by codes that IsMainCode accepts but that have no case above.
    default:
        return EventScriptUnknownText;
    }
}
