// The splash window that stands while the main window is built and closes itself after
// 2500 ms, and the about box that shows the same picture.
#pragma once

#include "FormTavBase.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QPushButton;

class TFormSplash : public QWidget {
    Q_OBJECT
public:
    explicit TFormSplash(QWidget* Owner = nullptr);

    QLabel* ImageSplash;
    // Single shot, 2500 ms from creation.
    QTimer Timer1;
    void Timer1Timer();
};

// Created before the main window and kept for the run; closing only hides it.
extern TFormSplash* FormSplash;

class TFormAboutBox : public TFormTavBase {
    Q_OBJECT
public:
    explicit TFormAboutBox(QWidget* Owner = nullptr);

    QLabel* ImageSplash;
    QLabel* ProgramIconImage;
    QLabel* ProductName;
    QPushButton* OKButton;

private:
    void FormCreate();
};
