// Layout and fill helpers shared by the list pages of the database window: captioned controls,
// lists filled with the names of a catalog, the row rule for stored values, and the switch
// picker as the pages run it.
#pragma once

#include <QList>
#include "PickerProtocol.h"

#include <QString>
#include <QStringList>
#include <QTreeWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QAction;
class QKeyEvent;
class TCatalogBaseItem;
class QLabel;
class QMenu;
class QRadioButton;
class QWidget;
class TCatalog;
class TCatalogBaseItem;
class TDashBox;
class TFakeGroupBox;
class TMarkListBox;
class TDataListPage;
class TOverEdit;

QLabel* AddLabel(QWidget* Parent, const QString& Caption, int X, int Y, int Width, int Height = 16);
TFakeGroupBox* AddGroupBox(QWidget* Parent, const QString& Caption, int X, int Y, int Width, int Height);
QCheckBox* AddCheckBox(QWidget* Parent, const QString& Caption, int X, int Y, int Width);
QRadioButton* AddRadioButton(QWidget* Parent, const QString& Caption, int X, int Y, int Width);
// A drop-down list (no typing) with its caption above it; no caption for an empty text.
QComboBox* AddComboBox(QWidget* Parent, const QString& Caption, int X, int Y, int Width,
                       const QStringList& Items = {}, QLabel** Label = nullptr);
// A text edit with its caption above it.
TOverEdit* AddTextEdit(QWidget* Parent, const QString& Caption, int X, int Y, int Width,
                       QLabel** Label = nullptr);
// A picker box with its caption above it.
TDashBox* AddDashBox(QWidget* Parent, const QString& Caption, int X, int Y, int Width);
// A mark list (ranks or check marks) with its caption above it.
TMarkListBox* AddMarkList(QWidget* Parent, const QString& Caption, int X, int Y, int Width, int Height,
                          bool CheckMode);

// Fills the box with First, then the name of every entry of the catalog in catalog order.
void FillNameCombo(QComboBox* Box, const TCatalog* Catalog, const QStringList& First = {});
// Fills the list with the name of every entry of the catalog; row 0 selected.
void FillNameMarks(TMarkListBox* List, const TCatalog* Catalog);
// Selects the row; a row the box does not have shows no choice, so that a stored value outside
// the list is kept until the user picks another.
void SetComboRow(QComboBox* Box, int Row);

// Runs a picture picker preset to Name and to one more field of the picker (an index or a
// hue) from Value; on OK both take the picker's choice. True on OK.
template <class TForm>
bool PickPictureAndValue(TForm*& Instance, QWidget* Owner, std::string& Name, int32_t& Value,
                         int TForm::*Field, void (*Place)(QWidget*))
{
    std::string name;
    int value = 0;
    const bool ok = RunPicker(
        Instance, Owner,
        [&](TForm& Form) {
            Form.FileName = Name;
            Form.*Field = Value;
        },
        [&](TForm& Form) {
            name = Form.FileName;
            value = Form.*Field;
        },
        Place);
    if (ok) {
        Name = name;
        Value = value;
    }
    return ok;
}

// The five equipment slots of a hero (weapon, shield or second weapon, armour, helmet,
// accessory): the item ids the hero may use in each, every list beginning with 0 (none), items
// in catalog order. With two weapons the second slot offers the weapons.
inline constexpr int EquipmentSlotCount = 5;
using TEquipmentChoices = std::array<std::vector<int32_t>, EquipmentSlotCount>;
TEquipmentChoices HeroEquipmentChoices(int32_t HeroId, bool TwoWeapons);
// Refills the box with "(None)" and the names of the choices after the first, and selects the
// row of ItemId (row 0 when it is not offered). No change signal is sent.
void FillEquipmentCombo(QComboBox* Box, const std::vector<int32_t>& Choices, int32_t ItemId);
// A weapon that takes both hands.
bool IsTwoHandedWeapon(int32_t ItemId);
// After slot 0 or 1 took an item: whether the other hand must be emptied (a two-handed weapon
// is held, or a second-hand item meets a two-handed weapon).
bool TwoHandRuleEmptiesOtherHand(int Slot, int32_t FirstHand, int32_t SecondHand);

// Removes the entry at Index of the list, the ids after it decreasing by one. False when
// there is no entry at Index.
bool RemoveEntryAt(TCatalog& List, int Index);

// Enables or disables the controls; edits and combo boxes get the window colour when enabled
// and the button-face colour when disabled, also those inside a control switched as a whole
// (a group box), by the state they take from it. Their contents stay as they are.
void EnableControls(bool Enabled, const QList<QWidget*>& Controls);

// Runs the switch picker preset to Id and placed by Place. On OK, Id takes the choice. Whatever
// the result, NamesChanged tells whether switches were renamed in it. True on OK.
bool PickSwitch(QWidget* Owner, int32_t& Id, bool& NamesChanged, void (*Place)(QWidget*));

// The same with the variable picker.
bool PickVariable(QWidget* Owner, int32_t& Id, bool& NamesChanged, void (*Place)(QWidget*));

// Reads a clipboard block of the format that holds exactly one record into Record. False when
// there is none or it does not read as one whole record; Record may then hold part of it, so
// callers read into a scratch record.
bool PasteRecordFromClipboard(unsigned Format, TCatalogBaseItem& Record);

// A page's switch field through the picker at client point (412, 48) of the database window:
// OK writes the choice and reports a change; renamed switches report one whatever the result;
// the page's controls are refreshed afterwards.
void EditSwitchField(TDataListPage& Page, int32_t& Field);

// Reads the clipboard's block of the format into the record; false when there is none or it
// cannot be read (the record may then be half read: read into a scratch record).
bool PasteRecordFromClipboard(TCatalogBaseItem& Record, unsigned Format);

// Runs the command of the menu (hidden commands too) whose key was pressed: UpdateRules
// sets the enabled states first, and the command runs only when it is enabled then, so that no
// key acts on a stale state. The default command also answers the keypad's Enter. True when a
// command has the key (whether or not it ran).
bool RunMenuShortcut(QMenu* Menu, const QKeyEvent* Event, const std::function<void()>& UpdateRules);

// The read-only report list of a record's sub-entries (learned skills, monster actions): whole
// rows, one row per entry and an empty row for adding one. Its commands live in a popup menu
// that opens on the right button (with ShowsPopupWithoutFocus, also while the list has no
// focus) and on the menu key, for the selected row; their keys work only while a row is
// selected and only when the command is enabled, and a double click on a selected row runs
// the default command. OnUpdateMenu sets the enabled states before any of them runs.
class TEntryListView : public QTreeWidget {
    Q_OBJECT
public:
    TEntryListView(QWidget* Parent, const QStringList& Columns);

    QMenu* PopupMenu;
    QAction* DefaultAction = nullptr;
    std::function<void()> OnUpdateMenu;
    bool ShowsPopupWithoutFocus = false;

    // Adds a command; the first one added is the default command.
    QAction* AddCommand(const QString& Text, const QKeySequence& Key, std::function<void()> Run);
    // -1 without a selection.
    int SelectedRow() const;
    // Selects the row, gives the list the focus unless TakeFocus is cleared, and scrolls the row
    // after it into view.
    void SelectRow(int Row, bool TakeFocus = true);
    void AddRow(const QStringList& Texts);
    // Adds the empty row for a new entry, then selects Row (limited to the rows).
    void EndRows(int Row, bool TakeFocus = true);
    void ShowPopup(const QPoint& GlobalPos);

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;

private:
    void UpdateMenu();
};
