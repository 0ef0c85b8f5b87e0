// The data module: the shared 16 x 16 images of every menu, action, tool button, menu button
// and image button, with a second list of their greyed forms for disabled items. Windows refer
// to the images by index.
#pragma once

#include "ImageButtons.h"

#include <QImage>

class TDataModule1 {
public:
    // Fills both lists from the program's tool image strips.
    TDataModule1();
    TDataModule1(const TDataModule1&) = delete;
    TDataModule1& operator=(const TDataModule1&) = delete;

    TImageListEx ImageListEx1{16, 16};
    TImageListEx ImageListEx2{16, 16};

    // Cuts Image1 into ImageListEx1 and Image2 into ImageListEx2, rows of 16 pixels each
    // masked by its bottom-left pixel, eight images a row.
    void LoadImageStrips(const QImage& Image1, const QImage& Image2);

private:
    void DataModuleCreate();
};

// Created right after the main window; lives for the run.
extern TDataModule1* DataModule1;

// The hint font of the application's hint windows: "Arial" followed by seven blanks.
inline constexpr const char* HintWindowFontName = "Arial       ";
// Gives the application's tool tips the hint font (the main window installs it).
void InstallHintWindowEx();
