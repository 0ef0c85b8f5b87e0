/*
 * Copies files and folder trees in one blocking run. Execute resets the run's state, has Plan turn
 * the sources into source/target pairs, adds up their sizes and hands the pairs in order to
 * CopyOne, which goes through CopyFolder or straight to CopyFile. A step that returns false ends
 * the run: Fail has then stored a message, or a cancel has set FAborted. FDone and FTotal are
 * shared by the steps and drive the progress bar. What was copied before a failure stays in place.
 */
#include "FileOperation.h"

#include "MessageBoxService.h"
#include "Streams.h"
#include "Utilities.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QWidget>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Also the interval at which a cancel is noticed inside a file, since Progress runs once per
// block.
constexpr int64_t BlockSize = 256 * 1024;
// The bar counts in fixed steps because QProgressDialog takes int values, which a byte total can
// exceed.
constexpr int ProgressSteps = 1000;

// Raised inside a file write to abandon it; the temporary file is removed.
struct TCopyCancelled {};

QString Shown(const std::string& Path)
{
    return QDir::toNativeSeparators(QFile::decodeName(Path.c_str()));
}

// Only these two characters make a name a pattern; "a[1].txt" is looked up literally.
bool HasWildcards(const std::string& Name)
{
    return Name.find_first_of("*?") != std::string::npos;
}

// Links count as 0 because CopyFile recreates them without reading their contents: a folder with a
// 300-byte file and a link to a large one gives 300.
int64_t TreeBytes(const fs::path& Path)
{
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(Path, ec)))
        return 0;
    if (fs::is_regular_file(Path, ec))
        return static_cast<int64_t>(fs::file_size(Path, ec));
    int64_t total = 0;
    if (fs::is_directory(Path, ec))
        for (const auto& entry : fs::recursive_directory_iterator(Path, ec))
            if (!entry.is_symlink(ec) && entry.is_regular_file(ec))
                total += static_cast<int64_t>(entry.file_size(ec));
    return total;
}

// "name (2).ext", "name (3).ext", ... : the first that does not exist.
std::string FreeName(const fs::path& Target)
{
    // Only the last extension is split off, so "a.tar.gz" becomes "a.tar (2).gz".
    const std::string stem = Target.stem().string();
    const std::string ext = Target.extension().string();
    std::error_code ec;
    for (int n = 2;; ++n) {
        fs::path candidate = Target.parent_path() / (stem + " (" + std::to_string(n) + ")" + ext);
        // The link itself is tested, so a name held by a dangling link counts as taken.
        if (!fs::exists(fs::symlink_status(candidate, ec)))
            return candidate.string();
    }
}

} // namespace

TFileOperation::TFileOperation(QObject* Owner) : QObject(Owner) {}

// May be null when the owner is no widget and no window of the application is active.
QWidget* TFileOperation::ParentWindow() const
{
    if (auto* widget = qobject_cast<QWidget*>(parent()))
        return widget->window();
    return QApplication::activeWindow();
}

// The result is always false, so that callers can write "return Fail(...)". The text is kept for
// ErrorText even when foNoErrorUI suppresses the box.
bool TFileOperation::Fail(const QString& Text)
{
    FErrorText = Text;
    if (!(Options & foNoErrorUI))
        ShowErrorBox(Text, ParentWindow());
    return false;
}

// Bytes are counted even without a window; only with one can the result be false, which means the
// user cancelled.
bool TFileOperation::Progress(int64_t Bytes)
{
    FDone += Bytes;
    if (!FProgress)
        return true;
    // With 3 MB of 12 MB done this gives 3 * 1000 / 12 = 250. An empty total is treated as
    // complete instead of dividing by zero.
    const int value = FTotal > 0 ? static_cast<int>(FDone * ProgressSteps / FTotal) : ProgressSteps;
    // Held at 999 at most, also when a file has grown since it was measured; Execute sets the full
    // value after the last item.
    FProgress->setValue(std::min(value, ProgressSteps - 1));
    FireNotify(OnProgress, this);
    // The copy keeps the event loop from running, so waiting events are handled here; a click on
    // Cancel then shows in the test below.
    QCoreApplication::processEvents();
    if (FProgress->wasCanceled()) {
        FAborted = true;
        return false;
    }
    return true;
}

