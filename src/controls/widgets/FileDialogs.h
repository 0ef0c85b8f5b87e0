// File dialogs that centre themselves over their owner: TCenterOpenDialog, TCenterSaveDialog
// (with the overwrite prompt) and TOpenPictureDialogEx (with a preview of the selected picture).
// Filters are written "description|patterns|description|patterns|", patterns separated by ";".
#pragma once

#include <QImage>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include "Bitmap.h"

class QFileDialog;
class QFrame;
class QLabel;
class QWidget;

// The filter pairs in Qt's form "description (pattern pattern)", one per pair. A description
// that already ends in a bracketed pattern list has it replaced by the pair's patterns.
QStringList ConvertDialogFilter(const QString& Filter);

enum TOpenOption : unsigned {
    ofOverwritePrompt = 0x1,
    ofAllowMultiSelect = 0x2,
    ofFileMustExist = 0x4,
    ofEnableSizing = 0x8,
    ofNoChangeDir = 0x10,
    ofOldStyleDialog = 0x20, // no preview
};

class TCenterOpenDialog : public QObject {
    Q_OBJECT
public:
    // The owner is the window the dialog centres on.
    explicit TCenterOpenDialog(QWidget* Owner);

    QString Title;
    QString Filter;
    int FilterIndex = 1; // 1-based
    QString DefaultExt;  // added to a name typed without extension
    QString InitialDir;  // empty: the current folder
    QString FileName;
    QStringList Files;
    unsigned Options = ofFileMustExist;

    // Runs the dialog modally; on OK sets FileName, Files and FilterIndex and, unless
    // ofNoChangeDir, makes the chosen file's folder the current folder.
    virtual bool Execute();
    QWidget* Owner() const { return FOwner; }

protected:
    virtual bool SaveMode() const { return false; }
    // Lets a derived dialog add its parts to the dialog before it runs.
    virtual void Prepare(QFileDialog& Dialog) {}
    virtual void Finish(QFileDialog& Dialog) {}

private:
    QWidget* FOwner;
};

class TCenterSaveDialog : public TCenterOpenDialog {
    Q_OBJECT
public:
    explicit TCenterSaveDialog(QWidget* Owner);

protected:
    bool SaveMode() const override { return true; }
};

// Where the preview draws a picture of that size in a box: empty for no picture; 1:1 and
// centred when it fits; else stretched from the top-left corner to the box's height (taller
// than wide) or width.
QRect PicturePreviewRect(const QSize& Box, const QSize& Picture);

class TOpenPictureDialogEx : public TCenterOpenDialog {
    Q_OBJECT
public:
    explicit TOpenPictureDialogEx(QWidget* Owner);

    // The picture of the selected file (empty when none could be loaded).
    const TBitmap& Picture() const { return FPicture; }
    // Loads the file as a picture and updates the label and the preview.
    void SelectionChanged(const QString& Path);

    // The preview while the dialog runs (null otherwise).
    QFrame* PicturePanel() const { return FPicturePanel; }
    QLabel* PictureLabel() const { return FPictureLabel; }
    QWidget* PaintBox() const { return FPaintBox; }
    // Draws the preview into the paint box's rectangle.
    void PaintPreview(class QPainter& Canvas, const QRect& Box) const;

protected:
    void Prepare(QFileDialog& Dialog) override;
    void Finish(QFileDialog& Dialog) override;

private:
    TBitmap FPicture;
    QImage FImage;
    QFrame* FPicturePanel = nullptr;
    QLabel* FPictureLabel = nullptr;
    QWidget* FPaintBox = nullptr;
};
