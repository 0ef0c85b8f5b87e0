/*
 * Turns every call of a sound entry into a stored record and writes the records out as call-like
 * text. The entry list is expanded into one method per entry; each hands its arguments to the
 * PathOf and ValuesOf overloads, whose parameter lists decide what is kept, and then to Record,
 * which appends to calls_ and returns 0. TMelvaneRecording swaps its own recorder in and restores
 * the former backend when it ends, so nested recordings must end in reverse order.
 */
#include "MelvaneRecorder.h"

#include "MelvaneBinding.h"

namespace {

// The recorded values of each kind of entry.
std::vector<int32_t> ValuesOf()
{
    return {};
}
std::vector<int32_t> ValuesOf(int32_t value)
{
    return {value};
}
std::vector<int32_t> ValuesOf(const char*)
{
    return {};
}
std::vector<int32_t> ValuesOf(const char*, int32_t volume, int32_t tempo, int32_t balance)
{
    return {volume, tempo, balance};
}

const char* PathOf()
{
    return nullptr;
}
const char* PathOf(int32_t)
{
    return nullptr;
}
// A null path is recorded as "", the same as an entry without a path.
const char* PathOf(const char* path)
{
    return path ? path : "";
}
const char* PathOf(const char* path, int32_t, int32_t, int32_t)
{
    return PathOf(path);
}

} // namespace

std::string TMelvaneCall::Text() const
{
    std::string s = Entry + "(";
    bool first = true;
    if (!Path.empty() || Values.empty()) {
        s += Path;
        first = Path.empty();
    }
    // The comma depends on what was written before: an empty path with values 80 and 100 gives
    // "(80, 100)", without a leading comma.
    for (int32_t v : Values) {
        if (!first)
            s += ", ";
        s += std::to_string(v);
        first = false;
    }
    return s + ")";
}

int32_t TMelvaneRecorder::Record(const char* entry, const char* path, std::vector<int32_t> values)
{
    calls_.push_back({entry, path ? path : "", std::move(values)});
    return 0;
}

#define MELVANE_RECORD_ENTRY(name, kind)                                                                     \
    int32_t TMelvaneRecorder::name(MELVANE_PARAMS_##kind)                                                    \
    {                                                                                                        \
        return Record("Melvane" #name, PathOf(MELVANE_ARGS_##kind), ValuesOf(MELVANE_ARGS_##kind));          \
    }
MELVANE_ENTRIES(MELVANE_RECORD_ENTRY)
#undef MELVANE_RECORD_ENTRY

std::string TMelvaneRecorder::Text() const
{
    std::string s;
    for (const TMelvaneCall& c : calls_)
        s += c.Text() + "\n";
    return s;
}

std::vector<std::string> TMelvaneRecorder::Entries() const
{
    std::vector<std::string> names;
    for (const TMelvaneCall& c : calls_)
        names.push_back(c.Entry);
    return names;
}

TMelvaneRecording::TMelvaneRecording() : previous_(MelvaneBackendOverride())
{
    SetMelvaneBackend(&recorder_);
}

TMelvaneRecording::~TMelvaneRecording()
{
    SetMelvaneBackend(previous_);
}
