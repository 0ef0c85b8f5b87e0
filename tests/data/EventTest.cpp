/*
 * Checks how event scripts, pages, conditions and event catalogs behave in memory and as packed
 * bytes. Small helpers turn a list or record into hex text and back, so a test can compare exact
 * bytes as well as field values. Expectations build up from single script lines to line lists,
 * then to pages that carry a list as a sized block, and finally to events holding pages. Damaged
 * input is expected to raise EReadError, and misuse of line insertion to raise EAssertionFailed. A
 * change to field order, defaults or number packing shows up here as a hex mismatch.
 */
#include "AppAssert.h"
#include "Clipboard.h"
#include "TD_Event.h"
#include "TestBytes.h"

#include <gtest/gtest.h>

namespace {

// Gives the bare block: the list adds no count or end marker of its own, so a single "Hi" line
// packs to just its seven bytes.
std::string Packed(const TTavEventScriptList& list)
{
    TMemoryStream s;
    list.SaveToStream(s);
    return Hex(s.Bytes());
}

std::string Saved(TCatalogBaseItem& record)
{
    TMemoryStream s;
    record.SaveToStream(s);
    return Hex(s.Bytes());
}

std::vector<int32_t> Indents(const TTavEventScriptList& list)
{
    std::vector<int32_t> out;
    for (int i = 0; i < list.GetCount(); ++i)
        out.push_back(list.GetLine(i)->Indent);
    return out;
}

// Replaces the list's lines with those read from the hex. An EReadError passes through to the
// caller, who can then inspect the lines read before it.
void Parse(TTavEventScriptList& list, const std::string& hex)
{
    TMemoryStream s(Bytes(hex));
    list.LoadFromStream(s);
}

TEST(EventScript, LineParameters)
{
    TTavEventScriptLine line(10110, 0, "", {1, 2, 3});
    EXPECT_EQ(line.GetParam(2), 3);
    // Reading past the last parameter yields 0 instead of failing.
    EXPECT_EQ(line.GetParam(5), 0);
    // Writing past the end is ignored and does not grow the list; only SetParamCount changes its
    // length.
    line.SetParam(5, 9);
    EXPECT_EQ(line.Params, (std::vector<int32_t>{1, 2, 3}));
    line.SetParam(1, -4);
    line.SetParamCount(5);
    EXPECT_EQ(line.GetParam(1), -4);
    EXPECT_EQ(line.ParamCount(), 5);
    line.SetParamCount(1);
    EXPECT_EQ(line.Params, (std::vector<int32_t>{1}));

    TTavEventScriptLine copy;
    // The four parameters set here must be gone after Assign, which replaces the list instead of
    // merging into it.
    copy.SetParamCount(4);
    copy.Assign(TTavEventScriptLine(20110, 2, "s", {7}));
    EXPECT_EQ(copy.Code, 20110);
    EXPECT_EQ(copy.Indent, 2);
    EXPECT_EQ(copy.StringParam, "s");
    EXPECT_EQ(copy.Params, (std::vector<int32_t>{7}));
}

TEST(EventScript, PackedLines)
{
    TTavEventScriptList list;
    list.Add(10110, 1, "Hi");
    // A line is code, indent, string length, string bytes, parameter count, parameters. Numbers
    // are packed seven bits to a byte, high group first, with the top bit set on every byte but
    // the last: 10110 = 78 * 128 + 126, giving CE 7E.
    EXPECT_EQ(Packed(list), "CE 7E 01 02 48 69 00");

    // Negative numbers pack as their unsigned 32-bit pattern, so -1 takes five bytes, 8F FF FF FF
    // 7F, while 300 = 2 * 128 + 44 takes two, 82 2C.
    list.Add(-1, 0, "", {300, -2});
    list.Add(0, 0);
    const std::string block = Packed(list);
    EXPECT_EQ(block,
              Hex(Bytes("CE 7E 01 02 48 69 00  8F FF FF FF 7F 00 00 02 82 2C 8F FF FF FF 7E  00 00 00 00")));

    TTavEventScriptList back;
    // This line must disappear, since loading starts from an empty list.
    back.Add(1, 1);
    Parse(back, block);
    ASSERT_EQ(back.GetCount(), 3);
    EXPECT_EQ(back.GetLine(0)->StringParam, "Hi");
    EXPECT_EQ(back.GetLine(1)->Code, -1);
    EXPECT_EQ(back.GetLine(1)->Params, (std::vector<int32_t>{300, -2}));
    EXPECT_EQ(back.GetLine(2)->Code, 0);

    Parse(back, "");
    EXPECT_EQ(back.GetCount(), 0) << "an empty block has no end line";
}

TEST(EventScript, DamagedBlocks)
{
    TTavEventScriptList list;
    // Two good lines, then one cut inside its parameters: the first two stay.
    EXPECT_THROW(Parse(list, "0A 00 00 00  00 00 00 00  0B 00 00 03 01"), EReadError);
    // The third line declares three parameters but holds one, so it is not kept, while the lines
    // before it survive the exception.
    EXPECT_EQ(list.GetCount(), 2);

    const char* cases[] = {
        "0A 00 00 8F FF FF FF 7F",       // negative parameter count
        "0A 00 00 87 FF FF FF 7F 01 02", // parameter count far beyond the block
        "0A 00 8F FF FF FF 7F 00",       // negative string length
    };
    // The first and third cases decode to -1 and the second to 2147483647 with two bytes left.
    // Each must end in the read error, whatever the size it asks for.
    for (const char* hex : cases)
        EXPECT_THROW(Parse(list, hex), EReadError) << hex;
}

// Inserted lines are shifted so that the first source line lands on the indent of the target line
// at the insert position, plus the extra. Here source indents 2 and 3 meet a base of 1 and become
// 1 and 2.
TEST(EventScript, InsertLinesKeepsRelativeNesting)
{
    TTavEventScriptList source;
    source.Add(10, 2);
    source.Add(11, 3);

    TTavEventScriptList target;
    target.Add(1, 0);
    target.Add(2, 1);
    target.Add(0, 0);
    target.InsertLines(1, source, 0);
    EXPECT_EQ(Indents(target), (std::vector<int32_t>{0, 1, 2, 1, 0}));
    EXPECT_EQ(target.GetLine(1)->Code, 10);
    EXPECT_EQ(source.GetCount(), 2);
    // The target holds its own copies, so later edits to one list do not reach the other.
    EXPECT_NE(target.GetLine(1), source.GetLine(0));

    // At the end the last line gives the base; extra is added on top.
    TTavEventScriptList end;
    end.Add(1, 0);
    end.Add(2, 4);
    // Position 2 equals the count, which is allowed and appends. The base is 4 and the extra 1, so
    // the lines get 5 and 6.
    end.InsertLines(2, source, 1);
    EXPECT_EQ(Indents(end), (std::vector<int32_t>{0, 4, 5, 6}));

    // An empty list takes base 0.
    TTavEventScriptList empty;
    empty.InsertLines(0, source, 0);
    EXPECT_EQ(Indents(empty), (std::vector<int32_t>{0, 1}));

    // Into itself.
    empty.InsertLines(1, empty, 0);
    EXPECT_EQ(Indents(empty), (std::vector<int32_t>{0, 1, 2, 1}));
}

TEST(EventScript, InsertLinesAssertions)
{
    TTavEventScriptList source;
    source.Add(10, 0);
    TTavEventScriptList target;
    target.Add(0, 0);
    try {
        // With one line, positions 0 and 1 are valid and 2 is the first one rejected.
        target.InsertLines(2, source, 0);
        FAIL() << "no assertion";
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(e.Module(), "TD_Event");
        // The line number tells the two checks apart: 393 for the position, 394 for an empty
        // source. It is also part of the message text.
        EXPECT_EQ(e.Line(), 393);
        EXPECT_STREQ(e.what(), "Assertion failed (TD_Event, line 393)");
    }
    TTavEventScriptList none;
    try {
        target.InsertLines(0, none, 0);
        FAIL() << "no assertion";
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(e.Line(), 394);
    }
    // Both rejected calls leave the target unchanged.
    EXPECT_EQ(target.GetCount(), 1);
}

// The bytes of a new page: condition 01 01 00 07 01 01 00 (hero id 1 is written, as it
// differs from the save default 0), the one-byte fields, the empty route, and the block of
// four zero bytes with its size.
const char* const kNewPageHex = "02 07 01 01 00 07 01 01 00 "
                                "17 01 02 19 01 00 1F 01 00 "
                                "21 01 00 22 01 00 23 01 00 24 01 00 "
                                "29 03 0C 00 00 "
                                "33 01 04 34 04 00 00 00 00 "
                                "00";

TEST(EventPage, NewPageStream)
{
    TTavEventPageItem page(1);
    // A new page already has its closing line of code 0, and CommandBlock holds the matching four
    // bytes before any save.
    ASSERT_EQ(page.Commands.GetCount(), 1);
    EXPECT_EQ(page.Commands.GetLine(0)->Code, 0);
    EXPECT_EQ(page.CommandBlock, std::string(4, '\0'));
    EXPECT_EQ(Saved(page), kNewPageHex);

    TTavEventItem event(3);
    ASSERT_EQ(event.Pages.GetCount(), 1);
    EXPECT_EQ(event.Pages.GetItem(0)->Id, 1);
    // Pages field: count 1, page id 1, the page stream.
    const std::string pageBytes = Bytes(kNewPageHex);
    // The page stream is 45 bytes; with the page count and id that makes 47, written as 2F. The
    // cast to one char is a correct packed length only while the total stays below 128.
    EXPECT_EQ(Saved(event), "05 " + Hex(std::string(1, static_cast<char>(pageBytes.size() + 2))) + " 01 01 " +
                                std::string(kNewPageHex) + " 00");
}

TEST(EventPage, ConditionDefaultsAndClearValues)
{
    // HeroId starts at 1 but is left out of the stream when it is 0. A saved 0 therefore comes
    // back as 1, while the flags byte is written even when zero.
    TTavEventCondition c;
    c.HeroId = 0;
    EXPECT_EQ(Saved(c), "01 01 00 00");
    TMemoryStream s(Bytes("01 01 00 00"));
    c.LoadFromStream(s);
    EXPECT_EQ(c.HeroId, 1);
    EXPECT_EQ(c.SwitchAId, 1);

    c.Flags = TTavEventCondition::SwitchAFlag | TTavEventCondition::TimerFlag;
    c.SwitchAId = 12;
    c.VariableValue = -999999;
    c.TimerSeconds = 90;
    EXPECT_EQ(c.TimerMinutes(), 1);
    EXPECT_EQ(c.TimerSecondsOfMinute(), 30);
    const std::string saved = Saved(c);
    // Each field is an id, a byte length and the value, and a 00 id ends the record. The two flags
    // combine to 21, -999999 needs five bytes, and 90 seconds is 5A.
    EXPECT_EQ(saved, "01 01 21 02 01 0C 05 05 8F FF C2 FB 41 07 01 01 08 01 5A 00");
    TTavEventCondition back;
    TMemoryStream t(Bytes(saved));
    back.LoadFromStream(t);
    EXPECT_EQ(back.VariableValue, -999999);
    EXPECT_EQ(back.TimerSeconds, 90);
    back.SetTimer(2, 5);
    EXPECT_EQ(back.TimerSeconds, 125);
}

TEST(EventPage, RoundTripWithCommandsAndRoute)
{
    TTavEventPageItem page(2);
    page.GraphicName = "People1";
    page.GraphicIndex = 5;
    page.Direction = 3;
    page.MoveType = 6;
    page.Trigger = 4;
    page.MoveSpeed = 6;
    page.Condition.Flags = TTavEventCondition::HeroFlag;
    page.Condition.HeroId = 4;
    page.MoveRoute.Add(TTavMoveCode::MoveRandom);
    page.Commands.Clear();
    page.Commands.Add(10110, 0, "Hello", {});
    page.Commands.Add(0, 0);
    TMemoryStream s;
    page.SaveToStream(s);
    EXPECT_EQ(page.CommandBlockSize, static_cast<int32_t>(page.CommandBlock.size()));

    TTavEventPageItem back(2);
    // Saving leaves the position at the end, so it must be rewound before reading.
    s.SetPosition(0);
    back.LoadFromStream(s);
    EXPECT_EQ(back.GraphicName, "People1");
    // GraphicIndex 5 is seen here through UpperTileId, which gives 10005.
    EXPECT_EQ(back.UpperTileId(), 10005);
    EXPECT_EQ(back.Direction, 3);
    EXPECT_EQ(back.MoveType, 6);
    EXPECT_EQ(back.Trigger, 4);
    EXPECT_EQ(back.MoveSpeed, 6);
    EXPECT_EQ(back.Condition.HeroId, 4);
    ASSERT_EQ(back.MoveRoute.GetCount(), 1);
    EXPECT_EQ(back.MoveRoute.GetCommand(0)->Code, TTavMoveCode::MoveRandom);
    ASSERT_EQ(back.Commands.GetCount(), 2);
    EXPECT_EQ(back.Commands.GetLine(0)->StringParam, "Hello");
    EXPECT_EQ(Saved(back), Hex(s.Bytes()));

    // Assign goes through the stream; the list is what is copied.
    TTavEventPageItem copy(7);
    // This edit comes after the last save, so a copy made from the earlier packed block would
    // still say "Hello".
    page.Commands.GetLine(0)->StringParam = "Changed";
    copy.Assign(page);
    EXPECT_EQ(copy.Commands.GetLine(0)->StringParam, "Changed");
    // The id is not part of the page stream, so the copy keeps its own.
    EXPECT_EQ(copy.Id, 7);
}

TEST(EventPage, EmptyListReadsBackEmpty)
{
    // An empty list packs to size 0, which is left out and would come back as Clear's 4.
    TTavEventPageItem page(1);
    page.Commands.Clear();
    const std::string saved = Saved(page);
    // The block field is written even with length 0, and that is what lets the reader tell an
    // empty list from a missing block.
    EXPECT_NE(saved.find("34 00"), std::string::npos);
    EXPECT_EQ(saved.find("33 01"), std::string::npos);

    TTavEventPageItem back(1);
    TMemoryStream s(Bytes(saved));
    back.LoadFromStream(s);
    EXPECT_EQ(back.CommandBlockSize, 0);
    EXPECT_TRUE(back.CommandBlock.empty());
    EXPECT_EQ(back.Commands.GetCount(), 0);
    EXPECT_EQ(Saved(back), saved);
}

TEST(EventPage, SizeFieldDisagreeingWithBlock)
{
    // Size 100 stored beside a 4-byte block: the block's length counts.
    TTavEventPageItem page(1);
    TMemoryStream s(Bytes("33 01 64 34 04 00 00 00 00 00"));
    page.LoadFromStream(s);
    EXPECT_EQ(page.CommandBlockSize, 4);
    EXPECT_EQ(page.Commands.GetCount(), 1);
    EXPECT_NE(Saved(page).find("34 04 00 00 00 00"), std::string::npos);

    // A block cut inside a line raises the read error.
    TTavEventPageItem cut(1);
    // The block's two bytes hold only a code and an indent; the final 00 lies outside it and ends
    // the record.
    TMemoryStream c(Bytes("34 02 0A 00 00"));
    EXPECT_THROW(cut.LoadFromStream(c), EReadError);
}

TEST(EventPage, ReadOverAUsedPageGivesWhatAFreshPageReads)
{
    TTavEventPageItem source(1);
    source.Commands.Clear();
    source.Commands.Add(10110, 0, "Hi", {1, 2});
    source.Commands.Add(0, 0);
    // Some records load and others fail. The loop below asks only that a used page ends up like a
    // fresh one, in both outcome and content.
    const std::pair<const char*, std::string> records[] = {
        {"commands", Bytes(Saved(source))},
        {"no block", Bytes("00")},
        {"empty block", Bytes("34 00 00")},
        {"record cut short", Bytes("15 07 50 65")},
        {"block cut inside a line", Bytes("34 02 0A 00 00")},
        {"lines after a cut one", Bytes("34 09 0A 00 00 00 00 0B 01 00 00 00")},
    };
    // Whether reading the bytes into the page raised the read error.
    const auto loadFails = [](TTavEventPageItem& page, const std::string& bytes) {
        try {
            TMemoryStream s(bytes);
            page.LoadFromStream(s);
        } catch (const EReadError&) {
            return true;
        }
        return false;
    };
    for (const auto& [name, bytes] : records) {
        TTavEventPageItem fresh(1);
        const bool freshFailed = loadFails(fresh, bytes);
        TTavEventPageItem used(1);
        // Leaves old lines with differing indents and parameters, so any that survive a load show
        // up in the packed comparison.
        for (int k = 0; k < 5; ++k)
            used.Commands.Add(10110 + k, k, "Old", {k, k});
        used.GraphicName = "Old";
        const bool usedFailed = loadFails(used, bytes);
        EXPECT_EQ(usedFailed, freshFailed) << name;
        EXPECT_EQ(Packed(used.Commands), Packed(fresh.Commands)) << name;
        EXPECT_EQ(used.CommandBlock, fresh.CommandBlock) << name;
        EXPECT_EQ(used.CommandBlockSize, fresh.CommandBlockSize) << name;
    }

    // A page cleared on its own still drops its lines.
    TTavEventPageItem page(1);
    page.Commands.Add(10110, 0, "Old", {});
    page.Clear();
    // Clear restores the single closing line of a new page, not an empty list.
    EXPECT_EQ(Packed(page.Commands), "00 00 00 00");
}

TEST(Events, CatalogWithGapsAndClipboard)
{
    TTavEvent events;
    auto* e5 = events.GetOrCreate(5);
    e5->Name = "EV0005";
    e5->X = 10;
    e5->Y = 7;
    // A new event already has page 1, so the appended page gets id 2.
    e5->Pages.Append()->Trigger = 3;
    events.GetOrCreate(2)->Name = "EV0002";

    TMemoryStream s;
    events.SaveToStream(s);
    TTavEvent back;
    s.SetPosition(0);
    back.LoadFromStream(s);
    ASSERT_EQ(back.GetCount(), 2);
    // Event 5 was created first, yet 2 comes back first: items are held in id order. GetItem takes
    // a position and GetById an id, and both give null when nothing is there.
    EXPECT_EQ(back.GetItem(0)->Id, 2);
    EXPECT_EQ(back.GetById(3), nullptr);
    EXPECT_EQ(back.GetItem(5), nullptr);
    auto* b5 = back.GetById(5);
    ASSERT_NE(b5, nullptr);
    EXPECT_EQ(b5->Name, "EV0005");
    EXPECT_EQ(b5->X, 10);
    ASSERT_EQ(b5->Pages.GetCount(), 2);
    EXPECT_EQ(b5->Pages.GetById(2)->Trigger, 3);

    // An event through its record block (format 563), a page through 564.
    e5->CopyToClipboard(563);
    TTavEventItem pasted(9);
    ASSERT_TRUE(pasted.PasteFromClipboard(563));
    EXPECT_EQ(pasted.Y, 7);
    // The receiving event began with a page of its own; a count of 2 shows that pasting replaces
    // its pages and does not add to them.
    EXPECT_EQ(pasted.Pages.GetCount(), 2);

    e5->Pages.CopyToClipboard(564, 1, 1);
    TTavEventPage pages;
    EXPECT_EQ(pages.PasteFromClipboard(564, 0), 1);
    // The page had id 2 in its event and is found under id 1 after the paste.
    EXPECT_EQ(pages.GetById(1)->Trigger, 3);
}

} // namespace
