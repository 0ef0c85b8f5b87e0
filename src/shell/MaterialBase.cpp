/*
 * Runs the material manager window around a fixed table of folder rules: the rule of the selected
 * folder decides which files are listed, which dialog filters apply and whether a file is copied
 * or decoded as a picture. A folder click sets FolderName and FolderPath and refills the material
 * list; export and delete then find their file through the current row, while import writes into
 * FolderPath. The window moves the process's current directory while it exists and sets it to
 * ProjectFolder in its destructor, so it has to be destroyed before other code relies on that
 * directory.
 */
#include "MaterialBase.h"

#include "CodePage.h"
#include "FileDialogs.h"
#include "FileNameText.h"
#include "FileOperation.h"
#include "FormPlacement.h"
#include "ListControls.h"
#include "MaterialBase2.h"
#include "ModalDialogs.h"
#include "Paths.h"
#include "PickerProtocol.h"
#include "PictureFiles.h"
#include "ProjMaterials.h"
#include "ProjSettings.h"
#include "Utilities.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <filesystem>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

// The order is the row order of the folder list, and Rule() indexes this table by row, so moving
// an entry also changes what RememberedFolder points at. Equal minimum and maximum demand one
// exact size: a CharSet must be 288 x 256. The zero sizes of music, sound and movie folders are
// not consulted, because only ImportPicture checks sizes.
const TMaterialFolderRule MaterialFolderRules[MaterialFolderCount] = {
    {"Backdrop", mkPicture, 320, 160, 320, 160, false},
    {"Battle", mkPicture, 1, 1, 480, 480, true},
    {"CharSet", mkPicture, 288, 256, 288, 256, true},
    {"ChipSet", mkPicture, 480, 256, 480, 256, true},
    {"FaceSet", mkPicture, 192, 192, 192, 192, true},
    {"GameOver", mkPicture, 320, 240, 320, 240, false},
    {"Monster", mkPicture, 16, 16, 320, 160, true},
    {"Movie", mkMovie, 0, 0, 0, 0, false},
    {"Music", mkMusic, 0, 0, 0, 0, false},
    {"Panorama", mkPicture, 80, 80, 640, 480, false},
    {"Picture", mkPicture, 1, 1, 640, 480, true},
    {"Sound", mkSound, 0, 0, 0, 0, false},
    {"System", mkPicture, 160, 80, 160, 80, true},
    {"Title", mkPicture, 320, 240, 320, 240, false},
};

// Both limits are inclusive and each side is tested on its own. For Battle (1 to 480) a 480 x 480
// picture passes and 481 x 480 fails; for Monster 16 x 160 passes although it is as narrow as
// allowed and as tall as allowed.
bool MaterialSizeAllowed(const TMaterialFolderRule& Rule, int Width, int Height)
{
    return Width >= Rule.MinWidth && Width <= Rule.MaxWidth && Height >= Rule.MinHeight &&
           Height <= Rule.MaxHeight;
}

namespace {

// Used both for filling the list and for finding the selected file, so a listed row is looked up
// with the same extensions that produced it. Pictures take the default branch.
const TExtensionList& ExtensionsOf(TMaterialKind Kind)
{
    switch (Kind) {
    case mkMusic:
        return MusicExtensions;
    case mkSound:
        return SoundExtensions;
    case mkMovie:
        return MovieExtensions;
    default:
        return ImageExtensions;
    }
}

// The canonical form of a path, or the path itself when it cannot be resolved.
fs::path Canonical(const std::string& path)
{
    // The error_code overload reports a path that can't be resolved without throwing. The weak
    // form also accepts a path whose last parts don't exist yet, which is the usual case for the
    // target of an import.
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::path(path), ec);
    return ec ? fs::path(path) : p;
}

// True when path names a file directly inside folder (both resolved).
bool LiesDirectlyIn(const std::string& path, std::string folder)
{
    // The trailing slash goes because parent_path() yields none: "/p/Music/a.mid" has the parent
    // "/p/Music", which should equal the folder given as "/p/Music/". The size test keeps the root
    // "/" from becoming empty.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    // Only the immediate parent counts, so a file in a subfolder gives false, and so does an empty
    // path or folder.
    return !path.empty() && !folder.empty() && Canonical(path).parent_path() == Canonical(folder);
}

} // namespace

// ---- TFormMaterialBase

