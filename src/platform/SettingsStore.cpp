#include "SettingsStore.h"

#include "Paths.h"
#include "ProfileFile.h"
#include "Streams.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cerrno>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString Key(const std::string& name)
{
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

std::string Bytes(const QByteArray& a)
{
    return std::string(a.constData(), static_cast<size_t>(a.size()));
}

QByteArray ToByteArray(const std::string& s)
{
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

using TValues = std::map<QString, QVariant>;

// What identifies a version of the file: a new file in its place, or a change, differs.
struct TFileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t modified = 0;
    bool operator==(const TFileStamp&) const = default;
};

TFileStamp StampOf(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return {true, st.st_dev, st.st_ino, st.st_size,
            static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// QSettings serves as the codec of the file's format only, on scratch files of its own in
// the private temporary folder: it never writes the store's file, whose writes could be cut
// short on a full disk without an error.
class TScratchFile {
public:
    TScratchFile() : path_(CreateTempFileFor(GetPrivateTempFolder() + "settings.conf")) {}
    ~TScratchFile() { ::unlink(path_.c_str()); }
    TScratchFile(const TScratchFile&) = delete;
    TScratchFile& operator=(const TScratchFile&) = delete;
    QString Name() const { return QString::fromStdString(path_); }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// The values in the file's bytes; raises ESettingsError when they are not in the format.
TValues Parse(const std::string& bytes)
{
    TValues values;
    if (bytes.empty())
        return values;
    TScratchFile scratch;
    WriteFileAtomically(scratch.Path(), bytes);
    QSettings reader(scratch.Name(), QSettings::NativeFormat);
    for (const QString& key : reader.allKeys())
        values.emplace(key, reader.value(key));
    if (reader.status() != QSettings::NoError)
        throw ESettingsError("The settings are not in their format");
    return values;
}

// A value as text that tells every stored form apart.
QByteArray Canonical(const QVariant& v)
{
    if (v.typeId() == QMetaType::QByteArray)
        return "B" + v.toByteArray();
    if (v.typeId() == QMetaType::QStringList)
        return "L" + v.toStringList().join(QChar(0x1F)).toUtf8();
    return "S" + v.toString().toUtf8();
}

bool SameValues(const TValues& a, const TValues& b)
{
    if (a.size() != b.size())
        return false;
    for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
        if (x->first != y->first || Canonical(x->second) != Canonical(y->second))
            return false;
    return true;
}

// The file's bytes for the values, checked to read back as the same values.
std::string Serialise(const TValues& values)
{
    std::string bytes;
    {
        TScratchFile scratch;
        {
            QSettings writer(scratch.Name(), QSettings::NativeFormat);
            for (const auto& [key, value] : values)
                writer.setValue(key, value);
            writer.sync();
            if (writer.status() != QSettings::NoError)
                throw ESettingsError("The settings could not be prepared");
        }
        bytes = ReadWholeFile(scratch.Path());
    }
    if (!SameValues(Parse(bytes), values))
        throw ESettingsError("The settings did not read back whole (is the disk full?)");
    return bytes;
}

} // namespace

struct TSettingsStore::TState {
    TFileStamp stamp;
    TValues values;
    bool loaded = false;
    // False when the file could not be read: reads give their defaults, writes are refused
    // so that what could not be read is not lost.
    bool readable = true;
};

TSettingsStore::TSettingsStore()
    : fileName_(QSettings(QSettings::NativeFormat, QSettings::UserScope, "Orrel", "Ardentale")
                    .fileName()
                    .toStdString()),
      state_(std::make_unique<TState>())
{
}

TSettingsStore::TSettingsStore(const std::string& fileName)
    : fileName_(fileName), state_(std::make_unique<TState>())
{
}

TSettingsStore::~TSettingsStore() = default;

std::string TSettingsStore::FileName() const
{
    return fileName_;
}

const TSettingsStore::TState& TSettingsStore::Current() const
{
    const TFileStamp stamp = StampOf(fileName_);
    if (state_->loaded && stamp == state_->stamp)
        return *state_;
    state_->loaded = true;
    state_->stamp = stamp;
    state_->values.clear();
    state_->readable = true;
    if (!stamp.exists)
        return *state_;
    try {
        state_->values = Parse(ReadWholeFile(fileName_));
    } catch (const std::exception&) {
        state_->values.clear();
        state_->readable = false;
    }
    return *state_;
}

void TSettingsStore::Change(const std::string& name, const QVariant* value)
{
    const TState& current = Current();
    if (!current.readable)
        throw ESettingsError("Unable to write the settings to " + fileName_ + ": the file cannot be read");
    TValues values = current.values;
    if (value)
        values[Key(name)] = *value;
    else if (values.erase(Key(name)) == 0)
        return;
    try {
        const std::string bytes = Serialise(values);
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(fileName_).parent_path(), ec);
        WriteFileAtomically(fileName_, bytes);
        // What the file holds now, in the forms a read of it gives.
        state_->values = Parse(bytes);
        state_->stamp = StampOf(fileName_);
        state_->loaded = true;
    } catch (const std::exception& e) {
        state_->loaded = false; // the next read looks at the file again
        throw ESettingsError("Unable to write the settings to " + fileName_ + ": " + e.what());
    }
}

bool TSettingsStore::ValueExists(const std::string& name) const
{
    return Current().values.count(Key(name)) != 0;
}

std::string TSettingsStore::ReadString(const std::string& name, const std::string& defaultValue) const
{
    const TValues& values = Current().values;
    const auto it = values.find(Key(name));
    if (it == values.end())
        return defaultValue;
    // Text that is valid UTF-8 is stored as text, so the file stays readable; other bytes
    // are stored as a byte array. Either way the same bytes come back.
    if (it->second.typeId() == QMetaType::QByteArray)
        return Bytes(it->second.toByteArray());
    return Bytes(it->second.toString().toUtf8());
}

int32_t TSettingsStore::ReadInteger(const std::string& name, int32_t defaultValue) const
{
    const TValues& values = Current().values;
    const auto it = values.find(Key(name));
    if (it == values.end())
        return defaultValue;
    const QVariant& v = it->second;
    if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::UInt)
        return static_cast<int32_t>(v.toLongLong());
    return StrToIntDef(ReadString(name, std::string()), defaultValue);
}

bool TSettingsStore::ReadBool(const std::string& name, bool defaultValue) const
{
    return ReadInteger(name, defaultValue ? 1 : 0) != 0;
}

std::optional<std::string> TSettingsStore::ReadBinary(const std::string& name) const
{
    const TValues& values = Current().values;
    const auto it = values.find(Key(name));
    if (it == values.end())
        return std::nullopt;
    return Bytes(it->second.toByteArray());
}

void TSettingsStore::WriteString(const std::string& name, const std::string& value)
{
    const QByteArray bytes = ToByteArray(value);
    const QString text = QString::fromUtf8(bytes);
    const QVariant v = text.toUtf8() == bytes ? QVariant(text) : QVariant(bytes);
    Change(name, &v);
}

void TSettingsStore::WriteInteger(const std::string& name, int32_t value)
{
    const QVariant v(value);
    Change(name, &v);
}

void TSettingsStore::WriteBool(const std::string& name, bool value)
{
    WriteInteger(name, value ? 1 : 0);
}

void TSettingsStore::WriteBinary(const std::string& name, const std::string& bytes)
{
    const QVariant v(ToByteArray(bytes));
    Change(name, &v);
}

void TSettingsStore::DeleteValue(const std::string& name)
{
    Change(name, nullptr);
}
