// Change hero walking graphic: one line of three parameters, P0 the hero id, P1 the character
// index within the sheet (0 to 7), P2 semi-transparent (1 yes, 0 no), the sheet's file name
// (folder "CharSet") as its string.
#pragma once

#include "EvCmdBase.h"

#include <string>

class QCheckBox;
class QComboBox;
class QPushButton;
class TEvCmdWalkPreview;

extern int32_t LastHeroWalkGraphicId;

class TFormEvCmd10630 : public TFormEvCmdBase {
    Q_OBJECT
public:
    explicit TFormEvCmd10630(QWidget* Owner);

    QComboBox* ComboBox1; // the heroes
    TEvCmdWalkPreview* ScrollFrame1;
    QPushButton* Button1; // the walking graphic picker
    QCheckBox* CheckBox1; // semi-transparent
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;

    int32_t Hero() const { return FHero; }
    const std::string& FileName() const { return FFileName; }
    int32_t Index() const { return FIndex; }
    bool Translucent() const { return FTranslucent; }

protected:
    void FormShow() override;
    void ButtonOkClick() override;

private:
    void TakeHeroGraphic();
    void LoadPreview();
    void ComboBox1Change(int Index);
    void Button1Click();
    int32_t FHero = 1;
    std::string FFileName;
    int32_t FIndex = 0;
    bool FTranslucent = false;
};
