/*
 * Compresses bytes handed over in pieces into a bit stream of blocks. Write copies input into a
 * sliding buffer and Compress turns it into literals and matches, found through hash chains over
 * recent positions. Literal and Match collect these codes with their frequencies until a block is
 * full; SendBlock then builds the Huffman tables, writes them and the codes through PutBits, and
 * starts counting afresh. Positions are absolute offsets in the input, so chains stay valid when
 * the buffer slides. Finish must come last, since Compress holds back the final bytes.
 */
#include "LzhEncoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr int kWindowBits = 13;
constexpr int64_t kWindow = int64_t(1) << kWindowBits; // distances 1 to kWindow - 1 are used
constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 256;
constexpr int kLiteralSymbols = 256 + kMaxMatch - kMinMatch + 1; // 510
constexpr int kTempSymbols = 19;
constexpr int kDistanceSymbols = kWindowBits + 1; // 14
constexpr int kLiteralCountBits = 9;
constexpr int kTempCountBits = 5;
constexpr int kDistanceCountBits = 4;
constexpr int kMaxCodeLength = 16;
// While more input may come, a byte is coded only when 258 more follow it, so a match at it or at
// the next byte can reach the full 256 however the input was split.
constexpr int64_t kLookahead = kMaxMatch + 2;
constexpr size_t kBufferSize = 256 * 1024;
constexpr int kHashBits = 15;
constexpr int kMaxChain = 128;
constexpr int kGoodLength = 16; // a match this long is looked past with a quarter of the chain
constexpr int kLazyLimit = 32;
constexpr size_t kOutputChunk = 64 * 1024;

int BitLength(unsigned v)
{
    int n = 0;
    while (v) {
        ++n;
        v >>= 1;
    }
    return n;
}

// Canonical codes: shorter codes first, equal lengths in symbol order.
void MakeCodes(const uint8_t* lengths, int count, uint16_t* codes)
{
    unsigned perLength[kMaxCodeLength + 1] = {};
    for (int i = 0; i < count; ++i)
        ++perLength[lengths[i]];
    // Unused symbols must not count here, or the first codes would start too high.
    perLength[0] = 0;
    unsigned next[kMaxCodeLength + 2] = {};
    unsigned code = 0;
    for (int bits = 1; bits <= kMaxCodeLength; ++bits) {
        // For the lengths 2, 1, 3, 3 the first codes are 0, then (0 + 1) * 2 = 2, then (2 + 1) * 2
        // = 6, which gives the symbols 10, 0, 110 and 111.
        code = (code + perLength[bits - 1]) << 1;
        next[bits] = code;
    }
    for (int i = 0; i < count; ++i)
        codes[i] = lengths[i] ? static_cast<uint16_t>(next[lengths[i]]++) : 0;
}

int UsedSymbols(const std::vector<uint32_t>& freq, int& last)
{
    int used = 0;
    last = 0;
    for (size_t i = 0; i < freq.size(); ++i)
        if (freq[i]) {
            ++used;
            last = static_cast<int>(i);
        }
    return used;
}

// Walks the literal table's code lengths as the temporary table codes them: a length k as
// symbol k + 2; runs of zeros as symbol 0 (one zero), 1 with 4 bits (3 to 18 zeros) or 2 with
// 9 bits (20 zeros and more); 19 zeros as one zero and a run of 18.
template <class Emit> void WalkLiteralLengths(const uint8_t* lengths, int count, Emit&& emit)
{
    // SendBlock walks once to count these symbols and WriteLiteralLengths once to write them; both
    // must see the same sequence, or a symbol could lack a code.
    int i = 0;
    while (i < count) {
        const int k = lengths[i++];
        if (k != 0) {
            emit(k + 2, 0, 0);
            continue;
        }
        int run = 1;
        while (i < count && lengths[i] == 0) {
            ++i;
            ++run;
        }
        if (run <= 2) {
            for (int r = 0; r < run; ++r)
                emit(0, 0, 0);
        } else if (run <= 18) {
            emit(1, 4, run - 3);
        } else if (run == 19) {
            // Four extra bits reach only 3 + 15 = 18 zeros and the 9-bit form starts at 20.
            emit(0, 0, 0);
            emit(1, 4, 15);
        } else {
            emit(2, kLiteralCountBits, run - 20);
        }
    }
}

