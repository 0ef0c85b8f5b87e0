// Material folders: listing a folder's material names for the pickers and the material
// manager (the project's names, then the runtime package's names the project lacks, marked
// " <Velk>"), and resolving a material name from the data to a file. The data holds names
// in the code page, without folder and extension; file names are converted for the lookup.
#pragma once

#include <string>
#include <string_view>
#include <vector>

using TExtensionList = std::vector<std::string>;

// Lower case, without the dot, tried in this order.
extern const TExtensionList ImageExtensions; // bmp, png, xyz
extern const TExtensionList MusicExtensions; // mid, wav
extern const TExtensionList SoundExtensions; // wav
extern const TExtensionList MovieExtensions; // avi, mpg

// The fourteen material folders of a project, in alphabetical order.
extern const std::vector<std::string> MaterialFolderNames;
// The extension list of a material folder ("Music" -> MusicExtensions; the picture folders
// -> ImageExtensions); nullptr for a name that is no material folder.
const TExtensionList* MaterialFolderExtensions(std::string_view folderName);

inline constexpr std::string_view RuntimePackageMark = " <Velk>";

// Fills target with the names of the project's folder (ProjectFolder + folderName), then
// the names of the runtime package's folder that the project lacks (compared without regard
// to case), each followed by the mark. Each run is sorted by itself. Shows the hourglass.
void ListMaterials(std::vector<std::string>& target, const std::string& folderName,
                   const TExtensionList& extensions);
// Fills list with the names (without extension, in the code page) of the folder's files
// whose lowered extension is in the list, once per name without regard to case, sorted with
// CompareMaterialNames. Folders, hidden (dot) files and names the code page cannot hold are
// left out.
void ListMaterialFolder(std::vector<std::string>& list, const std::string& folderPath,
                        const TExtensionList& extensions);

// Natural order: each name splits after LastNonDigitPos into a prefix and a trailing digit
// run; prefixes compare without regard to case, digit runs as numbers of any length (leading
// zeros do not count, an empty run is 0). Negative, zero or positive, as a < b, a == b, a > b.
int CompareMaterialNames(std::string_view a, std::string_view b);
// The 1-based position of the last byte that is not '0' to '9'; the name's length when every
// byte is a digit (0 for the empty name).
size_t LastNonDigitPos(std::string_view name);

bool HasRuntimePackageMark(std::string_view entry);
// The entry without the mark when it has one, else the entry.
std::string StripRuntimePackageMark(std::string_view entry);

// The file of a material: for each extension in order, the project's file, else for each
// extension the runtime package's file (exact name first, then without regard to letter
// case), else the bare name. An empty name gives "". A name holding "/", "\" or ".." is
// never looked up and gives "" as well, so data cannot point outside the folder.
std::string FindMaterialFile(const std::string& name, const std::string& folderName,
                             const TExtensionList& extensions);
