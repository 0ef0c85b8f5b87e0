/*
 * Checks two functions that take a whole sound file as bytes: DecodeWave turns a WAVE file into
 * 16-bit samples, and CleanMidiFile rewrites a MIDI file in a strict form. Either gives an empty
 * result for input it cannot use. The test files are built in memory and then cut, patched at
 * fixed offsets or extended. Cleaned MIDI output is also fed back in, since cleaning it a second
 * time must change nothing.
 */
#include "SoundMidi.h"
#include "SoundWave.h"

#include <gtest/gtest.h>

#include <random>

#include "SoundTestFiles.h"

using namespace soundtest;

namespace {

TEST(DecodeWave, PcmOfEightAndSixteenBits)
{
    auto eight = DecodeWave(WaveFile(11025, 1, 8, {0x80, 0xFF, 0x00}));
    ASSERT_TRUE(eight);
    EXPECT_EQ(eight->Rate, 11025);
    EXPECT_EQ(eight->Channels, 1);
    // Eight-bit samples are unsigned around 0x80, so each becomes (value - 128) * 256: 0xFF gives
    // 127 * 256 = 32512 and 0x00 gives -32768.
    EXPECT_EQ(eight->Samples, (std::vector<int16_t>{0, 127 * 256, -128 * 256}));

    auto sixteen = DecodeWave(WaveFile(48000, 2, 16, {1, -1, 32767, -32768}));
    ASSERT_TRUE(sixteen);
    EXPECT_EQ(sixteen->Channels, 2);
    // A frame holds one sample for each channel, so four samples in stereo make two frames.
    EXPECT_EQ(sixteen->Frames(), 2);
    EXPECT_EQ(sixteen->Samples, (std::vector<int16_t>{1, -1, 32767, -32768}));
}

TEST(DecodeWave, ChunksBeforeDataAndExtensibleFormat)
{
    // An odd-sized chunk before the data is padded to an even length.
    std::string w = WaveFile(8000, 1, 16, {100, 200});
    // The size field says 3 and leaves out the padding byte, so the chunk takes 8 + 3 + 1 = 12
    // bytes. The literal is split because "abc" directly after \x00 would be read as more hex
    // digits.
    const std::string list = std::string("LIST\x03\x00\x00\x00"
                                         "abc\x00",
                                         12);
    // The data chunk starts at 36, after 12 bytes of RIFF header and 24 of fmt chunk. The size in
    // the RIFF header is not adjusted, and the clip must decode all the same.
    w.insert(36, list);
    auto clip = DecodeWave(w);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Samples, (std::vector<int16_t>{100, 200}));

    // WAVE_FORMAT_EXTENSIBLE with the PCM sub-format.
    std::string ext = WaveFile(8000, 1, 16, {7});
    // The 16 usual bytes plus the 24 of the tail inserted below.
    ext[16] = 40; // fmt size
    // Little-endian, so these two bytes make the format tag 0xFFFE.
    ext[20] = '\xFE';
    ext[21] = '\xFF';
    std::string tail(24, '\0');
    // The sub-format follows 8 bytes of other fields in the tail. It is a GUID whose first two
    // bytes carry the ordinary format tag, here 1 for PCM.
    tail[8] = 1; // sub-format tag
    ext.insert(36, tail);
    clip = DecodeWave(ext);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Samples, std::vector<int16_t>{7});
}

TEST(DecodeWave, DataChunkLongerThanTheFileIsCut)
{
    std::string w = WaveFile(8000, 2, 16, {1, 2, 3, 4, 5, 6});
    // Of the 12 data bytes 9 remain. A frame takes 4, so two frames are kept and the odd byte is
    // dropped.
    w.resize(w.size() - 3); // half of the last frame gone
    w[40] = '\x7F';         // data size far beyond the file
    auto clip = DecodeWave(w);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Samples, (std::vector<int16_t>{1, 2, 3, 4}));
}

