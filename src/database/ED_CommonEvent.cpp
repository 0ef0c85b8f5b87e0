/*
 * Shows one common event at a time and lets the user edit it in place. Changes to the trigger and
 * the switch check box go straight into the current entry through the handlers set in the
 * constructor, while UpdateControls carries the entry's values back to the controls with Loading
 * set. The trigger is stored as a byte and shown as a combo box row, so two static functions
 * translate between them. The command list works on the entry's own Commands, and
 * RefreshScriptList reattaches it when the entry changes.
 */
#include "ED_CommonEvent.h"

#include "CodePage.h"
#include "DashBox.h"
#include "DataNames.h"
#include "DialEdit.h"
#include "ED_PageParts.h"
#include "EvCmdListEditor.h"
#include "FrameControls.h"
#include "PaintHelpers.h"
#include "TD_DataBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScopedValueRollback>
#include <QShowEvent>

TDataListPosition EDCommonEventListPosition;

namespace {

// Indexed by combo box row, so the order must match the items added in the constructor.
constexpr uint8_t TriggerByRow[3] = {TTavCommonEventItem::ctCalled, TTavCommonEventItem::ctAutomatic,
                                     TTavCommonEventItem::ctParallel};

} // namespace

uint8_t TFormEDCommonEvent::TriggerOfRow(int Row)
{
    // A row outside 0 to 2, such as the -1 of a combo box with no selection, gives ctCalled.
    return Row >= 0 && Row < 3 ? TriggerByRow[Row] : uint8_t(TTavCommonEventItem::ctCalled);
}

int TFormEDCommonEvent::RowOfTrigger(int Trigger)
{
    for (int row = 0; row < 3; ++row)
        if (TriggerByRow[row] == Trigger)
            return row;
    return -1;
}

TFormEDCommonEvent::TFormEDCommonEvent(QWidget* Owner)
    : TDataListPage(Owner, *DbCommonEvent, ClipboardNumber, EDCommonEventListPosition)
{
    setObjectName(QStringLiteral("FormEDCommonEvent"));
    OverEdit1 = AddNameEdit(this, 196, 8, 180);
    ComboBox1 = AddComboBox(this, tr("Trigger:"), 384, 8, 170,
                            {tr("Called only"), tr("Automatic start"), tr("Parallel process")});
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    GroupBox3 = AddGroupBox(this, tr("Start condition"), 562, 2, 199, 74);
    CheckBox1 = AddCheckBox(GroupBox3, tr("Only while the switch is on"), 8, 18, 185);
    DashBox1 = AddDashBox(GroupBox3, QString(), 8, 44, 183);
    DashBox1->setObjectName(QStringLiteral("DashBox1"));

    GroupCommands = AddGroupBox(this, tr("Event Commands"), 196, 82, 565, 391);
    ScriptList = new TEvCmdListEditor(TEvCmdEventKind::CommonEvent, GroupCommands);
    ScriptList->setObjectName(QStringLiteral("ScriptList"));
    ScriptList->setGeometry(8, 18, 549, 365);
    ScriptList->PickerPos = QPoint(288, 72);
    ScriptList->OnModified = [this] { Modified(); };
    ScriptList->OnDataBaseChanged = [this] { Modified(); };

    OnNameChange(OverEdit1, NameBytes);
    OnComboChange(ComboBox1, [this](int Row) { Entry()->Trigger = TriggerOfRow(Row); });
    OnCheckChange(CheckBox1, [this](bool On) { Entry()->SwitchFlag = On ? 1 : 0; });
    DashBox1->OnClick = [this](QObject*) { DashBox1Click(); };
    FinishCreate();
}

TTavCommonEventItem* TFormEDCommonEvent::Entry() const
{
    // The cast is unchecked and relies on the page being built on DbCommonEvent; a null entry
    // stays null.
    return static_cast<TTavCommonEventItem*>(CurrentEntry);
}

void TFormEDCommonEvent::showEvent(QShowEvent* Event)
{
    TDataListPage::showEvent(Event);
    // Spontaneous show events come from the window system, for example on restoring a minimized
    // window, and need no refresh.
    if (!Event->spontaneous())
        RefreshScriptList();
}

void TFormEDCommonEvent::RefreshScriptList()
{
    // The texts name the events and places of the map open in the map editor.
    ScriptList->SetContext({0, nullptr, MapTree, Map, nullptr});
    TTavEventScriptList* commands = Entry() ? &Entry()->Commands : nullptr;
    // The list is attached again only when the pointer differs; for the same entry its texts alone
    // are refreshed.
    if (ScriptList->Commands() != commands)
        ScriptList->SetCommands(commands);
    else
        ScriptList->RefreshTexts();
}

void TFormEDCommonEvent::UpdateControls()
{
    const TTavCommonEventItem* e = Entry();
    {
        const QScopedValueRollback<bool> loading(Loading, true);
        // A refill that changes nothing leaves the edit's cursor where the user types.
        const QString name = e ? CodePageToUnicode(e->Name) : QString();
        if (OverEdit1->text() != name)
            OverEdit1->setText(name);
        const int row = e ? RowOfTrigger(e->Trigger) : -1;
        // An unknown trigger gives -1 and leaves the combo box on its previous row.
        if (row >= 0)
            ComboBox1->setCurrentIndex(row);
        // With ctCalled and SwitchFlag 1, the box stays ticked but disabled, and DashBox1 is
        // disabled and keeps its last text.
        const bool switchable = e && e->Trigger != TTavCommonEventItem::ctCalled;
        SetControlsEnabled(switchable, {GroupBox3, CheckBox1});
        const bool switchShown = switchable && e->SwitchFlag != 0;
        SetControlsEnabled(switchShown, {DashBox1});
        CheckBox1->setChecked(e && e->SwitchFlag != 0);
        if (switchShown)
            DashBox1->SetText(DbSwitch && DbSwitch->GetById(e->SwitchId)
                                  ? CodePageToUnicode(GetSwitchCaption(e->SwitchId))
                                  : QString());
    }
    // Runs after the block, when Loading has its earlier value again.
    RefreshScriptList();
}

void TFormEDCommonEvent::DashBox1Click()
{
    if (Entry())
        EditSwitchField(*this, Entry()->SwitchId);
}
