// The terrain page of the database window: name, damage, encounter rate, battle backdrop with
// its preview, vehicle passability and how characters are drawn on the terrain.
#pragma once

#include "ED_DataBasePage.h"
#include "VesperBoard.h"
#include "VesperSheet.h"

class QCheckBox;
class QRadioButton;
class TScrollFrame;
class TTavGroundItem;

extern TDataListPosition EDGroundListPosition;

class TFormEDGround : public TDataListPage {
    Q_OBJECT
public:
    static constexpr unsigned ClipboardNumber = 579;
    static constexpr int NameBytes = 16;
    static constexpr int BackdropWidth = 320;
    static constexpr int BackdropHeight = 160;
    explicit TFormEDGround(QWidget* Owner);

    TOverEdit* OverEdit1;
    TDialEdit* DialEdit1;
    TDialEdit* DialEdit2;
    TScrollFrame* ScrollFrame1;
    QPushButton* BitBtn1;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox4;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;

    // The shown backdrop (320 x 160) and the preview board it is drawn on (320 x 240).
    TVesperSheet Backdrop;
    TVesperBoard Board;

    TTavGroundItem* Entry() const;
    // Runs the backdrop picker; on OK the entry takes the chosen backdrop.
    void BitBtn1Click();

protected:
    void LoadEntry() override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void LoadBackdrop();
    void DrawPreview();
    std::vector<QAbstractButton*> DisplayButtons() const;
};
