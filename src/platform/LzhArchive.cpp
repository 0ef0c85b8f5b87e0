#include "LzhArchive.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace {

constexpr size_t kChunk = 64 * 1024;
constexpr uint8_t kAttrFolder = 0x10;
constexpr uint8_t kAttrArchive = 0x20;

const std::array<uint16_t, 256>& CrcTable()
{
    static const std::array<uint16_t, 256> table = [] {
        std::array<uint16_t, 256> t{};
        for (unsigned i = 0; i < 256; ++i) {
            unsigned c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? (c >> 1) ^ 0xA001u : c >> 1;
            t[i] = static_cast<uint16_t>(c);
        }
        return t;
    }();
    return table;
}

void Put8(std::string& s, unsigned v)
{
    s.push_back(static_cast<char>(v & 0xFF));
}
void Put16(std::string& s, unsigned v)
{
    Put8(s, v);
    Put8(s, v >> 8);
}
void Put32(std::string& s, uint32_t v)
{
    Put16(s, v & 0xFFFF);
    Put16(s, v >> 16);
}
void Poke16(std::string& s, size_t at, unsigned v)
{
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

uint32_t HeaderTime(int64_t mtime)
{
    return static_cast<uint32_t>(std::clamp<int64_t>(mtime, 0, std::numeric_limits<uint32_t>::max()));
}

} // namespace

uint16_t LzhCrc16(uint16_t crc, const void* data, size_t size)
{
    const auto& table = CrcTable();
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i)
        crc = static_cast<uint16_t>((crc >> 8) ^ table[(crc ^ p[i]) & 0xFF]);
    return crc;
}

struct TLzhArchiveWriter::Member {
    const char* method = "-lh0-";
    uint32_t packed = 0;
    uint32_t original = 0;
    uint32_t time = 0;
    uint16_t crc = 0;
    uint8_t attribute = kAttrArchive;
    std::string folder; // components each followed by 0xFF
    std::string name;
};

TLzhArchiveWriter::TLzhArchiveWriter(TStream& out) : out_(out) {}

// Level-2 header: the fixed part, then extended headers (header CRC, file name, folder name,
// attribute), each ending in the size of the next one; the first two bytes hold the size of
// the whole header. A size whose low byte is 0 would read as the end mark, so one padding
// byte follows in that case.
std::string TLzhArchiveWriter::Header(const Member& m) const
{
    std::string h;
    Put16(h, 0);
    h.append(m.method, 5);
    Put32(h, m.packed);
    Put32(h, m.original);
    Put32(h, m.time);
    Put8(h, 0x20);
    Put8(h, 2);
    Put16(h, m.crc);
    Put8(h, 'W'); // Windows NT: readers keep the names' letter case

    std::vector<std::string> extensions;
    extensions.push_back(std::string("\x00\x00\x00", 3));
    extensions.push_back("\x01" + m.name);
    if (!m.folder.empty())
        extensions.push_back("\x02" + m.folder);
    extensions.push_back(std::string("\x40", 1) + static_cast<char>(m.attribute) + '\0');
    size_t crcAt = 0;
    for (const std::string& e : extensions) {
        Put16(h, static_cast<unsigned>(e.size() + 2));
        if (e[0] == '\0')
            crcAt = h.size() + 1;
        h += e;
    }
    Put16(h, 0);
    if ((h.size() & 0xFF) == 0)
        Put8(h, 0);
    if (h.size() > 0xFFFF)
        throw ELzhError("The path is too long for an archive member");
    Poke16(h, 0, static_cast<unsigned>(h.size()));
    Poke16(h, crcAt, LzhCrc16(0, h.data(), h.size()));
    return h;
}

namespace {

// Splits "a/b/c" into the folder part "a\xFFb\xFF" and the name "c"; a folder's path
// ("a/b/") gives only a folder part.
void SplitStoredPath(const std::string& path, std::string& folder, std::string& name)
{
    const size_t slash = path.rfind('/');
    folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::replace(folder.begin(), folder.end(), '/', '\xFF');
}

} // namespace