TFormMaterialBase::TFormMaterialBase(QWidget* Owner) : TFormTavBase(Owner)
{
    setObjectName(QStringLiteral("FormMaterialBase"));
    setWindowTitle(tr("Material Manager"));
    // Taken before the current directory is changed further down, because without an open project
    // the current directory itself serves as the project folder. The destructor returns to this
    // value.
    ProjectFolder =
        ::ProjectFolder.empty() ? AddBackslash(TextToFileName(QDir::currentPath())) : ::ProjectFolder;

    auto* folders = new QGroupBox(tr("Folder"), this);
    IconListBox1 = new TIconListBox(folders);
    IconListBox1->setObjectName(QStringLiteral("IconListBox1"));
    IconListBox1->SetGlyph(FolderGlyph());
    for (const TMaterialFolderRule& rule : MaterialFolderRules)
        IconListBox1->addItem(QString::fromLatin1(rule.Name));
    IconListBox1->setFixedSize(140, 14 * 16 + 6);
    (new QVBoxLayout(folders))->addWidget(IconListBox1);

    auto* files = new QGroupBox(tr("Materials"), this);
    IconListBox2 = new TIconListBox(files);
    IconListBox2->setObjectName(QStringLiteral("IconListBox2"));
    IconListBox2->setMinimumSize(240, 14 * 16 + 6);
    (new QVBoxLayout(files))->addWidget(IconListBox2);

    ButtonImport = new QPushButton(tr("Import..."), this);
    ButtonImport->setObjectName(QStringLiteral("ButtonImport"));
    ButtonExport = new QPushButton(tr("Export..."), this);
    ButtonExport->setObjectName(QStringLiteral("ButtonExport"));
    ButtonDelete = new QPushButton(tr("Delete"), this);
    ButtonDelete->setObjectName(QStringLiteral("ButtonDelete"));
    GroupBox1 = new QGroupBox(tr("Import pictures as"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    RadioButton1 = new QRadioButton(tr("PNG"), GroupBox1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(tr("XYZ"), GroupBox1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    auto* formats = new QVBoxLayout(GroupBox1);
    formats->addWidget(RadioButton1);
    formats->addWidget(RadioButton2);
    ButtonClose = new QPushButton(tr("Close"), this);
    ButtonClose->setObjectName(QStringLiteral("ButtonClose"));
    ButtonHelp = new QPushButton(tr("Help"), this);
    ButtonHelp->setObjectName(QStringLiteral("ButtonHelp"));
    // The base class lets F1 click this button only while it is enabled, so F1 has no effect in
    // this window.
    ButtonHelp->setEnabled(false);
    ButtonHelp->hide();

    auto* side = new QVBoxLayout;
    side->addSpacing(8);
    side->addWidget(ButtonImport);
    side->addWidget(ButtonExport);
    side->addWidget(ButtonDelete);
    side->addSpacing(8);
    side->addWidget(GroupBox1);
    side->addStretch(1);
    side->addWidget(ButtonClose);
    side->addWidget(ButtonHelp);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(folders);
    layout->addWidget(files, 1);
    layout->addLayout(side);

    OpenPictureDialog1 = new TOpenPictureDialogEx(this);
    OpenPictureDialog1->Title = tr("Import");
    OpenDialog1 = new TCenterOpenDialog(this);
    OpenDialog1->Title = tr("Import");
    SaveDialog1 = new TCenterSaveDialog(this);
    SaveDialog1->Title = tr("Export");

    // The file dialogs start where the user last worked (the home folder the first time).
    QDir::setCurrent(QDir::homePath());
    // Written by the destructor of the previous window; when it is empty the home folder set above
    // stays current.
    const std::string last = GetMaterialPath();
    if (!last.empty())
        QDir::setCurrent(FileNameToText(last));
    (RememberedFormat == 1 ? RadioButton2 : RadioButton1)->setChecked(true);

    IconListBox1->OnClick = [this](QObject*) { IconListBox1Click(); };
    IconListBox2->OnClick = [this](QObject*) { IconListBox2Click(); };
    // QRadioButton emits clicked for user actions and not for setChecked, so restoring the
    // remembered format above doesn't pass through RadioButtonClick.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { RadioButtonClick(0); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { RadioButtonClick(1); });
    connect(ButtonImport, &QPushButton::clicked, this, [this] { ButtonImportClick(); });
    connect(ButtonExport, &QPushButton::clicked, this, [this] { ButtonExportClick(); });
    connect(ButtonDelete, &QPushButton::clicked, this, [this] { ButtonDeleteClick(); });
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::reject);
}

// Saves the directory the user ended up in, then leaves it. The order matters: after setCurrent
// the current path would be the project folder and the user's own place would be lost.
TFormMaterialBase::~TFormMaterialBase()
{
    // An exception that left a destructor would end the program, so a failed save is dropped and
    // the directory is still restored below.
    try {
        SetMaterialPath(AddBackslash(TextToFileName(QDir::currentPath())));
    } catch (...) {
        // The folder is remembered for convenience only.
    }
    QDir::setCurrent(FileNameToText(ProjectFolder));
    // With no current row (-1) the earlier remembered folder is kept, so the static doesn't take a
    // negative row from here.
    RememberedFolder = IconListBox1->currentRow() >= 0 ? IconListBox1->currentRow() : RememberedFolder;
}

void TFormMaterialBase::showEvent(QShowEvent* Event)
{
    TFormTavBase::showEvent(Event);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Only the program's own show may set up the lists, or the user's folder choice
    // would be reset.
    if (!Event->spontaneous())
        FormShow();
}

void TFormMaterialBase::FormShow()
{
    IconListBox1->setCurrentRow(std::clamp(RememberedFolder, 0, MaterialFolderCount - 1));
    // Called directly so that the first fill doesn't depend on the list reporting a row set by
    // code. If it does report it, this second call finds FolderName already set and returns.
    IconListBox1Click();
}

// Gives a valid entry in every state: with no current row, -1 is clamped to 0 and the Backdrop
// rule is returned. Callers that care about a missing selection have to test the row themselves,
// as IconListBox1Click does.
const TMaterialFolderRule& TFormMaterialBase::Rule() const
{
    return MaterialFolderRules[std::clamp(IconListBox1->currentRow(), 0, MaterialFolderCount - 1)];
}

void TFormMaterialBase::IconListBox1Click()
{
    // A click on the folder already shown keeps the material selection. FolderName starts empty
    // and so matches no rule, which lets the first call through. Import and delete call Refill
    // directly, since this test would stop them from showing a changed folder.
    if (IconListBox1->currentRow() < 0 || FolderName == Rule().Name)
        return;
    FolderName = Rule().Name;
    FolderPath = AddBackslash(ProjectFolder) + FolderName + "/";
    Refill();
}

// Rebuilds the material list for FolderName, which must already agree with the current folder row
// because the glyph and extensions come from Rule(). Clearing the list drops the selection, so a
// caller that wants a row selected has to choose it afterwards.
void TFormMaterialBase::Refill()
{
    IconListBox2->SetGlyph(KindGlyph(Rule().Kind));
    std::vector<std::string> rows;
    ListMaterials(rows, FolderName, ExtensionsOf(Rule().Kind));
    IconListBox2->clear();
    // The names are held in the program's code page and shown as Unicode; reading a row back takes
    // the opposite conversion, as UpdateButtons and SelectedName do.
    for (const std::string& row : rows)
        IconListBox2->addItem(CodePageToUnicode(row));
    UpdateButtons();
}

// Has to run after each change of the selection or the folder. Without a current row both Export
// and Delete are off.
void TFormMaterialBase::UpdateButtons()
{
    const QListWidgetItem* item = IconListBox2->currentItem();
    ButtonExport->setEnabled(item != nullptr);
    // A row with the package mark stands for a file of the runtime package and not of the project,
    // so it can be exported but not deleted.
    ButtonDelete->setEnabled(item && !HasRuntimePackageMark(UnicodeToCodePage(item->text())));
    const bool pictures = Rule().Kind == mkPicture;
    // The PNG or XYZ choice has a meaning only where an import re-encodes the file; the other
    // kinds are copied as they are.
    GroupBox1->setEnabled(pictures);
    RadioButton1->setEnabled(pictures);
    RadioButton2->setEnabled(pictures);
}

void TFormMaterialBase::IconListBox2Click()
{
    UpdateButtons();
}

void TFormMaterialBase::RadioButtonClick(int Tag)
{
    RememberedFormat = Tag;
}

// The mark is part of the row text only, so it has to come off before the name is used to look for
// a file or is offered in the save dialog.
std::string TFormMaterialBase::SelectedName() const
{
    const QListWidgetItem* item = IconListBox2->currentItem();
    return item ? StripRuntimePackageMark(UnicodeToCodePage(item->text())) : std::string();
}

std::string TFormMaterialBase::SelectedSource() const
{
    const std::string name = SelectedName();
    return name.empty() ? std::string() : FindMaterialFile(name, FolderName, ExtensionsOf(Rule().Kind));
}

// Picks the dialog for the folder's kind, imports the chosen file and shows the refreshed list
// with the new material selected. Cancelling the file dialog leaves before anything changes.
void TFormMaterialBase::ButtonImportClick()
{
    const TMaterialFolderRule& rule = Rule();
    TCenterOpenDialog* dialog = rule.Kind == mkPicture ? OpenPictureDialog1 : OpenDialog1;
    switch (rule.Kind) {
    case mkMovie:
        dialog->DefaultExt = QStringLiteral(".avi");
        dialog->Filter = QStringLiteral("Movie file (*.avi;*.mpg)|*.avi;*.mpg|");
        break;
    case mkMusic:
        dialog->DefaultExt = QStringLiteral(".mid");
        dialog->Filter = QStringLiteral("MIDI file (*.mid)|*.mid|WAVE???? (*.wav)|*.wav|");
        break;
    case mkSound:
        dialog->DefaultExt = QStringLiteral(".wav");
        dialog->Filter = QStringLiteral("WAVE file (*.wav)|*.wav|");
        break;
    default:
        dialog->DefaultExt = QStringLiteral(".bmp");
        dialog->Filter = QStringLiteral("Image files (*.bmp;*.png;*.xyz)|*.bmp;*.png;*.xyz|");
        break;
    }
    if (!dialog->Execute())
        return;
    // Paints at once instead of queueing, so the area the file dialog covered is redrawn before
    // the import keeps the event loop waiting.
    repaint();
    const QFileInfo chosen(dialog->FileName);
    const std::string source = TextToFileName(chosen.absoluteFilePath());
    const std::string baseName = TextToFileName(chosen.fileName());
    // Only the last extension is cut: "hero.old.bmp" gives the stem "hero.old", which a picture
    // import stores as "hero.old.png" or "hero.old.xyz". A copied file keeps its full name,
    // baseName.
    const std::string stem = TextToFileName(chosen.completeBaseName());
    try {
        if (rule.Kind == mkPicture)
            ImportPicture(source, stem);
        else
            ImportCopy(source, baseName);
    } catch (const std::exception& e) {
        ShowErrorBox(QString::fromLocal8Bit(e.what()), this);
    }

    // Updates are held back so that emptying, filling and selecting appear as one change. This
    // part also runs after an import that failed or was cancelled in the colour dialog, so the
    // list shows what the folder then holds.
    setUpdatesEnabled(false);
    Refill();
    const QList<QListWidgetItem*> found = IconListBox2->findItems(FileNameToText(stem), Qt::MatchExactly);
    // A stem that isn't in the list gives -1, which SelectRowWithOffset ignores, leaving no row
    // selected.
    SelectRowWithOffset(IconListBox2, found.isEmpty() ? -1 : IconListBox2->row(found.first()), 6);
    setUpdatesEnabled(true);
    // Refill set the buttons while nothing was selected, so they are set again for the row just
    // chosen.
    UpdateButtons();
}

// A result of true means the caller may go on. Both paths are resolved first, so links and ".."
// can't hide a match: "/p/Sound/../Sound/a.wav" and "/p/Sound/a.wav" count as the same file.
bool TFormMaterialBase::RefuseSameFile(const std::string& Source, const std::string& Target)
{
    if (Canonical(Source) != Canonical(Target))
        return true;
    ShowErrorBox(QString::fromLatin1(CopyOntoItselfText), this);
    return false;
}

bool TFormMaterialBase::CopyMaterialFile(const std::string& Source, const std::string& Target)
{
    if (!RefuseSameFile(Source, Target))
        return false;
    TFileOperation copy(this);
    // Target is the full name of the new file and not a folder, so the destination is given per
    // file.
    copy.Options = foMultiDestFiles | foNoConfirmation | foSilent;
    copy.Sources = {Source};
    copy.Destinations = {Target};
    if (!copy.Copy())
        return false; // the copy has shown why
    std::error_code ec;
    // A copy can inherit a read-only mode from its source, which would hinder later changes to it.
    // The rights are added to those it has, and a failure here goes into ec without throwing, so
    // the finished copy still counts as a success.
    fs::permissions(Target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    return true;
}

void TFormMaterialBase::ImportCopy(const std::string& Source, const std::string& BaseName)
{
    CopyMaterialFile(Source, FolderPath + BaseName);
}

// Nothing is written until the last line, so a refused file, an unreadable picture, a wrong size
// or a cancelled colour dialog leaves the folder as it was.
void TFormMaterialBase::ImportPicture(const std::string& Source, const std::string& Stem)
{
    const TMaterialFolderRule& rule = Rule();
    // The stored name takes the extension of the chosen format and not that of the source, so
    // importing "a.bmp" with PNG selected gives "a.png". SavePictureFile gets no other word about
    // the format than this name.
    const std::string target = FolderPath + Stem + (RememberedFormat == 1 ? ".xyz" : ".png");
    if (!RefuseSameFile(Source, target))
        return;
    TBitmap bitmap;
    LoadPictureFile(bitmap, Source);
    // Comes before the colour dialog, which swaps palette indices and so needs one byte per pixel.
    bitmap.SetPixelFormat(TPixelFormat::pf8bit);
    if (!MaterialSizeAllowed(rule, bitmap.Width(), bitmap.Height()))
        throw EInvalidGraphic(IllegalBitmapSizeText);
    if (rule.TransparentColour) {
        auto form = std::make_unique<TFormMaterialBase2>(this);
        CenterOnOwner(form.get());
        // The dialog works on this local bitmap through the pointer, which must be set before the
        // dialog is shown because its FormShow copies the picture. The form is destroyed at the
        // end of this block, ahead of the bitmap.
        form->Bitmap = &bitmap;
        if (ExecModal(*form) != QDialog::Accepted)
            return;
        repaint();
        if (QWidget* main = parentWidget())
            main->window()->update();
    }
    SavePictureFile(bitmap, target);
}

// Offers a save dialog suited to the selected material. Music, sound and movie files are exported
// byte for byte, so their filter names the format the file already has; pictures are re-encoded
// and may be saved in any of the three formats.
void TFormMaterialBase::ButtonExportClick()
{
    const std::string source = SelectedSource();
    if (source.empty())
        return;
    const TMaterialFolderRule& rule = Rule();
    // Lower case, so that a file named "A.MID" is still recognised as MIDI by the comparisons
    // below.
    const QString extension = QFileInfo(FileNameToText(source)).suffix().toLower();
    SaveDialog1->DefaultExt = QLatin1Char('.') + extension;
    switch (rule.Kind) {
    case mkMovie:
        SaveDialog1->Filter = extension == QLatin1String("avi") ? QStringLiteral("AVI file (*.avi)|*.avi|")
                                                                : QStringLiteral("MPEG file (*.mpg)|*.mpg|");
        break;
    case mkMusic:
        SaveDialog1->Filter = extension == QLatin1String("mid") ? QStringLiteral("MIDI file (*.mid)|*.mid|")
                                                                : QStringLiteral("WAVE file (*.wav)|*.wav|");
        break;
    case mkSound:
        SaveDialog1->Filter = QStringLiteral("WAVE file (*.wav)|*.wav|");
        break;
    default:
        SaveDialog1->Filter =
            QStringLiteral("BMP file (*.bmp)|*.bmp|PNG???? (*.png)|*.png|XYZ???? (*.xyz)|*.xyz|");
        // Replaces the source's own extension set above the switch: a picture exported without a
        // typed extension becomes a BMP.
        SaveDialog1->DefaultExt = QStringLiteral(".bmp");
        break;
    }
    SaveDialog1->FileName = CodePageToUnicode(SelectedName());
    if (!SaveDialog1->Execute())
        return;
    repaint();
    try {
        Export(source, TextToFileName(QFileInfo(SaveDialog1->FileName).absoluteFilePath()));
    } catch (const std::exception& e) {
        ShowErrorBox(QString::fromLocal8Bit(e.what()), this);
    }
}

// Pictures are decoded and written again in the format of the target's name, without the 8-bit
// reduction and size check of an import. The other kinds go through CopyMaterialFile, which makes
// the same-file test itself.
void TFormMaterialBase::Export(const std::string& Source, const std::string& Target)
{
    if (Rule().Kind != mkPicture) {
        CopyMaterialFile(Source, Target);
        return;
    }
    if (!RefuseSameFile(Source, Target))
        return;
    TBitmap bitmap;
    LoadPictureFile(bitmap, Source);
    SavePictureFile(bitmap, Target);
}

void TFormMaterialBase::ButtonDeleteClick()
{
    const std::string source = SelectedSource();
    // Only the project's own files go: a package file, or a name found nowhere (which would
    // name a file relative to the folder being browsed), is never deleted.
    if (LiesDirectlyIn(source, FolderPath) && FileExists(source)) {
        const QString name = FileNameToText(fs::path(source).filename().string());
        if (AppMessageBox(QString::fromLatin1(EraseMaterialText).arg(name), MB_YESNO | MB_ICONEXCLAMATION,
                          this) == IDYES) {
            std::error_code ec;
            // remove() returns false without an error when the file was already gone, so both
            // results are tested. Only a real removal refills the list; otherwise the row stays
            // and the message appears.
            if (fs::remove(source, ec) && !ec)
                Refill();
            else
                ShowErrorBox(QString::fromLatin1(CantDeleteText), this);
        }
    }
    UpdateButtons();
}

QPixmap TFormMaterialBase::KindGlyph(TMaterialKind Kind)
{
    QPixmap glyph(14, 14);
    // A new pixmap has undefined contents, so it is cleared before drawing.
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setPen(QColor(40, 40, 48));
    switch (Kind) {
    case mkPicture: // a framed landscape
        p.fillRect(1, 2, 12, 10, QColor(120, 176, 232));
        p.setBrush(QColor(72, 152, 72));
        p.drawPolygon(QPolygon({QPoint(1, 11), QPoint(5, 6), QPoint(8, 9), QPoint(10, 7), QPoint(13, 11)}));
        // Without this the frame drawn next would be filled with the green of the hills and cover
        // the picture.
        p.setBrush(Qt::NoBrush);
        // With a one-pixel pen drawRect covers one pixel more than its width and height, so 11 x 9
        // frames the 12 x 10 area filled above.
        p.drawRect(1, 2, 11, 9);
        break;
    case mkMusic: // a quaver
        p.setBrush(QColor(40, 40, 48));
        p.drawEllipse(2, 9, 4, 3);
        p.drawLine(6, 10, 6, 2);
        p.drawLine(6, 2, 10, 5);
        break;
    case mkSound: // a speaker with waves
        p.setBrush(QColor(96, 96, 112));
        p.drawPolygon(
            QPolygon({QPoint(1, 5), QPoint(4, 5), QPoint(7, 2), QPoint(7, 11), QPoint(4, 8), QPoint(1, 8)}));
        // Qt counts arc angles in sixteenths of a degree: from -60 degrees over 120 degrees, which
        // leaves the part of the ellipse facing right, away from the speaker.
        p.drawArc(6, 3, 5, 7, -60 * 16, 120 * 16);
        p.drawArc(7, 1, 6, 11, -60 * 16, 120 * 16);
        break;
    case mkMovie: // a strip of film
        p.fillRect(1, 2, 12, 10, QColor(56, 56, 64));
        // x takes the values 2, 5, 8 and 11, giving four holes along the upper and the lower edge.
        for (int x = 2; x < 13; x += 3) {
            p.fillRect(x, 3, 2, 1, Qt::white);
            p.fillRect(x, 10, 2, 1, Qt::white);
        }
        p.fillRect(3, 5, 8, 4, QColor(200, 168, 96));
        break;
    }
    return glyph;
}

QPixmap TFormMaterialBase::FolderGlyph()
{
    QPixmap glyph(14, 14);
    glyph.fill(Qt::transparent);
    QPainter p(&glyph);
    p.setPen(QColor(128, 96, 32));
    p.setBrush(QColor(240, 200, 96));
    p.drawPolygon(
        QPolygon({QPoint(1, 3), QPoint(5, 3), QPoint(6, 4), QPoint(12, 4), QPoint(12, 11), QPoint(1, 11)}));
    return glyph;
}

void ShowMaterialBase(QWidget* Owner)
{
    // The pointer destroys the form even when the modal loop throws, and with it goes the
    // restoring of the current directory. Deleting a child also removes it from Owner, so it isn't
    // deleted twice.
    auto form = std::make_unique<TFormMaterialBase>(Owner);
    CenterOnOwner(form.get());
    ExecModal(*form);
}
