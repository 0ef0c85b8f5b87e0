// Compressed integers and length-prefixed strings. The first byte chooses, bit by bit and
// repeating, whether the next item is an integer or a string; the rest is read item by item
// until the stream ends. The memory-stream path and the general path must read the same
// items and stop at the same place; the items written again must read back unchanged.
#include "FuzzSupport.h"

#include "Ber.h"

#include <variant>
#include <vector>

namespace {

using TItem = std::variant<int32_t, std::string>;

bool IsString(uint8_t pattern, size_t k)
{
    return (pattern >> (k % 8)) & 1;
}

// Reads items until the first read error; returns them and where the stream stood then.
std::vector<TItem> ReadItems(TStream& stream, uint8_t pattern, int64_t& stop)
{
    std::vector<TItem> items;
    try {
        for (size_t k = 0;; ++k) {
            if (IsString(pattern, k)) {
                std::string s = "unchanged";
                try {
                    ReadBERString(stream, s);
                } catch (const EReadError&) {
                    FUZZ_CHECK(s == "unchanged");
                    throw;
                }
                items.emplace_back(std::move(s));
            } else {
                items.emplace_back(ReadBER(stream));
            }
        }
    } catch (const EReadError&) {
    }
    stop = stream.Position();
    return items;
}

std::string LoadSave(const std::string& bytes)
{
    if (bytes.empty())
        return bytes;
    const uint8_t pattern = static_cast<uint8_t>(bytes[0]);
    TMemoryStream memory(bytes);
    memory.SetPosition(1);
    TFuzzPlainStream plain(bytes);
    plain.SetPosition(1);
    int64_t memoryStop = 0, plainStop = 0;
    const std::vector<TItem> items = ReadItems(memory, pattern, memoryStop);
    FUZZ_CHECK(ReadItems(plain, pattern, plainStop) == items);
    FUZZ_CHECK(memoryStop == plainStop);

    TMemoryStream out;
    out.WriteByte(pattern);
    for (const TItem& item : items) {
        if (const int32_t* v = std::get_if<int32_t>(&item)) {
            const int64_t before = out.Position();
            WriteBER(out, *v);
            FUZZ_CHECK(out.Position() - before == BERSize(*v));
            TMemoryStream sized;
            WriteBER(sized, *v, true);
            FUZZ_CHECK(sized.Size() == BERSize(*v) + 1 && sized.Bytes()[0] == BERSize(*v));
        } else {
            WriteBERString(out, std::get<std::string>(item));
        }
    }
    return out.Bytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string saved = LoadSave(FuzzBytes(data, size));
    FuzzCheckSaveReloads(saved, LoadSave);
    return 0;
}