TEST(DecodeWave, DamagedFilesGiveNothing)
{
    const std::string good = WaveFile(8000, 1, 16, {1, 2, 3});
    // Gives a copy of the good file with one byte replaced, so that a row differs from a decodable
    // file in one respect.
    auto with = [&good](size_t at, char value) {
        std::string w = good;
        w[at] = value;
        return w;
    };
    // Offsets follow the 44-byte header: fmt size at 16, format tag at 20, channels at 22, rate at
    // 24, block align at 32, bits at 34, data size at 40. Offset 19 is the top byte of the fmt
    // size, so 0x7F there claims about two thousand million bytes. In the last row 46 leaves 2
    // data bytes, half a stereo frame.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"not RIFF", with(0, 'X')},
        {"not WAVE", with(8, 'X')},
        {"no fmt chunk", with(12, 'X')},
        {"fmt shorter than 16", with(16, 8)},
        {"fmt beyond the file", with(19, 0x7F)},
        {"float samples", with(20, 3)},
        {"no channels", with(22, 0)},
        {"three channels", with(22, 3)},
        {"rate 0",
         [&] {
             std::string w = with(24, 0);
             // The rate 8000 is 0x1F40 and fills two bytes, so both must be cleared.
             w[25] = 0;
             return w;
         }()},
        {"24 bits", with(34, 24)},
        {"block align wrong", with(32, 4)},
        {"no data chunk", good.substr(0, 36)},
        {"empty data", with(40, 0).substr(0, 44)},
        {"data shorter than a frame", WaveFile(8000, 2, 16, {1, 2}).substr(0, 46)},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(DecodeWave(c.bytes)) << c.what;
}

TEST(CleanMidiFile, WritesEveryEventWithItsStatusAndOneEnd)
{
    // Running status for the second note-on, a sequencer-specific meta, no end of track.
    const std::string in = MidiFile(Bytes("\x00\x90\x3C\x40"
                                          "\x10\x3E\x40"
                                          "\x00\xFF\x7F\x02\xAA\xBB"
                                          "\x20\x80\x3C\x00"));
    const auto out = CleanMidiFile(in);
    ASSERT_TRUE(out);
    // The second note-on came without a status byte and now has its own 0x90. The missing end of
    // track is added with a delta of 0.
    EXPECT_EQ(*out, MidiFile(Bytes("\x00\x90\x3C\x40"
                                   "\x10\x90\x3E\x40"
                                   "\x00\xFF\x7F\x02\xAA\xBB"
                                   "\x20\x80\x3C\x00"
                                   "\x00\xFF\x2F\x00")));
    EXPECT_EQ(CleanMidiFile(*out), out) << "a clean file stays as it is";
}

TEST(CleanMidiFile, RepairsWhatThePlayerWouldRefuse)
{
    // A delta holds seven bits in each byte, and the top bit says that more follow: 0x83 0x60 is 3
    // * 128 + 96 = 480.
    const std::string note = Bytes("\x00\x90\x3C\x40\x83\x60\x80\x3C\x00"); // 480 ticks
    const std::string end = Bytes("\x00\xFF\x2F\x00");
    // A meta event of the wrong length or with a useless value is left out by itself, and its
    // delta goes to the next event: 0x10 + 0x00 = 0x10, so later notes keep their time. An event
    // that cannot be read ends the track, with what came before it kept. An empty out stands for a
    // refused file.
    const struct {
        const char* what;
        std::string in, out;
    } cases[] = {
        {"tempo of wrong length left out, its delta kept",
         MidiFile(Bytes("\x10\xFF\x51\x02\x07\xA1") + note + end),
         MidiFile(Bytes("\x10\x90\x3C\x40\x83\x60\x80\x3C\x00") + end)},
        {"tempo 0 left out", MidiFile(Bytes("\x00\xFF\x51\x03\x00\x00\x00") + note + end),
         MidiFile(note + end)},
        {"time signature of wrong length left out", MidiFile(Bytes("\x00\xFF\x58\x02\x04\x02") + note + end),
         MidiFile(note + end)},
        {"events after the end dropped", MidiFile(note + end + note), MidiFile(note + end)},
        {"track cut short ends there", MidiFile(note + Bytes("\x00\x90\x3C")), MidiFile(note + end)},
        {"data byte with the top bit ends the track", MidiFile(note + Bytes("\x00\x90\x3C\x80") + note),
         MidiFile(note + end)},
        {"running status without a status ends the track",
         MidiFile(Bytes("\x00\xFF\x01\x00") + Bytes("\x00\x3C\x40")), std::string()},
        {"system message ends the track", MidiFile(note + Bytes("\x00\xF8") + note), MidiFile(note + end)},
    };
    for (const auto& c : cases) {
        const auto out = CleanMidiFile(c.in);
        if (c.out.empty()) {
            EXPECT_FALSE(out) << c.what;
        } else {
            ASSERT_TRUE(out) << c.what;
            EXPECT_EQ(*out, c.out) << c.what;
        }
    }
}

