/*
 * Passes private blocks of raw bytes through the Qt clipboard, with the format number encoded in
 * the MIME type so that blocks of different formats are told apart. Without a clipboard object,
 * setting does nothing and the queries answer false.
 */
#include "Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

std::string ClipboardMimeType(unsigned format)
{
    return "application/x-ardentale-" + std::to_string(format);
}

void ClipboardSetBlock(unsigned format, const std::string& bytes)
{
    auto* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    auto* mime = new QMimeData;
    mime->setData(QString::fromStdString(ClipboardMimeType(format)),
                  QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // The clipboard takes ownership of mime, so it must not be deleted here.
    clipboard->setMimeData(mime);
}

bool ClipboardHasBlock(unsigned format)
{
    auto* clipboard = QGuiApplication::clipboard();
    const QMimeData* mime = clipboard ? clipboard->mimeData() : nullptr;
    return mime && mime->hasFormat(QString::fromStdString(ClipboardMimeType(format)));
}

bool ClipboardGetBlock(unsigned format, std::string& bytes)
{
    bytes.clear();
    // This check also guarantees that neither the clipboard nor its MIME data is null in the
    // chained call below.
    if (!ClipboardHasBlock(format))
        return false;
    const QByteArray data =
        QGuiApplication::clipboard()->mimeData()->data(QString::fromStdString(ClipboardMimeType(format)));
    bytes.assign(data.constData(), static_cast<size_t>(data.size()));
    return true;
}
