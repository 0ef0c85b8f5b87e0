/*
 * Checks an integer format that stores seven bits per byte, highest group first, with the top bit
 * set on all bytes but the last, and strings that carry such an integer as their length. Fixed
 * byte sequences pin the format down, and the stream functions and the in-memory reader and writer
 * are held to the same bytes. Further tests cover damaged input, soft read limits and length
 * prefixes filled in after the part behind them is written. No state passes between tests.
 */
#include "Ber.h"
#include "TestBytes.h"
#include "TestFolders.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

std::string Written(int32_t value, bool withSize = false)
{
    TMemoryStream s;
    WriteBER(s, value, withSize);
    return Hex(s.Bytes());
}

TEST(Ber, IntegersAsTheirByteForms)
{
    // The bytes follow from seven-bit groups: 300 is 2 * 128 + 44, so 82 2C. Negative values go as
    // their unsigned 32 bits in five bytes, the first holding the top four: -1 starts with 8F. A
    // size prefix counts the integer's bytes, not itself.
    struct Case {
        int32_t value;
        bool withSize;
        const char* hex;
    } cases[] = {
        {0, false, "00"},
        {127, false, "7F"},
        {128, false, "81 00"},
        {300, false, "82 2C"},
        {5000, false, "A7 08"},
        {16383, false, "FF 7F"},
        {16384, false, "81 80 00"},
        {2097151, false, "FF FF 7F"},
        {2097152, false, "81 80 80 00"},
        {268435455, false, "FF FF FF 7F"},
        {268435456, false, "81 80 80 80 00"},
        {-1, false, "8F FF FF FF 7F"},
        {INT32_MIN, false, "88 80 80 80 00"},
        {300, true, "02 82 2C"},
        {0, true, "01 00"},
        {-1, true, "05 8F FF FF FF 7F"},
        {16384, true, "03 81 80 00"},
        {268435455, true, "04 FF FF FF 7F"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Written(c.value, c.withSize), c.hex) << c.value;
        TMemoryStream s(Bytes(c.hex));
        if (c.withSize) {
            EXPECT_EQ(ReadBER(s), BERSize(c.value)) << "the prefix reads as a plain integer";
        }
        EXPECT_EQ(ReadBER(s), c.value);
        EXPECT_EQ(s.Remaining(), 0);

        // The buffer forms write and read the same bytes.
        TBerWriter writer;
        writer.WriteBER(c.value, c.withSize);
        EXPECT_EQ(Hex(writer.Take()), c.hex) << c.value;
        const std::string bytes = Bytes(c.hex);
        TBerReader reader(bytes);
        if (c.withSize) {
            EXPECT_EQ(reader.ReadBER(), BERSize(c.value));
        }
        EXPECT_EQ(reader.ReadBER(), c.value);
        EXPECT_TRUE(reader.AtEnd());
    }
}

TEST(BerReader, ReadsInPlaceAndAFailedReadMovesNothing)
{
    const std::string bytes = Bytes("81 80 80 80 80 00 03 41 42 43 05 41 FF");
    // A six-byte integer, then ABC behind its length 3, then a string that claims five bytes but
    // has only 41 FF.
    TBerReader r(bytes);
    EXPECT_EQ(r.ReadBER(), 0) << "a six-byte run wraps as on a stream";
    std::string text;
    r.ReadBERString(text);
    EXPECT_EQ(text, "ABC");
    EXPECT_EQ(r.Position(), 10u);
    text = "kept";
    EXPECT_THROW(r.ReadBERString(text), EReadError) << "length 5 with two bytes left";
    EXPECT_EQ(text, "kept");
    // Index 12 is the final FF, whose set top bit promises another byte.
    r.SetPosition(12);
    EXPECT_THROW(r.ReadBER(), EReadError) << "a run cut short by the end";
    EXPECT_EQ(r.Position(), 12u);
    EXPECT_THROW(r.Require(-1), EReadError);
    EXPECT_THROW(r.Require(2), EReadError);
    EXPECT_TRUE(r.HasBytes(1));
    EXPECT_FALSE(r.HasBytes(2));
    r.SetPosition(20); // past the end, as a stream may stand
    EXPECT_EQ(r.Remaining(), 0u);
    EXPECT_THROW(r.ReadByte(), EReadError);
}