void TLzhArchiveWriter::AddFolder(const std::string& storedPath, int64_t mtime)
{
    Member m;
    m.method = "-lhd-";
    m.time = HeaderTime(mtime);
    m.attribute = kAttrFolder;
    SplitStoredPath(storedPath.empty() || storedPath.back() == '/' ? storedPath : storedPath + "/", m.folder,
                    m.name);
    out_.WriteBytes(Header(m));
}

namespace {

// Reads the source from its position on in chunks, keeping the CRC and the byte count, until
// its end or until the sink returns false; returns the bytes read.
template <class Sink> uint64_t ReadChunks(TStream& in, uint16_t& crc, Sink&& sink)
{
    std::vector<uint8_t> buffer(kChunk);
    uint64_t total = 0;
    crc = 0;
    for (;;) {
        const int64_t n = in.Read(buffer.data(), static_cast<int64_t>(buffer.size()));
        if (n <= 0)
            break;
        total += static_cast<uint64_t>(n);
        if (total > std::numeric_limits<uint32_t>::max())
            throw ELzhError("The file is too large for an archive member");
        crc = LzhCrc16(crc, buffer.data(), static_cast<size_t>(n));
        if (!sink(buffer.data(), static_cast<size_t>(n)))
            break;
    }
    return total;
}

} // namespace

void TLzhArchiveWriter::Store(TStream& in, uint16_t& crc, uint32_t& original)
{
    in.SetPosition(0);
    original = static_cast<uint32_t>(ReadChunks(in, crc, [&](const uint8_t* data, size_t n) {
        out_.WriteBuffer(data, static_cast<int64_t>(n));
        return true;
    }));
}

bool TLzhArchiveWriter::TryCompress(TStream& in, int64_t expectedSize, uint16_t& crc, uint32_t& original,
                                    uint32_t& packed)
{
    if (expectedSize <= 0)
        return false;
    const int64_t start = out_.Position();
    TLh5Encoder encoder(out_, blockCodes_);
    const auto total = static_cast<int64_t>(ReadChunks(in, crc, [&](const uint8_t* data, size_t n) {
        encoder.Write(data, n);
        // Already as large as the file: storing wins, so stop spending time on it.
        return encoder.BytesOut() < expectedSize;
    }));
    if (encoder.BytesOut() < total)
        encoder.Finish();
    uint8_t more = 0;
    if (encoder.BytesOut() >= total || in.Read(&more, 1) != 0) {
        // Not smaller (or the file grew meanwhile): drop what was written and store instead.
        out_.SetSize(start);
        out_.SetPosition(start);
        return false;
    }
    original = static_cast<uint32_t>(total);
    packed = static_cast<uint32_t>(encoder.BytesOut());
    return true;
}

void TLzhArchiveWriter::AddFile(const std::string& storedPath, const std::string& sourcePath, int64_t mtime)
{
    TFileStream in(sourcePath, TFileMode::fmOpenRead);
    Member m;
    m.time = HeaderTime(mtime);
    SplitStoredPath(storedPath, m.folder, m.name);
    const int64_t headerAt = out_.Position();
    out_.WriteBytes(Header(m)); // placeholder of the same size, completed below
    const int64_t expected = in.Size();
    if (expected > static_cast<int64_t>(std::numeric_limits<uint32_t>::max()))
        throw ELzhError("The file \"" + sourcePath + "\" is too large for an archive member");
    if (TryCompress(in, expected, m.crc, m.original, m.packed)) {
        m.method = "-lh5-";
    } else {
        Store(in, m.crc, m.original);
        m.packed = m.original;
    }
    const int64_t end = out_.Position();
    out_.SetPosition(headerAt);
    out_.WriteBytes(Header(m));
    out_.SetPosition(end);
}

void TLzhArchiveWriter::Finish()
{
    if (finished_)
        return;
    out_.WriteByte(0);
    finished_ = true;
}
