/*
 * Shows the start picture for a limited time and again in the about box. The about box takes the
 * pixmap from the splash window's label when that window exists, and otherwise builds it from the
 * same source.
 */
#include "FormSplash.h"

#include "ShellArt.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

TFormSplash* FormSplash = nullptr;

TFormSplash::TFormSplash(QWidget* Owner)
    : QWidget(Owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormSplash"));
    setFixedSize(512, 256);
    ImageSplash = new QLabel(this);
    ImageSplash->setObjectName(QStringLiteral("ImageSplash"));
    ImageSplash->setGeometry(0, 0, 512, 256);
    ImageSplash->setPixmap(QPixmap::fromImage(SplashPicture()));
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = rect();
        // On a 1920 x 1080 screen at the origin this puts the top left corner at (704, 412).
        r.moveCenter(screen->geometry().center());
        move(r.topLeft());
    }
    Timer1.setSingleShot(true);
    Timer1.setInterval(2500);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1.start();
}

void TFormSplash::Timer1Timer()
{
    // Without a delete-on-close attribute this only hides the window, so its label stays readable
    // for the about box.
    close();
}

TFormAboutBox::TFormAboutBox(QWidget* Owner) : TFormTavBase(Owner)
{
    setObjectName(QStringLiteral("FormAboutBox"));
    setWindowTitle(tr("About"));
    setFixedSize(513, 298);
    ImageSplash = new QLabel(this);
    ImageSplash->setObjectName(QStringLiteral("ImageSplash"));
    ImageSplash->setGeometry(0, 0, 512, 256);
    ProgramIconImage = new QLabel(this);
    ProgramIconImage->setGeometry(8, 261, 32, 32);
    ProgramIconImage->setPixmap(QPixmap::fromImage(ProgramIcon()));
    ProductName = new QLabel(tr("Ardentale editor, version 1.0"), this);
    ProductName->setGeometry(48, 266, 360, 22);
    OKButton = new QPushButton(tr("OK"), this);
    OKButton->setGeometry(424, 264, 80, 25);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    // Must follow the creation of ImageSplash, whose pixmap it sets.
    FormCreate();
}

void TFormAboutBox::FormCreate()
{
    // The splash window's picture, so both always show the same artwork.
    const QPixmap picture =
        FormSplash ? FormSplash->ImageSplash->pixmap() : QPixmap::fromImage(SplashPicture());
    // Set at construction, so the about box keeps its own pixmap and needs the splash window only
    // at that moment.
    ImageSplash->setPixmap(picture);
}