TEST(BerReader, SoftLimitsNoteReadsThatPassThem)
{
    const std::string bytes(16, '\x01');
    TBerReader r(bytes);
    TBerReader::TLimit outer(r, 12);
    {
        TBerReader::TLimit inner(r, 4);
        r.ReadBuffer(nullptr, 0);
        r.SetPosition(3);
        r.ReadByte();
        EXPECT_FALSE(inner.Passed()) << "up to the limit is within it";
        // From position 4 this reaches to 9: past the inner limit of 4, within the outer 12.
        r.Require(5);
        EXPECT_TRUE(inner.Passed()) << "a check counts like a read";
        EXPECT_FALSE(outer.Passed());
        EXPECT_EQ(r.ReadBER(), 1) << "passing a limit does not fail";
    }
    EXPECT_FALSE(outer.Passed());
    r.SetPosition(11);
    // 11 + 6 is 17, past both the 16 bytes held and the limit of 12.
    EXPECT_FALSE(r.HasBytes(6)) << "what the view lacks is still missing";
    EXPECT_TRUE(outer.Passed()) << "and the look past the limit is noted";
}

TEST(BerWriter, LengthsGoBeforeTheirPartsWhateverRoomWasKept)
{
    // The lengths sit around the points where the prefix grows: 127 takes one byte, 128 two, 16384
    // three, 2097152 four. The room kept is thus too small, exact or too large, and the prefix
    // must still come out in its shortest form.
    for (const size_t length :
         {size_t{0}, size_t{127}, size_t{128}, size_t{16383}, size_t{16384}, size_t{2097152}})
        for (const int room : {1, 3, 5}) {
            SCOPED_TRACE(testing::Message() << length << " bytes, room " << room);
            TBerWriter w;
            w.WriteByte(0xAA);
            const auto mark = w.BeginLength(room);
            w.WriteZeros(length);
            w.EndLength(mark);
            w.WriteByte(0xBB);
            TMemoryStream expected;
            expected.WriteByte(0xAA);
            WriteBER(expected, static_cast<int32_t>(length));
            expected.WriteBytes(std::string(length, '\0'));
            expected.WriteByte(0xBB);
            EXPECT_TRUE(w.Take() == expected.Bytes());
        }
}

TEST(BerWriter, WritesPastItsRoomAndItsReserveComeOutWhole)
{
    // Writes of every kind across the reserved room and its growth, with buffers long enough
    // to span more than the room a write asks for, into writers made every way.
    std::string block(70000, '\0');
    for (size_t k = 0; k < block.size(); ++k)
        block[k] = static_cast<char>(k * 7 + 1);
    TMemoryStream expected;
    // The integers run from -200000 to 188947, negative up to k = 20, and the strings grow to
    // 68250 bytes.
    for (int k = 0; k < 40; ++k) {
        expected.WriteByte(static_cast<uint8_t>(k + 1));
        WriteBER(expected, k * 9973 - 200000, k % 2 == 0);
        WriteBERString(expected, block.substr(0, static_cast<size_t>(k) * 1750));
        WriteBER(expected, 300);
        expected.WriteBytes(block.substr(0, 300));
    }
    // The output is about 1.38 million bytes, far over the 100 given to one writer and under
    // another's 4 MiB. The x bytes of the string handed to the last one must not show in the
    // output.
    const std::function<TBerWriter()> makers[] = {
        [] { return TBerWriter(); },
        [] { return TBerWriter(100); },
        [] { return TBerWriter(size_t{4} << 20); },
        [] { return TBerWriter(std::string(5000, 'x')); },
    };
    for (size_t m = 0; m < std::size(makers); ++m) {
        SCOPED_TRACE(m);
        TBerWriter w = makers[m]();
        for (int k = 0; k < 40; ++k) {
            w.WriteByte(static_cast<uint8_t>(k + 1));
            w.WriteBER(k * 9973 - 200000, k % 2 == 0);
            w.WriteBERString(std::string_view(block).substr(0, static_cast<size_t>(k) * 1750));
            const auto mark = w.BeginLength(1); // 300 takes two bytes: the part moves
            w.WriteBuffer(block.data(), 300);
            w.EndLength(mark);
        }
        EXPECT_EQ(w.Size(), expected.Bytes().size());
        EXPECT_TRUE(w.Take() == expected.Bytes());
        EXPECT_EQ(w.Size(), 0u);
        w.WriteByte(5);
        EXPECT_EQ(Hex(w.Take()), "05");
    }
}

