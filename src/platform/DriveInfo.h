// Drive information: which mounted file system (or known floppy mount point) holds a path,
// what kind of device it is, and whether it is ready. The system layer reads the mount
// table and fstab; tests install a fake with drives of their own.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class TDriveKind { Fixed, Removable, Floppy, CdRom };

struct TDriveEntry {
    std::string root;   // mount point with a trailing "/"
    std::string device; // e.g. "/dev/fd0"; may be empty
    TDriveKind kind = TDriveKind::Fixed;
    bool mounted = true; // false: a floppy mount point from fstab with no disk mounted
};

class TDriveInfo {
public:
    virtual ~TDriveInfo() = default;
    // Every drive: the mounted file systems, then floppy mount points that are not mounted.
    virtual std::vector<TDriveEntry> Drives() const = 0;

    // The drive whose root is the longest leading folder of the absolute path.
    std::optional<TDriveEntry> DriveOf(const std::string& path) const;
    // The drive's root exists as a folder and a medium is mounted there.
    bool IsReady(const std::string& path) const;
    // Not ready gives false; otherwise whether the drive's root holds no entry at all.
    bool IsEmpty(const std::string& path) const;
};

// Reads the drives from a mount table (format of /proc/self/mounts), an fstab and the
// block-device folder of sysfs (for the removable flag).
class TSystemDriveInfo : public TDriveInfo {
public:
    TSystemDriveInfo(std::string mountsFile = "/proc/self/mounts", std::string fstabFile = "/etc/fstab",
                     std::string sysBlockFolder = "/sys/block/");
    std::vector<TDriveEntry> Drives() const override;

private:
    std::string mounts_, fstab_, sysBlock_;
};

class TFakeDriveInfo : public TDriveInfo {
public:
    explicit TFakeDriveInfo(std::vector<TDriveEntry> drives = {}) : drives_(std::move(drives)) {}
    std::vector<TDriveEntry> Drives() const override { return drives_; }
    std::vector<TDriveEntry>& Entries() { return drives_; }

private:
    std::vector<TDriveEntry> drives_;
};

// The drive information in use: the system's unless a test installed another.
const TDriveInfo& CurrentDriveInfo();
// Installs a replacement (nullptr returns to the system's); returns the previous one.
std::unique_ptr<TDriveInfo> SetDriveInfo(std::unique_ptr<TDriveInfo> info);