bool TFileOperation::Execute(int FunctionCode)
{
    if (FunctionCode != FO_COPY)
        throw std::invalid_argument("TFileOperation: unsupported function code");
    FErrorText.clear();
    FAborted = false;
    FDone = 0;
    FTotal = 0;
    FReplaceAll = (Options & foNoConfirmation) != 0;

    // Planning comes before any writing, so a missing source fails the run while the destinations
    // are still untouched.
    std::vector<TCopyItem> items;
    if (!Plan(items))
        return false;
    for (const TCopyItem& item : items)
        FTotal += TreeBytes(item.Source);

    // The window belongs to this call; FProgress only borrows it.
    std::unique_ptr<QProgressDialog> progress;
    if (!(Options & foSilent)) {
        progress = std::make_unique<QProgressDialog>(tr("Copying..."), tr("Cancel"), 0, ProgressSteps,
                                                     ParentWindow());
        progress->setWindowTitle(tr("Copying"));
        progress->setWindowModality(Qt::WindowModal);
        progress->setMinimumDuration(500);
        // Without these two the window would reset and hide itself on reaching its maximum; it is
        // to go away with the local pointer.
        progress->setAutoClose(false);
        progress->setAutoReset(false);
        progress->setValue(0);
        FProgress = progress.get();
    }
    // Declared after the window and therefore destroyed before it, so FProgress is null by the
    // time the window is deleted, on each return and on an exception.
    struct TReset {
        QProgressDialog*& Slot;
        ~TReset() { Slot = nullptr; }
    } reset{FProgress};

    for (const TCopyItem& item : items) {
        if (FProgress)
            FProgress->setLabelText(tr("Copying \"%1\"").arg(Shown(item.Source)));
        if (!CopyOne(item))
            return false;
    }
    if (FProgress)
        FProgress->setValue(ProgressSteps);
    return true;
}

// No sources is a success with nothing to do. With foMultiDestFiles there must be at least one
// destination per source, and surplus ones are ignored.
bool TFileOperation::Plan(std::vector<TCopyItem>& Items)
{
    const bool multi = Options & foMultiDestFiles;
    if (Sources.empty())
        return true;
    if (Destinations.empty() || (multi && Destinations.size() < Sources.size()))
        return Fail(tr("No destination is given for the files to copy."));
    std::error_code ec;
    for (size_t i = 0; i < Sources.size(); ++i) {
        const fs::path source(Sources[i]);
        const std::string destination = multi ? Destinations[i] : Destinations[0];
        std::vector<fs::path> matches;
        if (HasWildcards(source.filename().string())) {
            // The expression is anchored at both ends, so "*.txt" does not match "a.txt.bak". A
            // pattern that matches nothing adds no items and is no error.
            const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(
                QFile::decodeName(source.filename().string().c_str())));
            const fs::path folder = source.parent_path().empty() ? fs::path(".") : source.parent_path();
            for (const auto& entry : fs::directory_iterator(folder, ec)) {
                if ((Options & foFilesOnly) && !entry.is_regular_file(ec))
                    continue;
                if (pattern.match(QFile::decodeName(entry.path().filename().string().c_str())).hasMatch())
                    matches.push_back(entry.path());
            }
            // Directory iteration has no defined order; sorting makes the order of copies and
            // questions repeatable.
            std::sort(matches.begin(), matches.end());
        } else {
            // Tests the link itself, so a dangling link is still a valid source.
            if (!fs::exists(fs::symlink_status(source, ec)))
                return Fail(tr("Cannot copy \"%1\": the file does not exist.").arg(Shown(Sources[i])));
            matches.push_back(source);
        }
        // A folder receives the sources; a single source may also name its target file.
        const bool intoFolder = fs::is_directory(destination, ec) || destination.ends_with('/') ||
                                HasWildcards(source.filename().string()) || (!multi && Sources.size() > 1);
        // "/a/x.txt" with destination "/b" becomes "/b/x.txt" if "/b" is a folder; as the only
        // source, with "/b" missing, it becomes the file "/b".
        for (const fs::path& match : matches)
            Items.push_back({match.string(),
                             intoFolder ? (fs::path(destination) / match.filename()).string() : destination});
    }
    return true;
}

bool TFileOperation::EnsureFolder(const std::string& Folder)
{
    std::error_code ec;
    // An empty name comes from a target without a folder part, which lies in the current folder.
    if (Folder.empty() || fs::is_directory(Folder, ec))
        return true;
    if (!(Options & (foNoConfirmMkdir | foNoConfirmation)) &&
        AskYesNo(tr("The folder \"%1\" does not exist.\nDo you want to create it?").arg(Shown(Folder)),
                 ParentWindow()) != IDYES) {
        // Declining counts as a cancel: the whole run ends, without an error text.
        FAborted = true;
        return false;
    }
    fs::create_directories(Folder, ec);
    if (ec || !fs::is_directory(Folder, ec))
        return Fail(tr("Cannot create the folder \"%1\".").arg(Shown(Folder)));
    return true;
}

bool TFileOperation::CopyOne(const TCopyItem& Item)
{
    std::error_code ec;
    const fs::path target(Item.Target);
    if (!EnsureFolder(target.parent_path().string()))
        return false;
    // The status is that of the link, not of what it points to, so a link to a folder goes to
    // CopyFile and is copied as a link.
    const auto status = fs::symlink_status(Item.Source, ec);
    if (fs::is_directory(status))
        return CopyFolder(Item.Source, Item.Target);
    return CopyFile(Item.Source, Item.Target);
}

