/*
 * Tests two dialog helper functions as plain input and output, then drives the picture, save and
 * folder selection controls as a user would. The modal dialogs are handled by a callback given to
 * TScopedModalAnswerer. It has to be in place before Execute, runs while the dialog is open, and
 * copies what it sees into locals that are checked after Execute returns. The folder view test
 * replaces the global drive information with a fake over a temporary tree, so its results don't
 * depend on the machine's real drives.
 */
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QShowEvent>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

#include "Bitmap.h"
#include "ControlTestSupport.h"
#include "DriveInfo.h"
#include "FileDialogs.h"
#include "FolderView.h"
#include "ModalDialogs.h"
#include "PictureFiles.h"
#include "TestFolders.h"
#include "Utilities.h"

using ardtest::TempFolder;

TEST(FileDialogs, FilterConversion)
{
    // Each pair of description and mask becomes one Qt name filter: the mask's semicolons turn
    // into spaces and replace the list in the description's brackets. "All|*|" has no brackets, so
    // they are added. A description without a mask gives no filter.
    const std::vector<std::pair<QString, QStringList>> cases = {
        {"Image files (*.bmp;*.png;*.xyz)|*.bmp;*.png;*.xyz|", {"Image files (*.bmp *.png *.xyz)"}},
        {"MIDI file (*.mid)|*.mid|WAVE???? (*.wav)|*.wav|", {"MIDI file (*.mid)", "WAVE???? (*.wav)"}},
        {"Movie file (*.avi;*.mpg)|*.avi;*.mpg", {"Movie file (*.avi *.mpg)"}}, // no closing bar
        {"All|*|", {"All (*)"}},
        {"", {}},
        {"Lonely description", {}},
    };
    for (const auto& [filter, expected] : cases)
        EXPECT_EQ(ConvertDialogFilter(filter), expected) << filter.toStdString();
}

TEST(FileDialogs, PreviewRectangles)
{
    const QSize box(157, 165);
    EXPECT_TRUE(PicturePreviewRect(box, QSize(0, 0)).isEmpty());
    EXPECT_EQ(PicturePreviewRect(box, box), QRect(0, 0, 157, 165));
    // A smaller picture keeps its size and is centred: (157 - 57) / 2 = 50 and (165 - 65) / 2 =
    // 50.
    EXPECT_EQ(PicturePreviewRect(box, QSize(57, 65)), QRect(50, 50, 57, 65));
    // A larger picture is scaled down in proportion and placed at the origin, not centred. Here
    // the height decides: 165 / 330 halves the width from 100 to 50.
    EXPECT_EQ(PicturePreviewRect(box, QSize(100, 330)), QRect(0, 0, 50, 165)); // taller than wide
    // The width decides here: 157 / 314 is one half, so the height becomes 100.
    EXPECT_EQ(PicturePreviewRect(box, QSize(314, 200)), QRect(0, 0, 157, 100));
    EXPECT_EQ(PicturePreviewRect(box, QSize(300, 300)), QRect(0, 0, 157, 157));
}