// Number of equal leading bytes of a and b, at most limit; eight at a time where possible.
int CommonLength(const uint8_t* a, const uint8_t* b, int limit)
{
    int n = 0;
    while (n + 8 <= limit) {
        uint64_t x = 0, y = 0;
        std::memcpy(&x, a + n, 8);
        std::memcpy(&y, b + n, 8);
        if (x != y) {
            const uint64_t diff = x ^ y;
            if constexpr (std::endian::native == std::endian::little)
                return n + std::countr_zero(diff) / 8;
            break;
        }
        n += 8;
    }
    while (n < limit && a[n] == b[n])
        ++n;
    return n;
}

int TrimmedCount(const uint8_t* lengths, int count)
{
    while (count > 0 && lengths[count - 1] == 0)
        --count;
    return count;
}

} // namespace

std::vector<uint8_t> LzhCodeLengths(const std::vector<uint32_t>& freq, int maxLength)
{
    std::vector<uint8_t> lengths(freq.size(), 0);
    std::vector<int> order;
    for (size_t i = 0; i < freq.size(); ++i)
        if (freq[i])
            order.push_back(static_cast<int>(i));
    const size_t m = order.size();
    if (m < 2)
        return lengths;
    std::vector<uint64_t> weight(freq.begin(), freq.end());
    // Each failed round halves the weights, rounding up so that no used symbol drops to 0; 510
    // equal weights need a depth of only 9.
    for (;;) {
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return weight[a] < weight[b]; });
        // Two-queue construction over the sorted leaves; internal nodes come in rising weight.
        std::vector<uint64_t> w(2 * m - 1);
        std::vector<size_t> parent(2 * m - 1, 0);
        for (size_t i = 0; i < m; ++i)
            w[i] = weight[order[i]];
        size_t leaf = 0, inner = m;
        for (size_t next = m; next < 2 * m - 1; ++next) {
            size_t pair[2];
            // Takes the lighter of the next leaf and the next inner node; inner >= next means no
            // inner node is waiting. Ties go to the leaf, which keeps the tree shallow. Weights 1,
            // 1, 2, 4 give inner nodes of 2, 4 and 8 and the depths 3, 3, 2, 1.
            for (size_t& p : pair)
                p = (leaf < m && (inner >= next || w[leaf] <= w[inner])) ? leaf++ : inner++;
            w[next] = w[pair[0]] + w[pair[1]];
            parent[pair[0]] = parent[pair[1]] = next;
        }
        std::vector<int> depth(2 * m - 1, 0);
        int deepest = 0;
        // Parents have higher indexes than their children, so going down from the root finds each
        // parent's depth already set.
        for (size_t i = 2 * m - 1; i-- > 0;) {
            depth[i] = i == 2 * m - 2 ? 0 : depth[parent[i]] + 1;
            deepest = std::max(deepest, depth[i]);
        }
        if (deepest <= maxLength) {
            for (size_t i = 0; i < m; ++i)
                lengths[order[i]] = static_cast<uint8_t>(depth[i]);
            return lengths;
        }
        // Too deep: flatten the frequencies and build again.
        for (int s : order)
            weight[s] = (weight[s] + 1) / 2;
    }
}

// The clamp keeps a block's count within its 16-bit field. Empty chain heads hold -1, which lies
// below base_ and so ends a search.
TLh5Encoder::TLh5Encoder(TStream& out, size_t blockCodes)
    : out_(out), blockCodes_(std::clamp<size_t>(blockCodes, 1, kLh5MaxBlockCodes)), window_(kBufferSize),
      head_(size_t(1) << kHashBits, -1), prev_(kWindow, -1), literalFreq_(kLiteralSymbols, 0),
      distanceFreq_(kDistanceSymbols, 0)
{
    codes_.reserve(blockCodes_);
    bytes_.reserve(kOutputChunk + 16);
}

