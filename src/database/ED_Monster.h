// The monsters page of the database window: name, picture with its hue, parameters, rewards,
// the dropped item, critical hits, options, resistance ranks and the list of battle actions,
// each edited in the monster action dialog and copied through the action clipboard.
#pragma once

#include "ED_DataBasePage.h"
#include "VesperBoard.h"
#include "VesperSheet.h"

class QCheckBox;
class QComboBox;
class QLabel;
class TEntryListView;
class TOpaquePaintBox;
class TTavMonsterItem;

extern TDataListPosition EDMonsterListPosition;

class TFormEDMonster : public TDataListPage {
    Q_OBJECT
public:
    static constexpr unsigned ClipboardNumber = 577;
    static constexpr int NameBytes = 20;
    static constexpr int AreaWidth = 196;
    static constexpr int AreaHeight = 140;
    explicit TFormEDMonster(QWidget* Owner);

    TOverEdit* OverEdit1;
    TOpaquePaintBox* MonsterArea;
    QPushButton* BitBtn1;
    TDialEdit* DialEdit1;
    TDialEdit* DialEdit2;
    TDialEdit* DialEdit3;
    TDialEdit* DialEdit4;
    TDialEdit* DialEdit5;
    TDialEdit* DialEdit6;
    QCheckBox* CheckBox3;
    TDialEdit* DialEdit7;
    TDialEdit* DialEdit8;
    QComboBox* ComboBox1;
    TDialEdit* DialEdit9;
    QLabel* LabelDropChance;
    QLabel* LabelDropPercent;
    QCheckBox* CheckBox1;
    TDialEdit* DialEdit10;
    QLabel* LabelCritical;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox4;
    TMarkListBox* MarkListBox1;
    TMarkListBox* MarkListBox2;
    TEntryListView* ListView1;
    QAction* Menu_ActItemEdit;
    QAction* Menu_ActItemCut;
    QAction* Menu_ActItemCopy;
    QAction* Menu_ActItemPaste;
    QAction* Menu_ActItemDelete;

    // The monster's picture with its hue, and the board the area shows.
    TVesperSheet Sheet;
    TVesperBoard Board;

    TTavMonsterItem* Entry() const;
    void UpdateControls() override;

    void BitBtn1Click();
    void EditAction();
    void CopyAction();
    void CutAction();
    void PasteAction();
    void DeleteAction();

protected:
    void LoadEntry() override;

private:
    void AddActionList();
    void UpdateActionMenu();
    void FillActionList(int Row = 0);
    void LoadMonsterGraphic();
    void DrawMonster();
};