bool TFileOperation::CopyFolder(const std::string& Source, const std::string& Target)
{
    std::error_code ec;
    // Both paths are resolved so that different spellings of one folder compare equal; the weak
    // form allows for a target that does not exist yet.
    const fs::path source = fs::weakly_canonical(Source, ec);
    const fs::path target = fs::weakly_canonical(Target, ec);
    // Compares whole path parts. For "/a/b" into "/a/b/c" the source is used up and the copy is
    // refused, since it would descend into its own output; "/a/bc" differs in its second part and
    // passes.
    const auto [end, rest] = std::mismatch(source.begin(), source.end(), target.begin(), target.end());
    if (end == source.end())
        return Fail(tr("Cannot copy \"%1\" into itself.").arg(Shown(Source)));
    if (fs::exists(target, ec) && !fs::is_directory(target, ec))
        return Fail(
            tr("Cannot copy \"%1\": a file named \"%2\" is in the way.").arg(Shown(Source), Shown(Target)));
    // An existing folder is no error here, so the source's entries are merged into it.
    fs::create_directories(target, ec);
    if (ec)
        return Fail(tr("Cannot create the folder \"%1\".").arg(Shown(Target)));
    // The names are collected before the first copy, so the listing is not affected by it.
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(Source, ec))
        entries.push_back(entry.path());
    if (ec)
        return Fail(tr("Cannot read the folder \"%1\".").arg(Shown(Source)));
    std::sort(entries.begin(), entries.end());
    for (const fs::path& entry : entries) {
        const std::string to = (target / entry.filename()).string();
        const bool ok = fs::is_directory(fs::symlink_status(entry, ec)) ? CopyFolder(entry.string(), to)
                                                                        : CopyFile(entry.string(), to);
        if (!ok)
            return false;
    }
    return true;
}

bool TFileOperation::CopyFile(const std::string& Source, const std::string& SourceTarget)
{
    std::error_code ec;
    std::string target = SourceTarget;
    const auto status = fs::symlink_status(target, ec);
    if (fs::exists(status)) {
        // Source and target are the same file. With foRenameOnCollision this is allowed and yields
        // a second copy under a free name.
        if (fs::equivalent(Source, target, ec) && !(Options & foRenameOnCollision))
            return Fail(tr("Cannot copy \"%1\" onto itself.").arg(Shown(Source)));
        if (fs::is_directory(status))
            return Fail(tr("Cannot copy \"%1\": a folder named \"%2\" is in the way.")
                            .arg(Shown(Source), Shown(target)));
        // Takes precedence over foNoConfirmation: with both options set nothing is replaced.
        if (Options & foRenameOnCollision)
            target = FreeName(target);
        else if (!FReplaceAll) {
            const int answer = AppMessageBox(
                tr("The file \"%1\" already exists.\nDo you want to replace it?").arg(Shown(target)),
                MB_YESNOCANCEL | MB_ICONQUESTION, ParentWindow());
            if (answer == IDNO) {
                // A skipped file counts as done, otherwise the bar would fall short by its size.
                // The result is true so that the run goes on.
                FDone += TreeBytes(Source);
                return true;
            }
            // Any answer other than yes or no cancels the whole run.
            if (answer != IDYES) {
                FAborted = true;
                return false;
            }
        }
    }
    if (fs::is_symlink(fs::symlink_status(Source, ec))) {
        // copy_symlink does not overwrite, so an existing target has to go first.
        fs::remove(target, ec);
        fs::copy_symlink(Source, target, ec);
        if (ec)
            return Fail(tr("Cannot copy \"%1\" to \"%2\".").arg(Shown(Source), Shown(target)));
        return true;
    }
    try {
        TFileStream in(Source, TFileMode::fmOpenRead);
        std::vector<char> block(static_cast<size_t>(BlockSize));
        WriteFileAtomically(target, [&](TStream& out) {
            for (;;) {
                // A 600 KB file arrives as blocks of 256, 256 and 88 KB; the next read returns 0
                // and ends the loop.
                const int64_t n = in.Read(block.data(), BlockSize);
                if (n <= 0)
                    break;
                out.WriteBuffer(block.data(), n);
                // An exception is the way out because a normal return would tell the writer that
                // the content is complete.
                if (!Progress(n))
                    throw TCopyCancelled();
            }
        });
    } catch (const TCopyCancelled&) {
        // Progress has already set FAborted, so no error is reported.
        return false;
    } catch (const std::exception& e) {
        return Fail(tr("Cannot copy \"%1\" to \"%2\".\n%3")
                        .arg(Shown(Source), Shown(target), QString::fromLocal8Bit(e.what())));
    }
    // Set after the content, since writing changes the time. A failure to carry over the time or
    // the permissions does not fail the copy.
    fs::last_write_time(target, fs::last_write_time(Source, ec), ec);
    fs::permissions(target, fs::status(Source, ec).permissions(), ec);
    return true;
}
