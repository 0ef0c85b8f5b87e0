// The -lh5- compressor of LZH archives: LZSS over an 8 KiB window (matches of 3 to 256
// bytes) whose literals, lengths and distances are coded in blocks of static Huffman codes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Streams.h"

// Codes per Huffman block: a block's count is a 16-bit field.
constexpr size_t kLh5MaxBlockCodes = 0xFFFF;
constexpr size_t kLh5DefaultBlockCodes = 32768;

class TLh5Encoder {
public:
    // Writes the compressed bits to out, from its current position. Smaller blocks adapt
    // their codes faster but repeat the code tables more often.
    explicit TLh5Encoder(TStream& out, size_t blockCodes = kLh5DefaultBlockCodes);
    TLh5Encoder(const TLh5Encoder&) = delete;
    TLh5Encoder& operator=(const TLh5Encoder&) = delete;

    void Write(const uint8_t* data, size_t size);
    // Codes what is left and writes the last bits; nothing may be written afterwards.
    void Finish();
    // Compressed bytes produced so far (written to the stream or waiting to be).
    int64_t BytesOut() const { return bytesOut_; }

private:
    struct Code {
        uint16_t symbol;   // 0-255 a literal, 256 and up a match of length symbol - 253
        uint16_t distance; // a match's distance - 1
    };

    void Compress(bool final);
    int FindMatch(int64_t at, int& distance, int chainLimit);
    void InsertUpTo(int64_t at);
    void Literal(uint8_t byte);
    void Match(int length, int distance);
    void SendBlock();
    void WriteCodeLengths(const uint8_t* lengths, int count, int countBits, int special);
    void WriteLiteralLengths();
    void PutBits(int count, uint32_t value);
    void FlushBytes();

    TStream& out_;
    size_t blockCodes_;
    std::vector<uint8_t> window_; // input bytes from absolute position base_ on
    int64_t base_ = 0;
    int64_t filled_ = 0; // absolute end of the input so far
    int64_t pos_ = 0;    // absolute position of the next byte to code
    int64_t inserted_ = 0;
    std::vector<int64_t> head_;
    std::vector<int64_t> prev_;
    bool pending_ = false; // a match found ahead by the lazy evaluation, for pos_
    int pendingLength_ = 0;
    int pendingDistance_ = 0;

    std::vector<Code> codes_;
    std::vector<uint32_t> literalFreq_;
    std::vector<uint32_t> distanceFreq_;
    uint8_t literalLen_[510] = {};
    uint16_t literalCode_[510] = {};
    uint8_t tempLen_[19] = {};
    uint16_t tempCode_[19] = {};
    uint8_t distanceLen_[14] = {};
    uint16_t distanceCode_[14] = {};

    uint64_t bitBuffer_ = 0;
    int bitCount_ = 0;
    std::vector<uint8_t> bytes_;
    int64_t bytesOut_ = 0;
    bool finished_ = false;
};

// Huffman code lengths for the given frequencies, none longer than maxLength; symbols of
// frequency 0 get length 0. With fewer than two used symbols every length is 0. Exposed
// for tests.
std::vector<uint8_t> LzhCodeLengths(const std::vector<uint32_t>& freq, int maxLength);
