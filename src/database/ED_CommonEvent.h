// The common events page of the database window: each common event's name, its trigger (called
// only, automatic start or parallel process), the switch that the automatic and parallel
// triggers may need, and its command list, edited like a map event's.
#pragma once

#include "ED_DataBasePage.h"

class QComboBox;
class TDashBox;
class TEvCmdListEditor;
class TFakeGroupBox;
class TTavCommonEventItem;

extern TDataListPosition EDCommonEventListPosition;

class TFormEDCommonEvent : public TDataListPage {
    Q_OBJECT
public:
    static constexpr unsigned ClipboardNumber = 584;
    static constexpr int NameBytes = 20;

    explicit TFormEDCommonEvent(QWidget* Owner);

    TOverEdit* OverEdit1;
    QComboBox* ComboBox1; // trigger: 0 called only, 1 automatic start, 2 parallel process
    TFakeGroupBox* GroupBox3;
    QCheckBox* CheckBox1;
    TDashBox* DashBox1;
    TFakeGroupBox* GroupCommands;
    TEvCmdListEditor* ScriptList;

    TTavCommonEventItem* Entry() const;
    // Fills every control from the shown entry (also after every change) and the command list.
    void UpdateControls() override;
    void DashBox1Click();
    // The list's texts from the entry's commands, with the page's map tree and map.
    void RefreshScriptList();

    // Trigger values by combo box row, and the row of a trigger (-1 for another value).
    static uint8_t TriggerOfRow(int Row);
    static int RowOfTrigger(int Trigger);

protected:
    void LoadEntry() override {}
    void showEvent(QShowEvent* Event) override;
};