void TLh5Encoder::Write(const uint8_t* data, size_t size)
{
    while (size > 0) {
        // Compress(false) leaves at most 258 bytes uncoded, so a full buffer keeps at most 8192 +
        // 258 = 8450 bytes and the slide frees the rest of the 256 KiB.
        if (filled_ - base_ == static_cast<int64_t>(window_.size())) {
            // Keep the window behind the next byte to code and the bytes not yet hashed.
            const int64_t keep = std::max(base_, std::min(pos_ - kWindow, inserted_));
            std::memmove(window_.data(), window_.data() + (keep - base_),
                         static_cast<size_t>(filled_ - keep));
            base_ = keep;
        }
        const size_t room = window_.size() - static_cast<size_t>(filled_ - base_);
        const size_t n = std::min(room, size);
        std::memcpy(window_.data() + (filled_ - base_), data, n);
        filled_ += static_cast<int64_t>(n);
        data += n;
        size -= n;
        Compress(false);
    }
}

void TLh5Encoder::Finish()
{
    if (finished_)
        return;
    // The held-back bytes are coded first, then the unfinished block goes out, then zero bits fill
    // the last byte; empty input gives no output at all.
    Compress(true);
    SendBlock();
    if (bitCount_ > 0)
        PutBits(8 - bitCount_, 0);
    FlushBytes();
    finished_ = true;
}

void TLh5Encoder::InsertUpTo(int64_t at)
{
    for (; inserted_ < at; ++inserted_) {
        // Fewer than three bytes are left to hash, which happens only at the end of the input.
        if (inserted_ + kMinMatch > filled_)
            continue;
        const uint8_t* p = window_.data() + (inserted_ - base_);
        const uint32_t h =
            ((uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16) * 2654435761u) >> (32 - kHashBits);
        // prev_ is a ring in which a position overwrites the link of the one 8192 before it.
        // Linking to the old head before replacing it keeps a chain running from newest to oldest.
        prev_[static_cast<size_t>(inserted_ & (kWindow - 1))] = head_[h];
        head_[h] = inserted_;
    }
}

// Longest earlier occurrence of the bytes at `at` within the window; 0 when shorter than 3.
int TLh5Encoder::FindMatch(int64_t at, int& distance, int chainLimit)
{
    InsertUpTo(at);
    const int maxLength = static_cast<int>(std::min<int64_t>(kMaxMatch, filled_ - at));
    if (maxLength < kMinMatch)
        return 0;
    const uint8_t* here = window_.data() + (at - base_);
    const uint32_t h =
        ((uint32_t(here[0]) | uint32_t(here[1]) << 8 | uint32_t(here[2]) << 16) * 2654435761u) >>
        (32 - kHashBits);
    int best = kMinMatch - 1;
    int64_t candidate = head_[h];
    // A candidate 8192 or more back may have had its link overwritten, and one before base_ has
    // left the buffer, so either ends the walk.
    for (int chain = chainLimit; candidate >= base_ && at - candidate < kWindow && chain > 0; --chain) {
        const uint8_t* there = window_.data() + (candidate - base_);
        if (there[best] == here[best] && there[0] == here[0]) {
            const int length = CommonLength(there, here, maxLength);
            // Of equal lengths the nearest wins. The source may overlap the bytes being coded:
            // distance 1 with length 50 repeats one byte.
            if (length > best) {
                best = length;
                distance = static_cast<int>(at - candidate);
                if (length == maxLength)
                    break;
            }
        }
        candidate = prev_[static_cast<size_t>(candidate & (kWindow - 1))];
    }
    return best >= kMinMatch ? best : 0;
}