TEST(CleanMidiFile, TracksChunksAndHeader)
{
    const std::string track = Bytes("\x00\x90\x3C\x40\x60\x80\x3C\x00\x00\xFF\x2F\x00");
    std::string twoTracks = MidiFile(track, 96, 1, 3); // says three, holds two
    twoTracks += "JUNK";
    // MIDI chunk sizes are big-endian, unlike the little-endian sizes of RIFF further down.
    Be32(twoTracks, 2);
    twoTracks += "xy";
    twoTracks += "MTrk";
    Be32(twoTracks, static_cast<uint32_t>(track.size()));
    twoTracks += track;
    const auto out = CleanMidiFile(twoTracks);
    ASSERT_TRUE(out);
    std::string expected = MidiFile(track, 96, 1, 2);
    expected += "MTrk";
    Be32(expected, static_cast<uint32_t>(track.size()));
    expected += track;
    EXPECT_EQ(*out, expected) << "the count follows the tracks found; other chunks go";

    // A RIFF RMID file holds a MIDI file in its data chunk.
    std::string rmid = "RIFF";
    // The RIFF size leaves out its own 8 bytes and counts "RMID", "data" and the data size, 4
    // bytes each, besides the MIDI file.
    Le32(rmid, static_cast<uint32_t>(12 + out->size()));
    rmid += "RMIDdata";
    Le32(rmid, static_cast<uint32_t>(out->size()));
    rmid += *out;
    EXPECT_TRUE(LooksLikeMidi(rmid));
    // The result is the bare MIDI file, without the RIFF wrapping.
    EXPECT_EQ(CleanMidiFile(rmid), out);

    // A division with its top bit set, as in 0xE728, counts frames of SMPTE time instead of ticks
    // per quarter note. In the last row both deltas are 0, so the piece has no length.
    const struct {
        const char* what;
        std::string bytes;
    } refused[] = {
        {"not MIDI", "MThx" + twoTracks.substr(4)},
        {"header longer than the file",
         [&] {
             std::string b = twoTracks;
             // Byte 7 is the low byte of the header length. It turns 6 into 127, more than the 64
             // bytes of the whole file.
             b[7] = '\x7F';
             return b;
         }()},
        {"format 3", MidiFile(track, 96, 3)},
        {"division 0", MidiFile(track, 0)},
        {"SMPTE time", MidiFile(track, 0xE728)},
        {"no track", MidiFile(track).substr(0, 14)},
        {"no time at all", MidiFile(Bytes("\x00\x90\x3C\x40\x00\xFF\x2F\x00"))},
    };
    for (const auto& r : refused)
        EXPECT_FALSE(CleanMidiFile(r.bytes)) << r.what;
}

TEST(CleanMidiFile, DamagedFilesGiveCleanFilesOrNothing)
{
    // Cuts and flipped bytes of a real piece: each result is refused or clean (cleaning it
    // again changes nothing); none reads outside the bytes (the sanitisers watch).
    const std::string piece = MidiFile(Bytes("\x00\xFF\x51\x03\x07\xA1\x20"
                                             "\x00\xFF\x58\x04\x04\x02\x18\x08"
                                             "\x00\xC0\x05\x00\xB0\x07\x64"
                                             "\x00\x90\x3C\x40\x60\x3E\x40\x60\x40\x40"
                                             "\x00\xF0\x03\x43\x10\xF7"
                                             "\x81\x00\x80\x3C\x00\x00\x3E\x00\x00\x40\x00"
                                             "\x00\xFF\x2F\x00"));
    // The fixed seed gives the same bytes in each run, so the number printed on a failure is
    // enough to find the input again.
    std::mt19937 random(8);
    for (int i = 0; i < 3000; ++i) {
        std::string b = piece;
        // The first rounds try each length shorter than the piece, from 0 up. Later rounds keep
        // the full length, so the modulus below is not zero.
        if (i < static_cast<int>(piece.size())) {
            b.resize(static_cast<size_t>(i));
        } else {
            // One to four writes, depending on i: 101 % 4 is 1, so round 101 makes two.
            for (int flips = 1 + i % 4; flips > 0; --flips)
                b[random() % b.size()] = static_cast<char>(random());
        }
        const auto out = CleanMidiFile(b);
        if (out) {
            EXPECT_EQ(CleanMidiFile(*out), out) << i;
        }
    }
}

} // namespace
