/*
 * Each picture getter goes through one loader, which registers the compiled-in resources on first
 * use, so callers need no set-up call; a picture that cannot be read comes back as a null QImage.
 */
#include "ShellArt.h"

#include <QtGlobal>

static void InitShellArtResource()
{
    Q_INIT_RESOURCE(ShellArt);
}

void InitShellResources()
{
    static bool done = false;
    if (!done) {
        InitShellArtResource();
        done = true;
    }
}

static QImage Load(const char* name)
{
    InitShellResources();
    return QImage(QString::fromLatin1(":/shell/") + QLatin1String(name));
}

QImage SplashPicture()
{
    return Load("Splash");
}

QImage ToolImageStrip()
{
    return Load("Image1");
}

QImage DisabledToolImageStrip()
{
    return Load("Image2");
}

QImage ProgramIcon()
{
    return Load("Icon");
}
