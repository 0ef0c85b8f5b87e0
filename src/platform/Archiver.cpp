/*
 * Runs one textual archive command: it packs the files and folders named in a response list into
 * an LZH archive and reports a result code and a message. Unlha is the entry point; it hands the
 * command to Run, which parses it, gathers the entries and writes them. Failures travel as
 * exceptions up to Unlha, which turns them into codes and text.
 */
#include "Archiver.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "ArchiverFiles.h"
#include "LzhArchive.h"
#include "Streams.h"

namespace {

struct TArchiverCommand {
    std::string archive;
    std::string responseList;
};

bool IsAcceptablePath(const std::string& path)
{
    // Quotes and line breaks are refused because the quote ends the archive path in the command,
    // while the list path runs unquoted to the end of the text.
    return !path.empty() && path.front() == '/' && path.find_first_of("\"\r\n") == std::string::npos;
}

// The one command this archiver knows: a -+ -r2 -d "<archive>" @<response list>
// ("a" creates the archive, "-+" ignores preset options, "-r2" recurses into folders and
// stores paths relative to the base folder, "-d" stores folder members). Both paths are full
// paths; anything else is refused.
TArchiverCommand ParseCommand(const char* text)
{
    static const std::string prefix = "a -+ -r2 -d \"";
    if (!text)
        throw EArchiverError(kArchiverRefusedCommand, "No command");
    const std::string s(text);
    // For a -+ -r2 -d "/x/a.lzh" @/x/list the prefix takes 13 characters and the closing quote is
    // at 21, so the archive path is characters 13 to 20 and the list path starts at 24.
    const size_t close = s.find('"', prefix.size());
    if (s.compare(0, prefix.size(), prefix) != 0 || close == std::string::npos ||
        s.compare(close + 1, 2, " @") != 0)
        throw EArchiverError(kArchiverRefusedCommand, "The command \"" + s + "\" is not supported");
    TArchiverCommand c{s.substr(prefix.size(), close - prefix.size()), s.substr(close + 3)};
    // The first test also rejects an empty archive path, so back() is reached only with a
    // character to read.
    if (!IsAcceptablePath(c.archive) || c.archive.back() == '/' || !IsAcceptablePath(c.responseList))
        throw EArchiverError(kArchiverRefusedCommand, "The command \"" + s + "\" names no full paths");
    return c;
}

int32_t Run(const char* command, std::string& message)
{
    const TArchiverCommand cmd = ParseCommand(command);
    std::string list;
    try {
        list = ReadWholeFile(cmd.responseList);
    } catch (const EStreamError& e) {
        throw EArchiverError(kArchiverReadFailed, e.what());
    }
    TArchiverFileList files;
    files.AddResponseList(list);
    // Keeps the archive from being packed into itself when it lies in a listed folder.
    files.ExcludeFile(cmd.archive);
    const auto& entries = files.Entries();
    try {
        WriteFileAtomically(cmd.archive, [&](TStream& out) {
            TLzhArchiveWriter writer(out);
            for (const TArchiverEntry& e : entries) {
                if (e.folder)
                    writer.AddFolder(e.stored, e.mtime);
                else
                    writer.AddFile(e.stored, e.source, e.mtime);
            }
            // Has to follow the last member and run before the lambda returns, while the output
            // stream is still open.
            writer.Finish();
        });
    } catch (const EFOpenError& e) {
        throw EArchiverError(kArchiverReadFailed, e.what());
    } catch (const EReadError& e) {
        throw EArchiverError(kArchiverReadFailed, e.what());
    } catch (const ELzhError& e) {
        throw EArchiverError(kArchiverRefusedList, e.what());
    } catch (const EStreamError& e) {
        throw EArchiverError(kArchiverWriteFailed, e.what());
    }
    message = std::to_string(entries.size()) + " members written to \"" + cmd.archive + "\"";
    return 0;
}

void PutMessage(char* output, uint32_t outputSize, const std::string& message)
{
    if (!output || outputSize == 0)
        return;
    // One byte is kept for the terminator: a buffer of 10 takes at most 9 bytes of text. Size 0
    // has returned above, as 0 - 1 would wrap to a huge count.
    const size_t n = std::min<size_t>(message.size(), outputSize - 1);
    std::memcpy(output, message.data(), n);
    output[n] = '\0';
}

} // namespace

int32_t Unlha(void* /*window*/, const char* command, char* output, uint32_t outputSize)
{
    std::string message;
    // Stands for every failure that carries no code of its own.
    int32_t result = kArchiverFailed;
    try {
        result = Run(command, message);
    } catch (const EArchiverError& e) {
        result = e.Code();
        message = e.what();
    } catch (const std::bad_alloc&) {
        message = "Out of memory";
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "Unexpected failure";
    }
    // No exception may leave this function, and trouble with the message does not change the
    // result.
    try {
        PutMessage(output, outputSize, message);
    } catch (...) {
    }
    return result;
}
