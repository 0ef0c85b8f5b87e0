/*
 * Loads the shared tool images once, at construction, and sets the tool tip font separately on
 * request.
 */
#include "DataModule.h"

#include "ShellArt.h"

#include <QFont>
#include <QToolTip>

TDataModule1* DataModule1 = nullptr;

TDataModule1::TDataModule1()
{
    DataModuleCreate();
}

void TDataModule1::DataModuleCreate()
{
    LoadImageStrips(ToolImageStrip(), DisabledToolImageStrip());
}

void TDataModule1::LoadImageStrips(const QImage& Image1, const QImage& Image2)
{
    ImageListEx1.AddStrip(Image1);
    ImageListEx2.AddStrip(Image2);
    // Points into this same object, so the second list must live as long as the first.
    ImageListEx1.DisabledImages = &ImageListEx2;
}

void InstallHintWindowEx()
{
    QFont font = QToolTip::font();
    font.setFamily(QString::fromLatin1(HintWindowFontName));
    QToolTip::setFont(font);
}
