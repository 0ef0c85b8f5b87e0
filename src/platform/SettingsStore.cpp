#include "SettingsStore.h"

#include "ProfileFile.h"

#include <QByteArray>
#include <QSettings>
#include <QString>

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

} // namespace

TSettingsStore::TSettingsStore()
    : settings_(
          std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "Orrel", "Ardentale"))
{
}

TSettingsStore::TSettingsStore(const std::string& fileName)
    : settings_(std::make_unique<QSettings>(QString::fromStdString(fileName), QSettings::NativeFormat))
{
}

TSettingsStore::~TSettingsStore() = default;

std::string TSettingsStore::FileName() const
{
    return settings_->fileName().toStdString();
}

bool TSettingsStore::ValueExists(const std::string& name) const
{
    return settings_->contains(Key(name));
}

std::string TSettingsStore::ReadString(const std::string& name, const std::string& defaultValue) const
{
    const QVariant v = settings_->value(Key(name));
    if (!v.isValid())
        return defaultValue;
    // Text that is valid UTF-8 is stored as text, so the file stays readable; other bytes
    // are stored as a byte array. Either way the same bytes come back.
    if (v.typeId() == QMetaType::QByteArray)
        return Bytes(v.toByteArray());
    return Bytes(v.toString().toUtf8());
}

int32_t TSettingsStore::ReadInteger(const std::string& name, int32_t defaultValue) const
{
    const QVariant v = settings_->value(Key(name));
    if (!v.isValid())
        return defaultValue;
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
    const QVariant v = settings_->value(Key(name));
    if (!v.isValid())
        return std::nullopt;
    return Bytes(v.toByteArray());
}

void TSettingsStore::WriteString(const std::string& name, const std::string& value)
{
    const QByteArray bytes = ToByteArray(value);
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() == bytes)
        settings_->setValue(Key(name), text);
    else
        settings_->setValue(Key(name), bytes);
    Flush();
}

void TSettingsStore::WriteInteger(const std::string& name, int32_t value)
{
    settings_->setValue(Key(name), value);
    Flush();
}

void TSettingsStore::WriteBool(const std::string& name, bool value)
{
    WriteInteger(name, value ? 1 : 0);
}

void TSettingsStore::WriteBinary(const std::string& name, const std::string& bytes)
{
    settings_->setValue(Key(name), ToByteArray(bytes));
    Flush();
}

void TSettingsStore::DeleteValue(const std::string& name)
{
    settings_->remove(Key(name));
    Flush();
}

void TSettingsStore::Flush()
{
    settings_->sync();
    if (settings_->status() == QSettings::NoError)
        return;
    const std::string fileName = FileName();
    // QSettings keeps an error status for good; start over from the file so that a later
    // write is judged by itself.
    settings_.reset();
    settings_ = std::make_unique<QSettings>(QString::fromStdString(fileName), QSettings::NativeFormat);
    throw ESettingsError("Unable to write the settings to " + fileName);
}
