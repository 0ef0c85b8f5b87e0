/*
 * Lists the material files of a project and its runtime package, and resolves a chosen name back
 * to a file. ListMaterials reads both folders through ListMaterialFolder and marks the names that
 * come only from the package; FindMaterialFile searches in the same order, project first. Names
 * are held without extension in the code page and converted at the file system boundary.
 * Comparisons use case-folded Unicode, so listing, duplicate removal and sorting agree on which
 * names are equal.
 */
#include "ProjMaterials.h"

#include "CodePage.h"
#include "Hourglass.h"
#include "Paths.h"
#include "ProjSettings.h"

#include <QSet>
#include <QString>

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

// Entries must be lower case, since ListMaterialFolder lowers a file's extension before comparing.
// Their order matters too: FindMaterialFile tries them from left to right, so "bmp" wins over
// "png".
const TExtensionList ImageExtensions = {"bmp", "png", "xyz"};
const TExtensionList MusicExtensions = {"mid", "wav"};
const TExtensionList SoundExtensions = {"wav"};
const TExtensionList MovieExtensions = {"avi", "mpg"};

const std::vector<std::string> MaterialFolderNames = {"Backdrop", "Battle",  "CharSet", "ChipSet", "FaceSet",
                                                      "GameOver", "Monster", "Movie",   "Music",   "Panorama",
                                                      "Picture",  "Sound",   "System",  "Title"};

namespace {

// Converts before folding, so that letters outside ASCII also compare without regard to case.
QString Folded(std::string_view codePageName)
{
    return CodePageToUnicode(codePageName).toCaseFolded();
}

// A key whose plain comparison gives the natural order: the folded prefix, then the digit
// run without leading zeros, padded to ten digits; a longer run is written as ':' (after
// '9'), its length in four digits and the digits, so it sorts after every shorter one.
QString SortKey(std::string_view name)
{
    // "Hero12" splits into "Hero" and "12" and gives "hero0000000012", which sorts after the key
    // of "Hero9". "Hero7" and "Hero007" share one key.
    const size_t split = LastNonDigitPos(name);
    std::string_view digits = name.substr(split);
    while (!digits.empty() && digits.front() == '0')
        digits.remove_prefix(1);
    QString key = Folded(name.substr(0, split));
    const QString run = QString::fromLatin1(digits.data(), static_cast<qsizetype>(digits.size()));
    if (run.size() <= 10)
        key += run.rightJustified(10, QLatin1Char('0'));
    else
        key += QLatin1Char(':') + QString::number(run.size()).rightJustified(4, QLatin1Char('0')) + run;
    return key;
}

void SortNaturally(std::vector<std::string>& names)
{
    std::vector<std::pair<QString, std::string>> keyed;
    keyed.reserve(names.size());
    // Each key is built once here rather than at every comparison. The move is safe beside
    // SortKey(n) because the string is only moved from inside emplace_back, after the key exists.
    for (auto& n : names)
        keyed.emplace_back(SortKey(n), std::move(n));
    // Stable, so names with equal keys, such as "Hero007" and "Hero7", keep the order they came
    // in.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& x, const auto& y) { return QString::compare(x.first, y.first) < 0; });
    names.clear();
    for (auto& [key, n] : keyed)
        names.push_back(std::move(n));
}

std::string LowerAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c + 32);
    return s;
}

// The folder's path as found on disk (its letter case may differ), or the path as given.
std::string MaterialFolderPath(const std::string& base, const std::string& folderName)
{
    const std::string found = FindFolderNoCase(base, folderName);
    // The fallback joins without a separator, so base must end in a slash. If that folder does not
    // exist, ListMaterialFolder yields an empty list.
    return found.empty() ? base + folderName + "/" : found;
}

} // namespace

// Ignores letter case. The three special folders are tested first, because they are also in
// MaterialFolderNames and would otherwise get the image extensions. An unknown folder gives null,
// which callers must check.
const TExtensionList* MaterialFolderExtensions(std::string_view folderName)
{
    auto is = [&](const char* name) { return SameTextIgnoreCase(folderName, name); };
    if (is("Music"))
        return &MusicExtensions;
    if (is("Sound"))
        return &SoundExtensions;
    if (is("Movie"))
        return &MovieExtensions;
    for (const auto& f : MaterialFolderNames)
        if (is(f.c_str()))
            return &ImageExtensions;
    return nullptr;
}

