/*
 * Runs Qt's file dialog from settings kept in an object and writes the choice back to it. Execute
 * builds a dialog for each call, lets Prepare extend it, shows it modally and calls Finish before
 * the dialog is destroyed. The result fields change only when the user accepts. The picture
 * variant uses Prepare to add a preview panel: each newly highlighted file is loaded by
 * SelectionChanged, and the paint box calls back PaintPreview to draw it. The panel's widgets
 * belong to the dialog, so their pointers hold only between Prepare and Finish.
 */
#include "FileDialogs.h"

#include "FormPlacement.h"
#include "ModalDialogs.h"
#include "PictureFiles.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// The file dialog that places itself over its owner when it is shown.
class TCenteredFileDialog : public QFileDialog {
public:
    TCenteredFileDialog(QWidget* Owner, bool Sizable) : QFileDialog(Owner), FSizable(Sizable) {}

protected:
    void showEvent(QShowEvent* Event) override
    {
        QFileDialog::showEvent(Event);
        // Placed once per opening, not again when a minimised program is restored.
        if (Event->spontaneous())
            return;
        // Fixes the dialog at the size it has on showing, so the user cannot resize it.
        if (!FSizable)
            setFixedSize(size());
        CenterOnOwner(this);
    }

private:
    bool FSizable;
};

// The preview's paint box; its owner draws it.
class TPreviewBox : public QWidget {
public:
    TPreviewBox(QWidget* Parent, const TOpenPictureDialogEx* Owner) : QWidget(Parent), FOwner(Owner) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        FOwner->PaintPreview(p, rect());
    }

private:
    const TOpenPictureDialogEx* FOwner;
};

} // namespace

// Turns "text|patterns" pairs into Qt's name filters. "Pictures (*.bmp)|*.bmp;*.png|All|*.*"
// becomes "Pictures (*.bmp *.png)" and "All (*.*)". A last part without a partner is dropped, and
// so is a pair with both sides empty.
QStringList ConvertDialogFilter(const QString& Filter)
{
    static const QRegularExpression bracketed(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QStringList result;
    const QStringList parts = Filter.split(u'|');
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns)
            pattern = pattern.trimmed();
        // A bracketed list at the end of the description goes, because the real patterns are
        // appended in brackets below.
        description.remove(bracketed);
        if (description.isEmpty() && patterns.isEmpty())
            continue;
        // Both texts go in with one arg call, so a "%1" or "%2" inside the description is not
        // replaced.
        result << QStringLiteral("%1 (%2)").arg(description, patterns.join(u' '));
    }
    return result;
}

// ---- TCenterOpenDialog

TCenterOpenDialog::TCenterOpenDialog(QWidget* Owner) : QObject(Owner), FOwner(Owner) {}

TCenterSaveDialog::TCenterSaveDialog(QWidget* Owner) : TCenterOpenDialog(Owner)
{
    // A save may name a new file, and an existing one asks before it is overwritten.
    Options = (Options & ~ofFileMustExist) | ofOverwritePrompt;
}