TEST(FileDialogs, PicturePreview)
{
    ShownWindow shown(500, 400);
    TempFolder folder("pictures");
    const QString before = QDir::currentPath();
    // Accepting the dialog changes the working directory of the whole process, which later tests
    // share. The destructor puts it back even when a failed ASSERT leaves the test early. As it is
    // declared after the temporary folder, it is destroyed first, so the process has left that
    // folder before the folder object goes.
    struct RestoreCurrent {
        QString Path;
        ~RestoreCurrent() { QDir::setCurrent(Path); }
    } restore{before};
    // The name passes the filter but the content can't be decoded, so the preview must cope with a
    // file whose extension is misleading.
    const std::string text = folder.Write("notes.png", "no picture at all");
    TOpenPictureDialogEx dialog(&shown.Window);
    dialog.Title = "Import";
    dialog.Filter = "Image files (*.bmp;*.png;*.xyz)|*.bmp;*.png;*.xyz|";
    dialog.InitialDir = QString::fromStdString(folder.Path());
    QString labelForText, labelForPicture;
    QImage noneShot, pictureShot;
    QSize box;
    bool emptyAfterText = false;
    const QString picturePath = QString::fromStdString(folder.Path() + "fit.png");
    // A failed ASSERT in the callback returns from the callback alone. The test itself goes on
    // after Execute.
    TScopedModalAnswerer answer({[&](QDialog& Form) {
        auto& fd = dynamic_cast<QFileDialog&>(Form);
        EXPECT_EQ(fd.windowTitle(), "Import");
        EXPECT_TRUE(fd.testOption(QFileDialog::DontUseNativeDialog));
        EXPECT_EQ(fd.nameFilters(), QStringList{"Image files (*.bmp *.png *.xyz)"});
        ASSERT_NE(dialog.PicturePanel(), nullptr);
        EXPECT_EQ(dialog.PicturePanel()->objectName(), "PicturePanel");
        EXPECT_EQ(dialog.PicturePanel()->size(), QSize(169, 200));
        ASSERT_NE(dialog.PaintBox(), nullptr);
        box = dialog.PaintBox()->size();

        // Calling the handler directly avoids depending on how the file dialog's list reports a
        // selection.
        dialog.SelectionChanged(QString::fromStdString(text));
        labelForText = dialog.PictureLabel()->text();
        emptyAfterText = dialog.Picture().Empty();
        // The shots are taken here because the paint box belongs to the open dialog, and the panel
        // pointer is null again after Execute.
        noneShot = Grab(*dialog.PaintBox());

        // A picture exactly as large as the box, red at its origin, blue at its far corner.
        TBitmap picture(box.width(), box.height());
        QImage image(box, QImage::Format_RGB32);
        image.fill(QColor(0, 200, 0));
        image.setPixel(0, 0, qRgb(255, 0, 0));
        image.setPixel(box.width() - 1, box.height() - 1, qRgb(0, 0, 255));
        SavePictureFile(TBitmap::FromQImage(image), picturePath.toStdString());
        dialog.SelectionChanged(picturePath);
        labelForPicture = dialog.PictureLabel()->text();
        pictureShot = Grab(*dialog.PaintBox());
        fd.selectFile(picturePath);
        // accept is a protected slot of QFileDialog, so it is called through the meta-object. The
        // direct connection makes it run before the callback returns.
        QMetaObject::invokeMethod(&fd, "accept", Qt::DirectConnection);
    }});
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(labelForText, "Picture:");
    EXPECT_TRUE(emptyAfterText);
    EXPECT_EQ(labelForPicture, QString("Picture: (%1x%2)").arg(box.width()).arg(box.height()));
    // The picture has the size of the box, so it must appear unscaled and without an offset. The
    // two corner pixels would reveal a shift or a scale of even one pixel.
    EXPECT_EQ(PixelAt(pictureShot, 0, 0), 0xFF0000u);
    EXPECT_EQ(PixelAt(pictureShot, box.width() - 1, box.height() - 1), 0x0000FFu);
    EXPECT_EQ(PixelAt(pictureShot, box.width() / 2, box.height() / 2), 0x00C800u);
    // "(None)": text in the middle of the box, the plain background at its corners.
    const QRgb back = PixelAt(noneShot, 0, 0);
    bool textDrawn = false;
    // One pixel on the middle row that differs from the background is enough, so the test doesn't
    // depend on the font.
    for (int x = 0; x < box.width(); ++x)
        textDrawn |= PixelAt(noneShot, x, box.height() / 2) != back;
    EXPECT_TRUE(textDrawn);
    EXPECT_EQ(PixelAt(noneShot, box.width() - 1, box.height() - 1), back);

    // Canonical paths compare equal even if the temporary folder is reached through a symbolic
    // link.
    EXPECT_EQ(QFileInfo(dialog.FileName).canonicalFilePath(), QFileInfo(picturePath).canonicalFilePath());
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(QString::fromStdString(folder.Path())).canonicalPath());
    EXPECT_EQ(dialog.PicturePanel(), nullptr);
}

TEST(FileDialogs, SaveDialogAsksBeforeOverwriting)
{
    ShownWindow shown;
    TCenterSaveDialog save(&shown.Window);
    save.Filter = "BMP file (*.bmp)|*.bmp|PNG???? (*.png)|*.png|XYZ???? (*.xyz)|*.xyz|";
    // The index counts from 1, so 2 selects the PNG entry.
    save.FilterIndex = 2;
    bool confirms = false, saveMode = false;
    QString chosenFilter;
    QPoint placed, centred;
    bool movedStays = false;
    TScopedModalAnswerer answer({[&](QDialog& Form) {
        auto& fd = dynamic_cast<QFileDialog&>(Form);
        placed = fd.frameGeometry().topLeft();
        // The expected position is worked out while the dialog is still where it was first placed,
        // before the move below.
        centred =
            CenterOnOwner(fd.frameGeometry(), shown.Window.frameGeometry(), fd.screen()->availableGeometry());
        confirms = !fd.testOption(QFileDialog::DontConfirmOverwrite);
        saveMode = fd.acceptMode() == QFileDialog::AcceptSave;
        chosenFilter = fd.selectedNameFilter();
        // Restoring a minimised program shows the dialog again: it stays where the user put it.
        fd.move(fd.pos() + QPoint(37, 23));
        const QPoint moved = fd.pos();
        QShowEvent restore;
        // A show event sent by the window system is marked spontaneous, which tells a restore from
        // a first show. It goes through notify because sendEvent would clear the mark.
        QSpontaneKeyEvent::setSpontaneous(&restore);
        qApp->notify(&fd, &restore);
        movedStays = fd.pos() == moved;
    }});
    EXPECT_FALSE(save.Execute()); // left open: cancelled
    EXPECT_TRUE(confirms);
    EXPECT_TRUE(saveMode);
    EXPECT_EQ(chosenFilter, "PNG???? (*.png)");
    EXPECT_EQ(placed, centred);
    EXPECT_TRUE(movedStays);
}