TEST(Ber, LongRunsWrapAndShortInputFails)
{
    // The leading 1 would stand at bit 35, outside 32 bits, so 0 remains. The 05 behind the run
    // must stay unread.
    TMemoryStream six(Bytes("81 80 80 80 80 00 05"));
    EXPECT_EQ(ReadBER(six), 0) << "the leading group is shifted out";
    EXPECT_EQ(six.Position(), 6);

    for (const char* hex : {"", "81", "FF FF"}) {
        TMemoryStream s(Bytes(hex));
        EXPECT_THROW(ReadBER(s), EReadError) << hex;
    }
}

TEST(Ber, FileStreamsReadTheSameTokens)
{
    ardtest::TempFolder folder;
    // In order: 0, 127, 128, -1, a six-byte run that wraps to 0, the string Hi, and a lone 82 that
    // promises a byte the file lacks.
    const std::string path =
        folder.Write("ints.bin", Bytes("00 7F 81 00 8F FF FF FF 7F 81 80 80 80 80 00 02 48 69 82"));
    TFileStream f(path, TFileMode::fmOpenRead);
    EXPECT_EQ(ReadBER(f), 0);
    EXPECT_EQ(ReadBER(f), 127);
    EXPECT_EQ(ReadBER(f), 128);
    EXPECT_EQ(ReadBER(f), -1);
    EXPECT_EQ(ReadBER(f), 0);
    std::string s;
    ReadBERString(f, s);
    EXPECT_EQ(s, "Hi");
    EXPECT_THROW(ReadBER(f), EReadError) << "ends inside an integer";
}

TEST(Ber, StringsRoundTrip)
{
    TMemoryStream s;
    WriteBERString(s, "");
    EXPECT_EQ(Hex(s.Bytes()), "00");

    const std::string text200(200, 'x');
    TMemoryStream t;
    WriteBERString(t, text200);
    // 200 is 1 * 128 + 72, so the length is 81 48 and the whole takes 2 + 200 bytes.
    EXPECT_EQ(Hex(t.Bytes().substr(0, 2)), "81 48");
    EXPECT_EQ(t.Size(), 202);
    t.SetPosition(0);
    std::string back = "old";
    ReadBERString(t, back);
    EXPECT_EQ(back, text200);

    // The length 4 is passed because the first byte is zero, where a plain C string would end.
    const std::string raw("\x00\x82\xA0\xff", 4); // bytes stay as they are
    TMemoryStream r;
    WriteBERString(r, raw);
    r.SetPosition(0);
    ReadBERString(r, back);
    EXPECT_EQ(back, raw);
}

TEST(Ber, DamagedStringLengthsFailBeforeAllocating)
{
    // A length past the end, a negative length and a huge length with two bytes behind it.
    for (const char* hex : {"05 41 42", "8F FF FF FF 7F 41", "87 FF FF FF 7F 41 42"}) {
        TMemoryStream s(Bytes(hex));
        std::string str = "kept";
        // The target must keep its old text when the length is refused. 87 FF FF FF 7F is
        // 2147483647, the largest signed 32-bit value.
        EXPECT_THROW(ReadBERString(s, str), EReadError) << hex;
        EXPECT_EQ(str, "kept");
    }
}

} // namespace
