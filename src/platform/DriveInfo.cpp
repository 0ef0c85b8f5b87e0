/*
 * Lists the mounted file systems as drives and answers which drive a path is on, whether it is
 * ready and whether it is empty. TSystemDriveInfo builds the list from two mount tables and the
 * block devices' removable flags, and the queries of TDriveInfo work on whatever Drives returns.
 * CurrentDriveInfo hands out the installed object or else the system one. The tables are read
 * again on each Drives call, so the answers follow mounts and unmounts.
 */
#include "DriveInfo.h"

#include "Paths.h"

#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

// Mount tables write blanks and other bytes in a field as octal escapes ("\040").
std::string Unescape(const std::string& field)
{
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // The three digits must lie inside the field: "/mnt/My\040Disk" becomes "/mnt/My Disk",
        // while a backslash without three octal digits after it is kept as it is.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string oct = field.substr(i + 1, 3);
            if (oct.size() == 3 && oct.find_first_not_of("01234567") == std::string::npos) {
                out += static_cast<char>(std::stoi(oct, nullptr, 8));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

struct TMountLine {
    std::string device, mountPoint, fsType;
};

// A table that cannot be opened gives an empty list, not an error.
std::vector<TMountLine> ReadTable(const std::string& file)
{
    std::vector<TMountLine> result;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        TMountLine m;
        if (!(fields >> m.device >> m.mountPoint >> m.fsType) || m.device[0] == '#')
            continue;
        // Unescaping has to wait until the line is split, or a blank inside a path would end the
        // field early.
        m.device = Unescape(m.device);
        m.mountPoint = Unescape(m.mountPoint);
        // Entries without a folder, such as swap space with "none" as its mount point, are left
        // out.
        if (!m.mountPoint.empty() && m.mountPoint[0] == '/')
            result.push_back(m);
    }
    return result;
}

bool StartsWith(const std::string& s, const std::string& prefix)
{
    return s.rfind(prefix, 0) == 0;
}

std::string BaseName(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsFloppyDevice(const std::string& device)
{
    return StartsWith(device, "/dev/fd");
}

bool IsCdDevice(const std::string& device, const std::string& fsType)
{
    const std::string name = BaseName(device);
    return StartsWith(name, "sr") || StartsWith(name, "scd") || StartsWith(name, "cdrom") ||
           fsType == "iso9660" || fsType == "udf";
}

// The block device's "removable" flag; a partition (sdb1) asks its disk (sdb).
bool IsRemovable(const std::string& sysBlock, const std::string& device)
{
    if (!StartsWith(device, "/dev/"))
        return false;
    std::string name = BaseName(device);
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::ifstream in(AddTrailingSlash(sysBlock) + name + "/removable");
        char c = 0;
        // The read fails when there is no such flag file, and the loop goes on with a shortened
        // name.
        if (in >> c)
            return c == '1';
        while (!name.empty() && name.back() >= '0' && name.back() <= '9')
            name.pop_back();
        if (!name.empty() && name.back() == 'p' && name.size() > 1)
            name.pop_back(); // nvme0n1p1 -> nvme0n1
    }
    return false;
}

std::unique_ptr<TDriveInfo>& Installed()
{
    static std::unique_ptr<TDriveInfo> installed;
    return installed;
}

} // namespace

// Picks the drive with the longest root that begins the path: "/mnt/usb/x" belongs to "/mnt/usb/"
// and not to "/". The slash on both sides keeps "/mnt/usb" from claiming "/mnt/usb2".
std::optional<TDriveEntry> TDriveInfo::DriveOf(const std::string& path) const
{
    const std::string target = AddTrailingSlash(path);
    std::optional<TDriveEntry> best;
    for (const auto& d : Drives()) {
        const std::string root = AddTrailingSlash(d.root);
        // Of two file systems mounted on one folder, the later one is on top.
        if (StartsWith(target, root) && (!best || root.size() >= best->root.size())) {
            best = d;
            best->root = root;
        }
    }
    return best;
}

bool TDriveInfo::IsReady(const std::string& path) const
{
    const auto drive = DriveOf(path);
    return drive && drive->mounted && DirectoryExists(drive->root);
}

// Looks at the root of the drive that holds the path, not at the path itself. False also covers a
// drive that is not ready or cannot be read, so it does not prove that files exist.
bool TDriveInfo::IsEmpty(const std::string& path) const
{
    if (!IsReady(path))
        return false;
    DIR* dir = ::opendir(DriveOf(path)->root.c_str());
    if (!dir)
        return false;
    bool empty = true;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") {
            empty = false;
            break;
        }
    }
    ::closedir(dir);
    return empty;
}

TSystemDriveInfo::TSystemDriveInfo(std::string mountsFile, std::string fstabFile, std::string sysBlockFolder)
    : mounts_(std::move(mountsFile)), fstab_(std::move(fstabFile)), sysBlock_(std::move(sysBlockFolder))
{
}

std::vector<TDriveEntry> TSystemDriveInfo::Drives() const
{
    std::vector<TDriveEntry> drives;
    // The order matters: floppy and CD drives can carry the removable flag too, so they are
    // recognised before it is asked.
    auto kindOf = [&](const TMountLine& m) {
        if (IsFloppyDevice(m.device))
            return TDriveKind::Floppy;
        if (IsCdDevice(m.device, m.fsType))
            return TDriveKind::CdRom;
        return IsRemovable(sysBlock_, m.device) ? TDriveKind::Removable : TDriveKind::Fixed;
    };
    for (const auto& m : ReadTable(mounts_))
        drives.push_back({AddTrailingSlash(m.mountPoint), m.device, kindOf(m), true});
    // A floppy drive without a disk is not mounted; fstab still names its mount point.
    for (const auto& m : ReadTable(fstab_)) {
        if (!IsFloppyDevice(m.device))
            continue;
        const std::string root = AddTrailingSlash(m.mountPoint);
        bool known = false;
        // A floppy already listed from the mount table keeps its mounted entry and is not added a
        // second time.
        for (const auto& d : drives)
            known = known || d.root == root;
        if (!known)
            drives.push_back({root, m.device, TDriveKind::Floppy, false});
    }
    return drives;
}

// The reference to an installed object holds only as long as that object lives, so it should not
// be kept across a SetDriveInfo call.
const TDriveInfo& CurrentDriveInfo()
{
    static TSystemDriveInfo system;
    return Installed() ? *Installed() : system;
}

// Takes ownership of info and returns the object installed before, which may be null. Passing null
// brings the system drives back.
std::unique_ptr<TDriveInfo> SetDriveInfo(std::unique_ptr<TDriveInfo> info)
{
    std::swap(Installed(), info);
    return info;
}
