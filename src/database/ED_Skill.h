// The skills page of the database window. The skill type decides which groups are shown: the
// normal skill's effect values with its battle animation preview, the use message, the sound
// of teleport, escape and switch skills, and the switch a switch skill turns on.
#pragma once

#include "ED_DataBasePage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class TAnimationPreview;
class TDashBox;
class TFakeGroupBox;
class TSlider;
class TTavSkillItem;

extern TDataListPosition EDSkillListPosition;

class TFormEDSkill : public TDataListPage {
    Q_OBJECT
public:
    static constexpr unsigned ClipboardNumber = 575;
    static constexpr int NameBytes = 20;
    static constexpr int DescriptionBytes = 50;
    static constexpr int Message1Bytes = 30;
    static constexpr int Message2Bytes = 50;
    // A longer name takes the short suffix of the use-message presets.
    static constexpr size_t LongSuffixNameBytes = 18;
    explicit TFormEDSkill(QWidget* Owner);

    TOverEdit* OverEdit1;
    TOverEdit* OverEdit2;
    QComboBox* ComboBox1;
    TDialEdit* DialEdit1;
    TFakeGroupBox* GroupMessage;
    TOverEdit* OverEdit3;
    TOverEdit* OverEdit4;
    QPushButton* Button1;
    QPushButton* Button2;
    QPushButton* Button3;

    QWidget* GroupNormal;
    QComboBox* ComboBox3;
    QComboBox* ComboBox2;
    QComboBox* ComboBox4;
    TAnimationPreview* AnimationArea;
    TSlider* Slider1;
    TSlider* Slider2;
    TSlider* Slider3;
    QLabel* StaticText1;
    QLabel* StaticText2;
    QLabel* StaticText3;
    TDialEdit* DialEdit2;
    TDialEdit* DialEdit3;
    TFakeGroupBox* GroupParameters;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QCheckBox* CheckBox3;
    QCheckBox* CheckBox4;
    QCheckBox* CheckBox5;
    QCheckBox* CheckBox6;
    QCheckBox* CheckBox7;
    QCheckBox* CheckBox8;
    TFakeGroupBox* GroupConditions;
    TMarkListBox* MarkListBox1;
    TFakeGroupBox* GroupAttributes;
    TMarkListBox* MarkListBox2;
    QCheckBox* CheckBox9;

    TFakeGroupBox* GroupSound;
    TDashBox* DashBox1;
    TFakeGroupBox* GroupSwitch;
    TDashBox* DashBox2;
    TFakeGroupBox* GroupUsable;
    QCheckBox* CheckBoxS1;
    QCheckBox* CheckBoxS2;

    TTavSkillItem* Entry() const;
    void UpdateControls() override;

    void DashBox1Click();
    void DashBox2Click();
    // The use-message presets: 0 chant, 1 cast, 2 use.
    void UseMessagePreset(int Button);

protected:
    void LoadEntry() override;

private:
    void AddNormalGroup();
    void AddSlider(int Y, const QString& Caption, TSlider*& Slider, QLabel*& Text,
                   int32_t TTavSkillItem::*Field);
};

// The text a use-message preset writes for a skill named Name (bytes of the code page).
std::string SkillUseMessage(const std::string& Name, int Button);