// Greedy matching with one step of lazy evaluation: a match is put off by a literal when the
// next position starts a longer one.
void TLh5Encoder::Compress(bool final)
{
    const int64_t limit = final ? filled_ : filled_ - kLookahead;
    while (pos_ < limit) {
        int distance = 0;
        int length = 0;
        // The match found ahead in the previous round is used instead of searching again. It can
        // outlast a call, since the loop may end right after setting it.
        if (pending_) {
            length = pendingLength_;
            distance = pendingDistance_;
            pending_ = false;
        } else {
            length = FindMatch(pos_, distance, kMaxChain);
        }
        if (length == 0) {
            Literal(window_[static_cast<size_t>(pos_ - base_)]);
            ++pos_;
            continue;
        }
        // A match of 32 or more is taken at once. With length 3 here and 5 at the next byte, this
        // byte goes out as a literal and the 5 is in turn compared with the position after it.
        if (length < kLazyLimit && pos_ + 1 < filled_) {
            int nextDistance = 0;
            const int nextLength =
                FindMatch(pos_ + 1, nextDistance, length >= kGoodLength ? kMaxChain / 4 : kMaxChain);
            if (nextLength > length) {
                Literal(window_[static_cast<size_t>(pos_ - base_)]);
                ++pos_;
                pending_ = true;
                pendingLength_ = nextLength;
                pendingDistance_ = nextDistance;
                continue;
            }
        }
        Match(length, distance);
        pos_ += length;
    }
}

void TLh5Encoder::Literal(uint8_t byte)
{
    codes_.push_back({byte, 0});
    ++literalFreq_[byte];
    if (codes_.size() == blockCodes_)
        SendBlock();
}

void TLh5Encoder::Match(int length, int distance)
{
    const auto symbol = static_cast<uint16_t>(length - kMinMatch + 256);
    const auto d = static_cast<uint16_t>(distance - 1);
    codes_.push_back({symbol, d});
    ++literalFreq_[symbol];
    ++distanceFreq_[static_cast<size_t>(BitLength(d))];
    if (codes_.size() == blockCodes_)
        SendBlock();
}

// Code lengths of the temporary and distance tables: the count, then each length in 3 bits,
// 7 and up as 7 followed by one 1 bit per step above 7 and a 0 bit; after the entry at
// `special` a 2-bit count of zero lengths that follow.
void TLh5Encoder::WriteCodeLengths(const uint8_t* lengths, int count, int countBits, int special)
{
    count = TrimmedCount(lengths, count);
    PutBits(countBits, static_cast<uint32_t>(count));
    int i = 0;
    while (i < count) {
        const int k = lengths[i++];
        // Length 9 becomes the six bits 111110: 7 as 111, two steps as 11, then the closing 0.
        if (k <= 6)
            PutBits(3, static_cast<uint32_t>(k));
        else
            PutBits(k - 3, (1u << (k - 3)) - 2);
        // The temporary table passes 3, so zeros at its entries 3 to 5 are skipped by a count; the
        // distance table passes -1, which i never equals, and has no such field.
        if (i == special) {
            int zeros = 0;
            while (zeros < 3 && i + zeros < count && lengths[i + zeros] == 0)
                ++zeros;
            PutBits(2, static_cast<uint32_t>(zeros));
            i += zeros;
        }
    }
}

void TLh5Encoder::WriteLiteralLengths()
{
    const int count = TrimmedCount(literalLen_, kLiteralSymbols);
    PutBits(kLiteralCountBits, static_cast<uint32_t>(count));
    // Needs the temporary table that SendBlock has just set up; if that holds a single symbol, its
    // lengths are 0 and only the extra bits are written.
    WalkLiteralLengths(literalLen_, count, [&](int symbol, int extraBits, int extra) {
        PutBits(tempLen_[symbol], tempCode_[symbol]);
        PutBits(extraBits, static_cast<uint32_t>(extra));
    });
}

