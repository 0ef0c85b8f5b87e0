// The property dialogs of the map tree: a map's name, tile set, size, scroll type, panorama,
// encounters and its inherited-or-own settings; an area's name, rectangle and encounters; and
// the entry dialog that picks an encounter's monster group. Each dialog edits its own copy of
// the values: the caller presets them, runs the dialog and takes them back only on OK.
#pragma once

#include "FormTavBase.h"
#include "TD_MapTree.h"
#include "TD_System.h"
#include "VesperSheet.h"

#include <QPoint>

#include <string>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class TDashBox;
class TDialEdit;
class TOverEdit;
class TScrollFrame;
class TTavMap;
class TTavPicturedMap;

// Clipboard format of one encounter entry (a catalog block holding one record).
constexpr unsigned EncounterClipboardFormat = 569;
constexpr int MaxEncounterEntries = 500;
// Bytes of the code page a map or area name edit accepts from the user.
constexpr int MapNameBytes = 24;

// Reads the entry on the clipboard into Entry. False (Entry unchanged) when the clipboard
// holds none or the block is damaged: its sizes and count must match one whole record.
bool PasteEncounterEntry(TTavEncountItem& Entry);

// Picks the monster group of one encounter entry.
class TFormEDMapEncount : public TFormTavBase {
    Q_OBJECT
public:
    explicit TFormEDMapEncount(QWidget* Owner = nullptr);

    // In and out; preset to the group chosen last in this run.
    int32_t MonGroupId;
    QComboBox* ComboBox1;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;

    static int32_t LastMonGroupId;

    void done(int Result) override;

protected:
    void showEvent(QShowEvent* Event) override;
};

// The encounter list of both property dialogs: one row per entry with its monster group's
// name, then an empty row for adding; edit, cut, copy, paste and delete through its popup.
class TEncounterListEditor : public QObject {
    Q_OBJECT
public:
    // EntryDialogPos: where the entry dialog goes in Form's client area.
    TEncounterListEditor(QDialog* Form, QListWidget* List, TTavEncount& Encounters, QPoint EntryDialogPos);

    QMenu* PopupMenu1;
    QAction* Menu_EncountItemEdit;
    QAction* Menu_EncountItemCut;
    QAction* Menu_EncountItemCopy;
    QAction* Menu_EncountItemPaste;
    QAction* Menu_EncountItemDelete;

    // Refills the rows and selects and focuses Row (limited to the rows).
    void FillEncounterList(int Row = 0);
    // Sets each action's enabled state for the selected row and the clipboard.
    void UpdateMenu();
    int SelectedRow() const;

    void EditEntry();
    void CutEntry();
    void CopyEntry();
    void PasteEntry();
    void DeleteEntry();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    bool RowHoldsEntry(int Row) const;
    void ShowPopup(const QPoint& GlobalPos);

    QDialog* FForm;
    QListWidget* FList;
    TTavEncount& FEncounters;
    QPoint FEntryPos;
};

class TFormEDMap : public TFormTavBase {
    Q_OBJECT
public:
    explicit TFormEDMap(QWidget* Owner = nullptr);

    bool IsNew = true;
    int32_t MapId = 0;
    bool IsTopLevel = false;
    std::string Name;
    int32_t ChipSetId = 1;
    int32_t MapWidth = 20;
    int32_t MapHeight = 15;
    uint8_t ScrollType = 0;
    TTavEncount Encounters;
    int32_t EncounterSteps = 25;
    uint8_t UsePanorama = 0;
    std::string PanoramaName;
    uint8_t PanoramaLoopX = 0;
    uint8_t PanoramaLoopY = 0;
    uint8_t PanoramaAutoScrollX = 0;
    int32_t PanoramaSpeedX = 0;
    uint8_t PanoramaAutoScrollY = 0;
    int32_t PanoramaSpeedY = 0;
    uint8_t MusicMode = 0;
    TTavMusic Music;
    uint8_t BattleBackMode = 0;
    std::string BattleBackName;
    uint8_t TeleportMode = 0;
    uint8_t EscapeMode = 0;
    uint8_t SaveMode = 0;
    // The panorama preview's picture.
    TVesperSheet PreviewSheet;

    // The map's tile set, size, scroll type and panorama values.
    void LoadFromMap(const TTavMap& Map);
    // Writes them back (resizing the map, setting its scroll type), marks the map modified;
    // the panorama name is emptied when the panorama is off.
    void StoreIntoMap(TTavMap& Map);
    // The tree item's name, modes, music, battle background, encounters and steps; IsTopLevel
    // from its parent.
    void LoadFromItem(TTavMapTreeItem& Item);
    void StoreIntoItem(TTavMapTreeItem& Item);
    void UpdateControls();

    TOverEdit* OverEdit1;
    QComboBox* ComboBox1;
    TDialEdit* DialEdit1;
    TDialEdit* DialEdit2;
    QComboBox* ComboBox2;
    QListWidget* ListView1;
    TDialEdit* DialEdit3;
    QCheckBox* CheckBox1;
    TScrollFrame* ScrollFrame1;
    QPushButton* Button1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QLabel* LabelSpeedX;
    TDialEdit* DialEdit4;
    QCheckBox* CheckBox4;
    QCheckBox* CheckBox5;
    QLabel* LabelSpeedY;
    TDialEdit* DialEdit5;
    // Music, battle background, teleport, escape, save; button i has the mode i.
    QButtonGroup* ModeGroups[5];
    QRadioButton* ModeButtons[5][3];
    TDashBox* DashBoxA;
    TDashBox* DashBoxB;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    TEncounterListEditor* EncounterList;

    // The panorama picker's step, also run by a double click on the preview.
    void Button1Click();
    void DashBoxAClick();
    void DashBoxBClick();

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void FormShow();
    void LoadPreview();
    uint8_t& ModeValue(int Group);
    bool FUpdating = false;
};

// Runs the map dialog on Item and Map (both taken up, both written back only on OK).
bool EditMapProperties(QWidget* Owner, TTavMapTreeItem& Item, TTavMap& Map, bool IsNew);

class TFormEDArea : public TFormTavBase {
    Q_OBJECT
public:
    explicit TFormEDArea(QWidget* Owner = nullptr);

    bool IsNew = true;
    int32_t AreaId = 0;
    std::string Name;
    TTavAreaRect AreaRect;
    TTavEncount Encounters;
    TTavMapTree* MapTree = nullptr;
    TTavPicturedMap* Map = nullptr;

    void LoadFromItem(TTavMapTreeItem& Item);
    void StoreIntoItem(TTavMapTreeItem& Item);

    TOverEdit* OverEdit1;
    TDashBox* DashBox1;
    QListWidget* ListView1;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    TEncounterListEditor* EncounterList;

    // Opens the area rectangle dialog and takes its rectangle on OK.
    void DashBox1Click();

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void ShowRect();
};

// Runs the area dialog on Item, drawing on Map of MapTree.
bool EditAreaProperties(QWidget* Owner, TTavMapTreeItem& Item, TTavMapTree& MapTree, TTavPicturedMap& Map,
                        bool IsNew);

// "(%.3d,%.3d) - (%.3d,%.3d)" with the corner cells, or empty for an empty rectangle.
QString AreaRectText(const TTavAreaRect& Rect);
bool AreaRectEmpty(const TTavAreaRect& Rect);
