// The conditions page of the database window. The display colour is one of twenty colours
// sampled from the project's system graphic; the first condition of the list is the fixed
// incapacitated state, so most of its controls are disabled.
#pragma once

#include "ED_DataBasePage.h"
#include "VesperSheet.h"

#include <QList>

class QCheckBox;
class QComboBox;
class TColorPicker;
class TTavStatusItem;

extern TDataListPosition EDStatusListPosition;

class TFormEDStatus : public TDataListPage {
    Q_OBJECT
public:
    static constexpr unsigned ClipboardNumber = 581;
    static constexpr int NameBytes = 8;
    static constexpr int MessageBytes = 30;
    static constexpr int ColourCount = 20;
    explicit TFormEDStatus(QWidget* Owner);

    TOverEdit* OverEdit1;
    QComboBox* ComboBox1;
    TColorPicker* ColorPicker1;
    TDialEdit* DialEdit1;
    QComboBox* ComboBox2;
    TDialEdit* DialEdit2;
    TDialEdit* DialEdit3;
    TDialEdit* DialEdit4;
    TDialEdit* DialEdit5;
    TDialEdit* DialEdit6;
    TDialEdit* DialEdit7;
    TDialEdit* DialEdit8;
    TDialEdit* DialEdit9;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox4;
    TDialEdit* DialEdit20;
    QCheckBox* CheckBox6;
    TDialEdit* DialEdit10;
    QCheckBox* CheckBox7;
    TDialEdit* DialEdit11;
    TOverEdit* OverEdit2;
    TOverEdit* OverEdit3;
    TOverEdit* OverEdit4;
    TOverEdit* OverEdit5;
    TOverEdit* OverEdit6;
    TDialEdit* DialEdit12;
    TDialEdit* DialEdit13;
    TDialEdit* DialEdit14;
    TDialEdit* DialEdit15;
    TDialEdit* DialEdit16;
    TDialEdit* DialEdit17;
    TDialEdit* DialEdit18;
    TDialEdit* DialEdit19;

    // The system graphic (160 x 80) the colours are sampled from.
    TVesperSheet SystemSheet;

    TTavStatusItem* Entry() const;
    void UpdateControls() override;

protected:
    void LoadEntry() override;

private:
    void FillColours();
    QList<QWidget*> FFixedControls;    // disabled on the first row
    QList<QWidget*> FAttackLimit;      // also need field 41
    QList<QWidget*> FMindLimit;        // also need field 43
    QList<QWidget*> FMapLosses;        // also need kind 1
    QList<QWidget*> FNamePlaceholders; // beside the already-affected and turn messages
};
