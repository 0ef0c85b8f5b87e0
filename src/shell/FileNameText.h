// File names as the system spells them (bytes) and as windows show them (text).
#pragma once

#include <QFile>
#include <QString>

#include <string>

inline QString FileNameToText(const std::string& Name)
{
    return QFile::decodeName(QByteArray::fromStdString(Name));
}

inline std::string TextToFileName(const QString& Text)
{
    return QFile::encodeName(Text).toStdString();
}