bool TCenterOpenDialog::Execute()
{
    TCenteredFileDialog dialog(FOwner, Options & ofEnableSizing);
    // Qt's own dialog is needed: a native one would show neither the added preview panel nor the
    // placement done in showEvent.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowTitle(Title);
    dialog.setAcceptMode(SaveMode() ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (SaveMode())
        dialog.setFileMode(QFileDialog::AnyFile);
    else if (Options & ofAllowMultiSelect)
        dialog.setFileMode(QFileDialog::ExistingFiles);
    else
        dialog.setFileMode((Options & ofFileMustExist) ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(Options & ofOverwritePrompt));
    const QStringList filters = ConvertDialogFilter(Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // FilterIndex counts from 1 and is forced into range: with three filters, 0 selects the
        // first and 9 the third.
        dialog.selectNameFilter(filters.value(std::clamp(FilterIndex, 1, int(filters.size())) - 1));
    }
    dialog.setDefaultSuffix(DefaultExt);
    QString folder = InitialDir;
    // InitialDir wins, then the folder of an absolute FileName, then the current directory.
    if (folder.isEmpty() && !FileName.isEmpty() && QFileInfo(FileName).isAbsolute())
        folder = QFileInfo(FileName).absolutePath();
    dialog.setDirectory(folder.isEmpty() ? QDir::currentPath() : folder);
    if (!FileName.isEmpty())
        dialog.selectFile(QFileInfo(FileName).fileName());
    Prepare(dialog);
    const bool ok = ExecModal(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    // Runs after a cancel too, so that no pointer into the dialog outlives it.
    Finish(dialog);
    if (!ok)
        return false;
    Files = dialog.selectedFiles();
    FileName = Files.first();
    const int index = filters.indexOf(dialog.selectedNameFilter());
    // Stays as it was when no filter was given, since the index is then -1.
    if (index >= 0)
        FilterIndex = index + 1;
    // This moves the whole process's current directory, which is also where the next dialog opens
    // by default.
    if (!(Options & ofNoChangeDir))
        QDir::setCurrent(QFileInfo(FileName).absolutePath());
    return true;
}

// ---- TOpenPictureDialogEx

QRect PicturePreviewRect(const QSize& Box, const QSize& Picture)
{
    const int bw = Box.width(), bh = Box.height();
    const int pw = Picture.width(), ph = Picture.height();
    if (pw <= 0 || ph <= 0)
        return QRect();
    if (pw <= bw && ph <= bh)
        return QRect((bw - pw) / 2, (bh - ph) / 2, pw, ph);
    if (ph > pw)
        return QRect(0, 0, int(int64_t(pw) * bh / ph), bh);
    return QRect(0, 0, bw, int(int64_t(ph) * bw / pw));
}

TOpenPictureDialogEx::TOpenPictureDialogEx(QWidget* Owner) : TCenterOpenDialog(Owner) {}

void TOpenPictureDialogEx::Prepare(QFileDialog& Dialog)
{
    // Drops the picture of an earlier run, also when no panel is added.
    FPicture = TBitmap();
    FImage = QImage();
    if (Options & ofOldStyleDialog)
        return;
    auto* grid = qobject_cast<QGridLayout*>(Dialog.layout());
    FPicturePanel = new QFrame(&Dialog);
    FPicturePanel->setObjectName(QStringLiteral("PicturePanel"));
    FPicturePanel->setFixedSize(169, 200);
    auto* column = new QVBoxLayout(FPicturePanel);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(0);
    FPictureLabel = new QLabel(QStringLiteral("Picture:"), FPicturePanel);
    FPictureLabel->setObjectName(QStringLiteral("PictureLabel"));
    FPictureLabel->setFixedHeight(23);
    column->addWidget(FPictureLabel);
    auto* paintPanel = new QFrame(FPicturePanel);
    paintPanel->setObjectName(QStringLiteral("PaintPanel"));
    paintPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* inner = new QVBoxLayout(paintPanel);
    inner->setContentsMargins(paintPanel->frameWidth(), paintPanel->frameWidth(), paintPanel->frameWidth(),
                              paintPanel->frameWidth());
    FPaintBox = new TPreviewBox(paintPanel, this);
    FPaintBox->setObjectName(QStringLiteral("PaintBox"));
    inner->addWidget(FPaintBox);
    column->addWidget(paintPanel, 1);
    // In a grid layout the panel gets a new column at the right over all rows; otherwise it is
    // placed at a fixed position.
    if (grid)
        grid->addWidget(FPicturePanel, 0, grid->columnCount(), grid->rowCount(), 1, Qt::AlignTop);
    else
        FPicturePanel->move(204, 5);
    connect(&Dialog, &QFileDialog::currentChanged, this, &TOpenPictureDialogEx::SelectionChanged);
}

// The dialog deletes the panel widgets with itself, so the pointers are cleared here. FPicture and
// FImage stay for use after the dialog has closed.
void TOpenPictureDialogEx::Finish(QFileDialog& Dialog)
{
    disconnect(&Dialog, nullptr, this, nullptr);
    FPicturePanel = nullptr;
    FPictureLabel = nullptr;
    FPaintBox = nullptr;
}

void TOpenPictureDialogEx::SelectionChanged(const QString& Path)
{
    const QFileInfo info(Path);
    bool loaded = false;
    if (!Path.isEmpty() && info.exists()) {
        try {
            // Loads into a local first, and FPicture takes it over only once the conversion has
            // worked. Any exception leaves loaded false, which clears both members below.
            TBitmap picture;
            LoadPictureFile(picture, QFile::encodeName(Path).toStdString());
            FImage = picture.ToQImage();
            FPicture = std::move(picture);
            loaded = true;
        } catch (...) {
        }
    }
    if (!loaded) {
        FPicture = TBitmap();
        FImage = QImage();
    }
    if (FPictureLabel) {
        QString text = QStringLiteral("Picture:");
        if (loaded)
            text += QString::asprintf(" (%dx%d)", FPicture.Width(), FPicture.Height());
        FPictureLabel->setText(text);
    }
    if (FPaintBox)
        FPaintBox->update();
}

void TOpenPictureDialogEx::PaintPreview(QPainter& Canvas, const QRect& Box) const
{
    // Without a paint box, as after Finish, a plain light grey serves as background.
    const QColor back = FPaintBox ? FPaintBox->palette().color(QPalette::Window) : QColor(Qt::lightGray);
    Canvas.fillRect(Box, back);
    // A null image passes an invalid size, which gives an empty target and so the "(None)" text.
    const QRect target = PicturePreviewRect(
        Box.size(), FImage.isNull() ? QSize() : QSize(FPicture.Width(), FPicture.Height()));
    if (target.isEmpty()) {
        Canvas.drawText(Box, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("(None)"));
        return;
    }
    // The target counts from the box's corner, so it is moved to where the box lies on the canvas.
    Canvas.drawImage(target.translated(Box.topLeft()), FImage);
}
