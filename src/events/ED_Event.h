// The event editor: the modal window in which one map event is edited: its name, its pages (up
// to 100) and, for the selected page, the start conditions, the graphic, the movement, the
// trigger, the drawing priority, the animation, the speed and the list of event commands.
//
// The map editor's event layer opens it on a copy of the event (Event) with an apply hook;
// OK and Apply hand Event to the hook, which stores it in the map; the window never touches
// the map itself. A picker or dialog that writes names into the database marks
// DataBaseChanged: OK and Apply then save the database file, and a close while the mark is
// still set reloads it, dropping what this window changed in the database.
//
// InstallEventLayerHooks connects the map editor's event layer to this window and to the
// command dialogs; the main window calls it once.
#pragma once

#include "FormTavBase.h"
#include "TD_Event.h"
#include "VesperBoard.h"
#include "VesperSheet.h"

#include <QPoint>

#include <cstdint>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabBar;
class QTimer;
class QWidget;
class TDialEdit;
class TEvCmdListEditor;
class TEvCmdNumberBox;
class TOpaquePaintBox;
class TOverEdit;
class TTavMapTree;
class TTavPicturedMap;

inline constexpr unsigned ClipboardFormatEventPage = 564;
inline constexpr int MaxEventPages = 100;

// Where the window places its sub-windows, in its client area.
inline constexpr QPoint EventGraphicPickerPos{24, 88};
inline constexpr QPoint EventRoutePos{24, 40};
inline constexpr QPoint EventMusicPickerPos{8, 176};
inline constexpr QPoint EventCommandPickerPos{352, 72};

// The preview timer's interval for a page: by speed 1 to 6, and faster steps for the spinning
// animation; 0 for another speed (the interval then stays as it is).
int EventPreviewInterval(int32_t MoveSpeed, int32_t AnimationType);

class TFormEDEvent : public TFormTavBase {
    Q_OBJECT
public:
    explicit TFormEDEvent(QWidget* Owner = nullptr);
    ~TFormEDEvent() override;

    // Set by the event layer before the window is shown.
    int32_t EventNumber = 0;
    TTavEventItem Event{0};
    TTavMapTree* MapTree = nullptr;
    TTavPicturedMap* Map = nullptr;
    std::function<void(TFormEDEvent& Form)> OnApply;

    bool DataBaseChanged = false;
    bool NameChanged = false;
    int FrameCounter = 0;
    TVesperSheet PreviewSheet;
    TVesperBoard PreviewBoard;

    // The page of the selected tab.
    TTavEventPageItem* CurrentPage() const;

    // Components.
    TOverEdit* EditName;
    QTabBar* PageTabs;
    QPushButton* ButtonNewPage;
    QPushButton* ButtonCopyPage;
    QPushButton* ButtonPastePage;
    QPushButton* ButtonDeletePage;
    QCheckBox* CheckSwitchA;
    TEvCmdNumberBox* SwitchABox;
    QCheckBox* CheckSwitchB;
    TEvCmdNumberBox* SwitchBBox;
    QCheckBox* CheckVariable;
    TEvCmdNumberBox* VariableBox;
    TDialEdit* DialVariableValue;
    QLabel* LabelVariableValue;
    QCheckBox* CheckItem;
    QComboBox* ItemList;
    QCheckBox* CheckHero;
    QComboBox* HeroList;
    QCheckBox* CheckTimer;
    TDialEdit* DialMinutes;
    QLabel* LabelMinutes;
    TDialEdit* DialSeconds;
    QLabel* LabelSeconds;
    TOpaquePaintBox* PreviewBox;
    QPushButton* ButtonGraphic;
    QCheckBox* CheckTranslucent;
    QComboBox* MoveTypeList;
    QLabel* LabelFrequency;
    QComboBox* FrequencyList;
    QPushButton* ButtonRoute;
    QComboBox* TriggerList;
    QComboBox* PriorityList;
    QCheckBox* CheckNoOverlap;
    QComboBox* AnimationList;
    QComboBox* SpeedList;
    TEvCmdListEditor* ScriptList;
    QPushButton* ButtonMusic;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonApply;
    QTimer* PreviewTimer;
    QAction* ActionNextPage;
    QAction* ActionPreviousPage;

    // The operations of the buttons.
    void ButtonOkClick();
    void ButtonApplyClick();
    void NewPage();
    void CopyPage();
    void PastePage();
    void DeletePage();
    void ChooseGraphic();
    void EditRoute();
    // Ctrl+Tab and Shift+Ctrl+Tab.
    void StepPage(int Delta);

    // Refreshes, in this order: page buttons, conditions, page settings, command list, preview.
    void RefreshAll();

protected:
    void showEvent(QShowEvent* Event) override;
    void done(int Result) override;

private:
    void FormShow();
    void RefreshPageButtons();
    void RefreshConditions();
    void RefreshPageSettings();
    void RefreshCommandList();
    void LoadPreview();
    void PaintPreview();
    void SetPreviewInterval();
    void Apply();
    void EnableApply();
    void DataBaseWasChanged();
    // Adds a tab for a new page and selects it.
    void AddPageTab(int SelectIndex);
    void ConditionChecked();
    void PickNumberFor(TEvCmdNumberBox* Box, int32_t& Id, bool Variable);

    bool FUpdating = false;
};

// Connects the map editor's event layer to the event editor and the command dialogs.
void InstallEventLayerHooks();
