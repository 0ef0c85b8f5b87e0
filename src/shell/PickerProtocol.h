// The protocol every picker follows: created with its caller as owner and kept in its unit's
// instance variable, placed by the caller, preset through public fields, run modally, read
// back on OK only, and released also when an error passes. And the list rules that the
// material pickers share.
#pragma once

#include "FormPlacement.h"
#include "FormTavBase.h"
#include "ModalDialogs.h"
#include "ProjMaterials.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QPushButton;
class TIconListBox;

// Runs one picker: Preset(form) before the modal run, ReadBack(form) only after OK. Place
// defaults to centring on the owner. The instance variable holds the form during the run and
// is null again afterwards. True on OK.
template <class TForm, class TPreset, class TReadBack>
bool RunPicker(TForm*& Instance, QWidget* Owner, TPreset&& Preset, TReadBack&& ReadBack,
               void (*Place)(QWidget*) = &CenterOnOwner)
{
    auto form = std::make_unique<TForm>(Owner);
    struct TRelease {
        TForm*& Variable;
        ~TRelease() { Variable = nullptr; }
    } release{Instance};
    Instance = form.get();
    if (Place)
        Place(form.get());
    Preset(*form);
    const bool ok = ExecModal(*form) == QDialog::Accepted;
    if (ok)
        ReadBack(*form);
    return ok;
}

// The row of a preset material name: the row equal to Name without regard to letter case,
// else the row equal to Name + " <Velk>" (also without regard to case), else 0 (-1 for an
// empty list).
int FindMaterialRow(const std::vector<std::string>& Rows, const std::string& Name);

// Base of the pickers that choose from a material list: the list (an icon list box) and the
// OK and Cancel buttons. Subclasses lay out their previews and handle the list's click step.
class TFormSelMaterial : public TFormTavBase {
    Q_OBJECT
public:
    TFormSelMaterial(QWidget* Owner, std::string Folder, const TExtensionList& Extensions);

    TIconListBox* ListBox1;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    const std::string& Folder() const { return FFolder; }
    const TExtensionList& Extensions() const { return *FExtensions; }
    // The rows as listed (with the package mark).
    const std::vector<std::string>& Rows() const { return FRows; }

protected:
    void showEvent(QShowEvent* Event) override;
    // Lists the choices, selects the preselection and draws the preview.
    virtual void FormShow() = 0;
    // The click step of the list.
    virtual void ListBox1Click() = 0;

    // Fills the list: FixedRows, then the folder's materials; selects Preset's row (or
    // SelectRow when it is not negative), puts it TopOffset rows below the top and runs the
    // click step.
    void FillList(const std::vector<std::string>& FixedRows, const std::string& Preset, int SelectRow = -1);
    // The selected row's text without the package mark; empty when no row is selected.
    std::string SelectedName() const;
    // Sets the widget's size around the list and the buttons: the list on the left, the
    // preview area (Width x Height) to its right, the buttons below.
    void LayOut(int PreviewWidth, int PreviewHeight);
    int PreviewLeft() const { return 196; }

    int TopOffset = 6;
    // A double click on a row clicks OK (otherwise nothing).
    bool DblClickIsOk = true;

private:
    std::string FFolder;
    const TExtensionList* FExtensions;
    std::vector<std::string> FRows;
};

// Puts Row in the list's current position and scrolls so that it is the (Offset + 1)-th
// visible row.
void SelectRowWithOffset(TIconListBox* List, int Row, int Offset);
