// The heroes page of the database window: names, walking and face graphics with their
// previews, levels, critical hits, options, six parameter graphs edited in the curve dialog,
// the experience curve, initial equipment chosen from the items the hero may use, the unarmed
// attack's animation, learned skills, an own battle command and resistance ranks.
#pragma once

#include "ED_DataBasePage.h"
#include "VesperBoard.h"
#include "VesperSheet.h"

#include <QTimer>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class TEntryListView;
class TOpaquePaintBox;
class TScrollFrame;
class TTavPlayerItem;

extern TDataListPosition EDPlayerListPosition;

class TFormEDPlayer : public TDataListPage {
    Q_OBJECT
public:
    static constexpr unsigned ClipboardNumber = 574;
    static constexpr int NameBytes = 12;
    static constexpr int CommandNameBytes = 10;
    static constexpr int EquipmentSlots = 5;
    static constexpr int WalkingSheetWidth = 72, WalkingSheetHeight = 128;
    static constexpr int FaceSize = 48;
    explicit TFormEDPlayer(QWidget* Owner);

    TOverEdit* OverEdit1;
    TOverEdit* OverEdit2;
    TScrollFrame* ScrollFrame1;
    QPushButton* Button1;
    QCheckBox* CheckBox1;
    TScrollFrame* ScrollFrame2;
    QPushButton* Button2;
    TDialEdit* DialEdit1;
    TDialEdit* DialEdit2;
    QCheckBox* CheckBox2;
    QLabel* Label6;
    TDialEdit* DialEdit3;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox4;
    QCheckBox* CheckBox5;
    QCheckBox* CheckBox6;
    std::array<TOpaquePaintBox*, 6> Parameter;
    QPushButton* Button3;
    QLabel* Panel2;
    std::array<QComboBox*, EquipmentSlots> EquipmentCombo; // ComboBox1 to ComboBox5
    QLabel* Label2;
    QComboBox* ComboBox6;
    TEntryListView* ListView1;
    QAction* Menu_LearningItemEdit;
    QAction* Menu_LearningItemDelete;
    QCheckBox* CheckBox7;
    TOverEdit* OverEdit3;
    TMarkListBox* MarkListBox1;
    TMarkListBox* MarkListBox2;

    // The item ids offered in each equipment box, row by row (row 0 is none).
    std::array<std::vector<int32_t>, EquipmentSlots> Candidates;
    TVesperSheet WalkingSheet;
    TVesperSheet FaceSheet;
    TVesperBoard WalkingBoard;
    TVesperBoard FaceBoard;
    int WalkCount = 0;
    QTimer Timer1;

    TTavPlayerItem* Entry() const;
    void UpdateControls() override;

    // The walking preview's step: the next frame.
    void Timer1Timer();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void EditParameters(int Kind);
    void EditLearnedSkillRow();
    void DeleteLearnedSkillRow();
    // The "Now:" value of a graph: the curve at the initial level, plus for attack to agility
    // the changes of the equipped items.
    int ParameterNow(int Kind) const;
    // Draws a graph's picture (100 x 55).
    void PaintParameter(int Kind, QPainter& Canvas, bool Focused) const;

protected:
    void LoadEntry() override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    // The walking preview's timer runs only while the page is shown.
    void showEvent(QShowEvent* Event) override;
    void hideEvent(QHideEvent* Event) override;

private:
    void AddGraphics();
    void AddParameters();
    void AddEquipment();
    void AddLearnedSkills();
    void FillEquipmentCombos();
    void EquipmentChange(int Slot, int Row);
    void FillLearnedSkills(int Row = 0);
    void LoadHeroGraphics();
    void DrawWalking();
    void DrawFace();
    void RepaintGraphs();
};