// Gives the position just after the last non-digit, where the trailing number starts: 4 for
// "Hero12". With no non-digit at all it gives the size, so SortKey treats "123" as all prefix and
// no number.
size_t LastNonDigitPos(std::string_view name)
{
    for (size_t i = name.size(); i > 0; --i)
        if (name[i - 1] < '0' || name[i - 1] > '9')
            return i;
    return name.size();
}

// Zero means equal sort keys, not equal names: "Hero7" and "Hero007" compare as 0.
int CompareMaterialNames(std::string_view a, std::string_view b)
{
    return QString::compare(SortKey(a), SortKey(b));
}

bool HasRuntimePackageMark(std::string_view entry)
{
    // The size test comes first because the unsigned subtraction would wrap for an entry shorter
    // than the mark.
    return entry.size() >= RuntimePackageMark.size() &&
           entry.substr(entry.size() - RuntimePackageMark.size()) == RuntimePackageMark;
}

std::string StripRuntimePackageMark(std::string_view entry)
{
    if (HasRuntimePackageMark(entry))
        entry.remove_suffix(RuntimePackageMark.size());
    return std::string(entry);
}

void ListMaterialFolder(std::vector<std::string>& list, const std::string& folderPath,
                        const TExtensionList& extensions)
{
    list.clear();
    const std::string folder = folderPath.empty() ? std::string() : AddTrailingSlash(folderPath);
    std::vector<std::string> files;
    // An empty path means the current directory. A folder that cannot be opened leaves the list
    // empty, without an error.
    if (DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str())) {
        while (const dirent* e = ::readdir(dir))
            if (e->d_name[0] != '.')
                files.emplace_back(e->d_name);
        ::closedir(dir);
    }
    // Byte order first, so that which spelling of a doubled name is kept does not depend
    // on the order of the folder's entries.
    std::sort(files.begin(), files.end());
    QSet<QString> seen;
    for (const auto& file : files) {
        const size_t dot = file.rfind('.');
        if (dot == std::string::npos || dot == 0)
            continue;
        const std::string ext = LowerAscii(file.substr(dot + 1));
        if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end() ||
            !FileExists(folder + file))
            continue;
        bool ok = false;
        std::string name = FileNameToCodePage(file.substr(0, dot), &ok);
        if (!ok)
            continue;
        // Extensions are already cut off, so "Hero.bmp" and "hero.png" are one material. "Hero" is
        // kept, as capitals come first in byte order.
        const QString key = Folded(name);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        list.push_back(std::move(name));
    }
    SortNaturally(list);
}

void ListMaterials(std::vector<std::string>& target, const std::string& folderName,
                   const TExtensionList& extensions)
{
    THourglass hourglass;
    std::vector<std::string> project, package;
    ListMaterialFolder(project, MaterialFolderPath(ProjectFolder, folderName), extensions);
    ListMaterialFolder(package, MaterialFolderPath(GetRuntimePackagePath(), folderName), extensions);
    target.clear();
    QSet<QString> inProject;
    for (const auto& name : project) {
        inProject.insert(Folded(name));
        target.push_back(name);
    }
    // A package name that the project also has is left out, as the project's file would be found
    // first. Package names follow all project names, each group sorted on its own.
    for (const auto& name : package)
        if (!inProject.contains(Folded(name)))
            target.push_back(name + std::string(RuntimePackageMark));
}

// Gives an empty string for an empty or non-plain name, and the name itself when it cannot be
// converted or no file matches, so a non-empty result does not prove that a file exists. The
// package mark is not removed here; list entries must go through StripRuntimePackageMark first.
std::string FindMaterialFile(const std::string& name, const std::string& folderName,
                             const TExtensionList& extensions)
{
    if (name.empty())
        return std::string();
    bool ok = false;
    const std::string fileBase = CodePageToFileName(name, &ok);
    // Characters are checked, not bytes: in a double-byte code page the second byte of a
    // character may be 0x5C, the byte of "\".
    if (!IsPlainFileName(ok ? fileBase : name))
        return std::string();
    if (!ok)
        return name;
    // The folder is the outer loop, so a project file with the last extension still wins over a
    // package file with the first.
    for (const std::string& base : {ProjectFolder, GetRuntimePackagePath()}) {
        const std::string folder = FindFolderNoCase(base, folderName);
        if (folder.empty())
            continue;
        for (const auto& ext : extensions) {
            const std::string file = FindFileNoCase(folder, fileBase + "." + ext);
            if (!file.empty())
                return file;
        }
    }
    return name;
}
