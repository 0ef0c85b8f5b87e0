// Makes the editor's own picture formats known to Qt's image I/O, so that QImageReader, file
// dialogs and their previews read XYZ pictures (and QImageWriter writes them). Call once at
// start-up, after the application object exists; further calls do nothing.
#pragma once

void RegisterPictureFormats();
