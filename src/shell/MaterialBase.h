// The material manager: imports files into the open project's fourteen material folders
// (pictures read in any of the three formats, reduced to 8 bits, checked against the folder's
// size, optionally given a transparent colour, stored as PNG or XYZ; music, sounds and movies
// copied), exports them (pictures in the format of the chosen name), and deletes the project's
// own files. While it is open the current folder is where the user imports from and exports to.
#pragma once

#include "FormTavBase.h"

#include <QPixmap>

#include <string>

class QGroupBox;
class QPushButton;
class QRadioButton;
class TBitmap;
class TCenterOpenDialog;
class TCenterSaveDialog;
class TIconListBox;
class TOpenPictureDialogEx;

enum TMaterialKind { mkPicture, mkMusic, mkSound, mkMovie };

// One material folder: its name, kind, the picture size an import must have (width and height
// from the minimum to the maximum) and whether an import asks for the transparent colour.
struct TMaterialFolderRule {
    const char* Name;
    TMaterialKind Kind;
    int MinWidth, MinHeight, MaxWidth, MaxHeight;
    bool TransparentColour;
};

inline constexpr int MaterialFolderCount = 14;
// By folder list index: 0 "Backdrop" ... 13 "Title".
extern const TMaterialFolderRule MaterialFolderRules[MaterialFolderCount];
bool MaterialSizeAllowed(const TMaterialFolderRule& Rule, int Width, int Height);

inline constexpr const char* IllegalBitmapSizeText = "The size of the bitmap is illegal";
inline constexpr const char* EraseMaterialText = "Do you want to erase '%1'?";
inline constexpr const char* CantDeleteText = "Can't delete file";
inline constexpr const char* CopyOntoItselfText = "A file can't be copied onto itself";

class TFormMaterialBase : public TFormTavBase {
    Q_OBJECT
public:
    explicit TFormMaterialBase(QWidget* Owner = nullptr);
    ~TFormMaterialBase() override;

    // Remembered for the run: the selected folder and the picture import format (0 PNG, 1 XYZ).
    static inline int RememberedFolder = 0;
    static inline int RememberedFormat = 0;

    std::string ProjectFolder; // with a trailing "/"
    std::string FolderName;
    std::string FolderPath; // ProjectFolder + FolderName + "/"

    TIconListBox* IconListBox1; // the folders
    TIconListBox* IconListBox2; // the selected folder's materials
    QPushButton* ButtonImport;
    QPushButton* ButtonExport;
    QPushButton* ButtonDelete;
    QPushButton* ButtonClose;
    QPushButton* ButtonHelp;
    QGroupBox* GroupBox1;
    QRadioButton* RadioButton1; // PNG
    QRadioButton* RadioButton2; // XYZ
    TOpenPictureDialogEx* OpenPictureDialog1;
    TCenterOpenDialog* OpenDialog1;
    TCenterSaveDialog* SaveDialog1;

    void FormShow();
    void IconListBox1Click();
    void IconListBox2Click();
    void RadioButtonClick(int Tag);
    void ButtonImportClick();
    void ButtonExportClick();
    void ButtonDeleteClick();

    const TMaterialFolderRule& Rule() const;
    // The selected row's material name without the package mark ("" when none is selected).
    std::string SelectedName() const;
    // The 14 x 14 pictures of the four kinds and the folder.
    static QPixmap KindGlyph(TMaterialKind Kind);
    static QPixmap FolderGlyph();

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void Refill();
    void UpdateButtons();
    // The full path of the selected material (FindMaterialFile); "" when none is selected.
    std::string SelectedSource() const;
    void ImportCopy(const std::string& Source, const std::string& BaseName);
    void ImportPicture(const std::string& Source, const std::string& Stem);
    void Export(const std::string& Source, const std::string& Target);
    // Shows the error and returns false when the two paths name the same file.
    bool RefuseSameFile(const std::string& Source, const std::string& Target);
    // Copies a music, sound or movie file and makes the copy writable by its owner; shows an
    // error box when the copy fails.
    bool CopyMaterialFile(const std::string& Source, const std::string& Target);
};

// The material manager command: created with the owner, centred on it, run modally and released.
void ShowMaterialBase(QWidget* Owner);