// One block: the code count, the three code tables (a table of a single symbol is written as
// a count of 0 and that symbol, and its code takes no bits), then the codes.
void TLh5Encoder::SendBlock()
{
    if (codes_.empty())
        return;
    PutBits(16, static_cast<uint32_t>(codes_.size()));

    int single = 0;
    if (UsedSymbols(literalFreq_, single) >= 2) {
        const std::vector<uint8_t> lengths = LzhCodeLengths(literalFreq_, kMaxCodeLength);
        std::copy(lengths.begin(), lengths.end(), literalLen_);
        MakeCodes(literalLen_, kLiteralSymbols, literalCode_);

        std::vector<uint32_t> tempFreq(kTempSymbols, 0);
        WalkLiteralLengths(literalLen_, TrimmedCount(literalLen_, kLiteralSymbols),
                           [&](int symbol, int, int) { ++tempFreq[static_cast<size_t>(symbol)]; });
        int tempSingle = 0;
        if (UsedSymbols(tempFreq, tempSingle) >= 2) {
            const std::vector<uint8_t> t = LzhCodeLengths(tempFreq, kMaxCodeLength);
            std::copy(t.begin(), t.end(), tempLen_);
            MakeCodes(tempLen_, kTempSymbols, tempCode_);
            WriteCodeLengths(tempLen_, kTempSymbols, kTempCountBits, 3);
        } else {
            std::fill(std::begin(tempLen_), std::end(tempLen_), 0);
            PutBits(kTempCountBits, 0);
            PutBits(kTempCountBits, static_cast<uint32_t>(tempSingle));
        }
        WriteLiteralLengths();
    } else {
        std::fill(std::begin(literalLen_), std::end(literalLen_), 0);
        PutBits(kTempCountBits, 0);
        PutBits(kTempCountBits, 0);
        PutBits(kLiteralCountBits, 0);
        PutBits(kLiteralCountBits, static_cast<uint32_t>(single));
    }

    int distanceSingle = 0;
    // A block without matches also takes the else branch and writes symbol 0, which none of its
    // codes uses.
    if (UsedSymbols(distanceFreq_, distanceSingle) >= 2) {
        const std::vector<uint8_t> lengths = LzhCodeLengths(distanceFreq_, kMaxCodeLength);
        std::copy(lengths.begin(), lengths.end(), distanceLen_);
        MakeCodes(distanceLen_, kDistanceSymbols, distanceCode_);
        WriteCodeLengths(distanceLen_, kDistanceSymbols, kDistanceCountBits, -1);
    } else {
        std::fill(std::begin(distanceLen_), std::end(distanceLen_), 0);
        PutBits(kDistanceCountBits, 0);
        PutBits(kDistanceCountBits, static_cast<uint32_t>(distanceSingle));
    }

    for (const Code& c : codes_) {
        PutBits(literalLen_[c.symbol], literalCode_[c.symbol]);
        if (c.symbol < 256)
            continue;
        const int j = BitLength(c.distance);
        PutBits(distanceLen_[j], distanceCode_[j]);
        // The bit length implies the top bit, so only the bits below it follow: distance 100 is
        // held as 99, binary 1100011, giving symbol 7 and the six bits 100011.
        if (j > 1)
            PutBits(j - 1, c.distance & ((1u << (j - 1)) - 1));
    }
    // Only the codes and counts start over; the window and chains stay, so matches may reach back
    // into earlier blocks.
    codes_.clear();
    std::fill(literalFreq_.begin(), literalFreq_.end(), 0);
    std::fill(distanceFreq_.begin(), distanceFreq_.end(), 0);
}

void TLh5Encoder::PutBits(int count, uint32_t value)
{
    if (count <= 0)
        return;
    // Bits go out highest first. Into an empty buffer, 3 bits of value 5 and 7 bits of value 3
    // make 1010000011: the byte 10100000 is stored and 11 waits. At most 7 bits wait between
    // calls, so 64 bits are ample.
    bitBuffer_ = (bitBuffer_ << count) | (value & ((1u << count) - 1));
    bitCount_ += count;
    while (bitCount_ >= 8) {
        bitCount_ -= 8;
        bytes_.push_back(static_cast<uint8_t>(bitBuffer_ >> bitCount_));
        ++bytesOut_;
    }
    bitBuffer_ &= (uint64_t(1) << bitCount_) - 1;
    if (bytes_.size() >= kOutputChunk)
        FlushBytes();
}

void TLh5Encoder::FlushBytes()
{
    if (bytes_.empty())
        return;
    out_.WriteBuffer(bytes_.data(), static_cast<int64_t>(bytes_.size()));
    bytes_.clear();
}