namespace {

// Builds a small folder tree and installs a fake drive list for as long as the object lives. A
// test must declare it before its view, so that the view is destroyed while the fake is still
// installed.
struct FolderTree {
    TempFolder Root{"tree"};
    std::unique_ptr<TDriveInfo> Previous;
    QString Base;
    FolderTree()
    {
        Root.MakeDir("b/c");
        Root.MakeDir("A");
        Root.MakeDir(".hidden");
        // An ordinary folder that the fake list below declares to be the mount point of a CD
        // drive.
        Root.MakeDir("cdrom");
        // Root.Path() ends with a slash. cleanPath removes it, so that Base + "/b/c" has single
        // slashes.
        Base = QDir::cleanPath(QString::fromStdString(Root.Path()));
        Previous = SetDriveInfo(std::make_unique<TFakeDriveInfo>(std::vector<TDriveEntry>{
            {"/", "/dev/sda1", TDriveKind::Fixed, true},
            {Root.Path() + "cdrom/", "/dev/sr0", TDriveKind::CdRom, true},
        }));
    }
    // The former drive information returns before the member Root is destroyed.
    ~FolderTree() { SetDriveInfo(std::move(Previous)); }
};

QStringList ChildTexts(const QTreeWidgetItem* Node)
{
    QStringList texts;
    for (int i = 0; i < Node->childCount(); ++i)
        texts << Node->child(i)->text(0);
    return texts;
}

} // namespace

TEST(FolderView, SelectsPathsAndHidesDriveKinds)
{
    FolderTree tree;
    TFolderView view;
    ASSERT_EQ(view.topLevelItemCount(), 1);
    EXPECT_EQ(TFolderView::NodePath(view.currentItem()), "/");
    EXPECT_TRUE(view.topLevelItem(0)->isExpanded());
    EXPECT_GT(view.topLevelItem(0)->childCount(), 0);

    int changes = 0;
    view.OnChange = [&](QObject*) { ++changes; };
    EXPECT_TRUE(view.SelectPath(tree.Base + "/b/c"));
    QString path = "unchanged";
    view.GetSelectedPath(path);
    EXPECT_EQ(path, tree.Base + "/b/c");
    EXPECT_GE(changes, 1);
    // The current item is c, so two steps up lead past b to the base folder.
    const QTreeWidgetItem* base = view.currentItem()->parent()->parent();
    EXPECT_EQ(ChildTexts(base), (QStringList{".hidden", "A", "b", "cdrom"}));

    // Taking one kind out of the mask hides the folder where such a drive is mounted, although the
    // folder still exists on disk.
    view.SetDisplayDrives(ddAllKnownDrives & ~ddCDRom);
    EXPECT_TRUE(view.SelectPath(tree.Base + "/A"));
    EXPECT_EQ(ChildTexts(view.currentItem()->parent()), (QStringList{".hidden", "A", "b"}));
    EXPECT_FALSE(view.SelectPath(tree.Base + "/cdrom")); // stops at the folder above it
    // A failed SelectPath still moves the selection, to the deepest folder it could reach.
    view.GetSelectedPath(path);
    EXPECT_EQ(path, tree.Base);
    EXPECT_FALSE(view.SelectPath(tree.Base + "/missing"));

    // With no current item GetSelectedPath leaves its argument untouched, so a caller must give
    // the string a sensible value first.
    view.setCurrentItem(nullptr);
    path = "unchanged";
    view.GetSelectedPath(path);
    EXPECT_EQ(path, "unchanged");

    view.SetDisplayDrives(ddRemovable);
    EXPECT_EQ(view.topLevelItemCount(), 0); // the root is a fixed drive
}
