// Qt image I/O plug-in for XYZ pictures, built into the program as a static plug-in.
#define QT_STATICPLUGIN

#include "PictureFormats.h"

#include "Bitmap.h"
#include "ByteOrder.h"
#include "Streams.h"
#include "VesperXyz.h"

#include <QImageIOHandler>
#include <QImageIOPlugin>
#include <QIODevice>
#include <QSize>
#include <QVariant>

namespace {

// Peeking leaves the four bytes in the device for the read that follows. A shorter device compares
// unequal and gives false.
bool DeviceHoldsXyz(QIODevice* device)
{
    return device && device->peek(4) == QByteArray("XYZ1", 4);
}

class TXyzImageHandler : public QImageIOHandler {
public:
    bool canRead() const override
    {
        if (!DeviceHoldsXyz(device()))
            return false;
        setFormat("xyz");
        return true;
    }

    bool read(QImage* image) override
    {
        // ReadXyz expects the picture at position 0 of its stream, so the rest of the device is
        // copied into a memory stream of its own. Exceptions become false here, the way Qt expects
        // a handler to report failure.
        const QByteArray bytes = device()->readAll();
        TMemoryStream stream(std::string(bytes.constData(), size_t(bytes.size())));
        try {
            TBitmap bitmap;
            ReadXyz(bitmap, stream);
            if (bitmap.Empty())
                return false;
            *image = bitmap.ToQImage();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    bool write(const QImage& image) override
    {
        try {
            TMemoryStream stream;
            // The picture is encoded in memory first, so an encoding error leaves the device
            // untouched; a short write also counts as failure.
            WriteXyz(TBitmap::FromQImage(image), stream);
            return device()->write(stream.Memory(), stream.Size()) == stream.Size();
        } catch (const std::exception&) {
            return false;
        }
    }

    bool supportsOption(ImageOption option) const override { return option == Size; }

    QVariant option(ImageOption option) const override
    {
        if (option != Size || !device())
            return QVariant();
        // Qt can ask for the size before reading, so the header is peeked and nothing is unpacked.
        // Size bytes 40 01 F0 00 (hex) give 320 x 240.
        const QByteArray head = device()->peek(8);
        if (head.size() < 8 || !head.startsWith("XYZ1"))
            return QVariant();
        const auto* p = reinterpret_cast<const uint8_t*>(head.constData());
        return QSize(GetLE16(p + 4), GetLE16(p + 6));
    }
};

} // namespace

class TXyzImagePlugin : public QImageIOPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "XyzImagePlugin.json")
public:
    Capabilities capabilities(QIODevice* device, const QByteArray& format) const override
    {
        // A caller naming the format gets reading and writing without a look at the device.
        // Another name gets nothing, and with no name the device's first bytes decide, for reading
        // alone.
        if (format == "xyz")
            return CanRead | CanWrite;
        if (!format.isEmpty() || !device || !device->isReadable())
            return {};
        return DeviceHoldsXyz(device) ? Capabilities(CanRead) : Capabilities();
    }

    QImageIOHandler* create(QIODevice* device, const QByteArray& format) const override
    {
        // The caller owns the returned handler.
        auto* handler = new TXyzImageHandler;
        handler->setDevice(device);
        handler->setFormat(format.isEmpty() ? QByteArray("xyz") : format);
        return handler;
    }
};

// Defined by the plug-in code that moc writes for the class above.
const QStaticPlugin qt_static_plugin_TXyzImagePlugin();

void RegisterPictureFormats()
{
    // The static's initialiser runs once, so repeated calls do not register the plug-in twice.
    static const bool registered = [] {
        qRegisterStaticPluginFunction(qt_static_plugin_TXyzImagePlugin());
        return true;
    }();
    (void)registered;
}

#include "XyzImagePlugin.moc"
