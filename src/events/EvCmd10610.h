// Change hero name: one line, P0 the hero id, the new name as its string (typing is limited to
// 12 bytes). Also the base of the hero title command, which differs only in the field.
#pragma once

#include "EvCmdBase.h"

#include <string>

class QComboBox;
class QPushButton;
class TOverEdit;
class TTavPlayerItem;

// The hero id a new command starts with; follows the last confirmed command of the run.
extern int32_t LastHeroNameId;

// A hero chosen from the list and a text that starts as one of the hero's fields.
class TEvCmdHeroTextForm : public TFormEvCmdBase {
    Q_OBJECT
public:
    static constexpr int MaxTextBytes = 12;

    TEvCmdHeroTextForm(QWidget* Owner, int32_t Code, int32_t& Remembered);

    QComboBox* ComboBox1; // the heroes, entry k for id k + 1
    TOverEdit* OverEdit1;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;

    int32_t Hero() const { return FHero; }
    const std::string& Text() const { return FText; }

protected:
    // The field the text starts from.
    virtual std::string HeroText(const TTavPlayerItem& Hero) const = 0;
    void FormShow() override;
    void ButtonOkClick() override;

private:
    void ShowValues();
    void ComboBox1Change(int Index);
    int32_t& FRemembered;
    int32_t FHero = 1;
    std::string FText;
};

class TFormEvCmd10610 : public TEvCmdHeroTextForm {
    Q_OBJECT
public:
    explicit TFormEvCmd10610(QWidget* Owner);

protected:
    std::string HeroText(const TTavPlayerItem& Hero) const override;
};
