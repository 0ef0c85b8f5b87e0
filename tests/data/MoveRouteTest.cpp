/*
 * Pins the byte layout of move routes by comparing hex text. A route is built with Add and Insert,
 * then its packed command block or its whole saved record is turned into hex and matched. The same
 * bytes go back through SetCommandBlock or LoadFromStream, so writer and reader are held to one
 * format. Damaged input, list indexes and the command name table have their own cases.
 */
#include "TD_MoveRoute.h"
#include "TestBytes.h"

#include <gtest/gtest.h>

namespace {

std::string Packed(TTavMoveRoute& route)
{
    std::string block;
    route.GetCommandBlock(block);
    return Hex(block);
}

std::string Saved(TTavMoveRoute& route)
{
    TMemoryStream s;
    route.SaveToStream(s);
    return Hex(s.Bytes());
}

TEST(MoveRoute, NewRouteRecord)
{
    TTavMoveRoute route;
    // Repeating 1 and SkipBlocked 0 are the starting values and are left out of the record. What
    // remains is field 0C with length 0, then the closing 00.
    EXPECT_EQ(Saved(route), "0C 00 00");
    EXPECT_EQ(route.Repeating, 1);
    EXPECT_EQ(route.SkipBlocked, 0);

    route.Repeating = 0;
    route.SkipBlocked = 1;
    route.Add(TTavMoveCode::MoveDown);
    // Field 0B carries the size of the block and 0C the block itself, here the single byte 02.
    // Fields 15 and 16 appear because both flags now differ from their starting values.
    EXPECT_EQ(Saved(route), "0B 01 01 0C 01 02 15 01 00 16 01 01 00");
}

TEST(MoveRoute, CommandsPackWithTheArgumentsOfTheirCode)
{
    TTavMoveRoute route;
    route.Add(TTavMoveCode::MoveUp);
    route.Add(TTavMoveCode::SwitchOn)->SwitchId = 7;
    route.Add(TTavMoveCode::FaceDown);
    EXPECT_EQ(Packed(route), "00 20 07 0E");

    TTavMoveRoute graphic;
    auto* g = graphic.Add(TTavMoveCode::ChangeGraphic);
    g->GraphicName = "Hero";
    g->GraphicIndex = 2;
    EXPECT_EQ(Packed(graphic), "22 04 48 65 72 6F 02");

    TTavMoveRoute stale;
    auto* face = stale.Add(TTavMoveCode::FaceUp);
    face->SwitchId = 99;
    face->GraphicName = "x";
    // The code alone decides which arguments are written, so values left in fields that FaceUp
    // does not use must not reach the block.
    EXPECT_EQ(Packed(stale), "0C");

    TTavMoveRoute sound;
    auto* se = sound.Add(TTavMoveCode::PlaySoundEffect);
    se->SoundName = "(OFF)";
    se->SoundVolume = 100;
    se->SoundTempo = 150;
    se->SoundBalance = 50;
    sound.Add(TTavMoveCode::SwitchOff)->SwitchId = 300;
    const std::string block = Packed(sound);
    // Numbers from 128 up take two bytes here, seven bits in each, with the high bit set on the
    // first: 150 is 1 * 128 + 22, giving 81 16, and 300 is 2 * 128 + 44, giving 82 2C.
    EXPECT_EQ(block, "23 05 28 4F 46 46 29 64 81 16 32 21 82 2C");

    TTavMoveRoute back;
    back.SetCommandBlock(Bytes(block));
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_EQ(back.GetCommand(0)->SoundName, "(OFF)");
    EXPECT_EQ(back.GetCommand(0)->SoundTempo, 150);
    EXPECT_EQ(back.GetCommand(0)->SoundBalance, 50);
    EXPECT_EQ(back.GetCommand(1)->SwitchId, 300);
    EXPECT_EQ(Packed(back), block);
}

TEST(MoveRoute, RecordRoundTripAndBlockParsing)
{
    TTavMoveRoute route;
    route.Add(TTavMoveCode::MoveLeft);
    route.Add(TTavMoveCode::SwitchOn)->SwitchId = 3;
    route.SkipBlocked = 1;
    TMemoryStream s;
    route.SaveToStream(s);
    EXPECT_EQ(Hex(s.Bytes()), "0B 01 03 0C 03 03 20 03 16 01 01 00");

    TTavMoveRoute back;
    back.Add(TTavMoveCode::Turn180); // replaced by the load
    // Saving left the position at the end of the stream, so it must be rewound before the load.
    s.SetPosition(0);
    back.LoadFromStream(s);
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_EQ(back.GetCommand(0)->Code, TTavMoveCode::MoveLeft);
    EXPECT_EQ(back.GetCommand(1)->SwitchId, 3);
    EXPECT_EQ(back.SkipBlocked, 1);

    TTavMoveRoute empty;
    empty.SetCommandBlock("", 0);
    EXPECT_EQ(empty.GetCount(), 0);
}

TEST(MoveRoute, ListOperations)
{
    TTavMoveRoute route;
    route.Add(TTavMoveCode::MoveUp);
    route.Add(TTavMoveCode::MoveDown);
    auto inserted = std::make_unique<TTavMoveRouteItem>();
    inserted->Code = TTavMoveCode::MoveRight;
    route.Insert(1, std::move(inserted));
    EXPECT_EQ(Packed(route), "00 01 02");
    route.Delete(0);
    EXPECT_EQ(Packed(route), "01 02");
    // Two commands are left, so index 2 equals the count and is the first one out of range.
    EXPECT_THROW(route.Delete(2), std::out_of_range);
    EXPECT_THROW(route.GetCommand(2), std::out_of_range);
}

TEST(MoveRoute, DamagedBlocks)
{
    // Cut inside the arguments: the commands before stay.
    TTavMoveRoute cut;
    // Code 23 announces a name of 5 bytes, but only 28 4F follow.
    EXPECT_THROW(cut.SetCommandBlock(Bytes("00 01 23 05 28 4F")), EReadError);
    EXPECT_EQ(cut.GetCount(), 2);
    EXPECT_EQ(cut.GetCommand(1)->Code, TTavMoveCode::MoveRight);

    // A string length far beyond the block.
    TTavMoveRoute huge;
    // The length 87 FF FF FF 7F decodes to 2147483647, while one byte is left.
    EXPECT_THROW(huge.SetCommandBlock(Bytes("22 87 FF FF FF 7F 00")), EReadError);

    // A stored size larger than the stored block: the block's length counts, and a save
    // writes the block as it is.
    TTavMoveRoute route;
    TMemoryStream s(Bytes("0B 01 40 0C 01 0E 00"));
    route.LoadFromStream(s);
    EXPECT_EQ(route.CommandBlockSize, 1);
    ASSERT_EQ(route.GetCount(), 1);
    EXPECT_EQ(Saved(route), "0B 01 01 0C 01 0E 00");
}

TEST(MoveRoute, CommandNames)
{
    struct Case {
        int32_t code;
        const char* name;
    } cases[] = {
        {TTavMoveCode::MoveUp, "Up      "},
        {TTavMoveCode::MoveUpRight, "Right-Up  "},
        {TTavMoveCode::MoveAwayFromHero, "Escape from Hero"},
        {TTavMoveCode::FaceRight, "FaceRigh"},
        {TTavMoveCode::Turn180, "Turn 180o    "},
        {TTavMoveCode::FaceRandomDirection, "Random Direction  "},
        {TTavMoveCode::SwitchOff, "Switch-OFF "},
        {TTavMoveCode::PlaySoundEffect, "Play SE     "},
        {TTavMoveCode::ResumeAnimation, "ResumeAnim"},
        {TTavMoveCode::DecreaseTransparency, "Transp. Down"},
    };
    for (const Case& c : cases) {
        std::string text;
        GetMoveCommandName(c.code, text);
        EXPECT_EQ(text, c.name) << c.code;
    }
    EXPECT_EQ(TTavMoveCode::DecreaseTransparency, 41);
    // 42 is one past the last code. A code outside the table leaves the caller's string as it was,
    // so a reused string keeps its former text.
    for (int32_t code : {-1, 42, 1000}) {
        std::string text = "kept";
        GetMoveCommandName(code, text);
        EXPECT_EQ(text, "kept");
    }
}

} // namespace
