// The shell's own artwork in Qt resources: the splash picture, the two strips of the shared
// tool images and the program icon.
#pragma once

#include <QImage>

// Makes the shell's resources available (safe to call often).
void InitShellResources();
// 512 x 256.
QImage SplashPicture();
// 128 x 144, 8 bits per pixel: 72 images of 16 x 16.
QImage ToolImageStrip();
// 128 x 144, 4 bits per pixel: the greyed forms.
QImage DisabledToolImageStrip();
QImage ProgramIcon();
