// Change hero face graphic: one line of two parameters, P0 the hero id, P1 the face index
// within the sheet (0 to 15), the sheet's file name (folder "FaceSet") as its string.
#pragma once

#include "EvCmdBase.h"
#include "VesperBoard.h"
#include "VesperSheet.h"

#include <string>

class QComboBox;
class QPushButton;
class TOpaquePaintBox;

extern int32_t LastHeroFaceGraphicId;

class TFormEvCmd10640 : public TFormEvCmdBase {
    Q_OBJECT
public:
    static constexpr int FaceSize = 48;

    explicit TFormEvCmd10640(QWidget* Owner);

    QComboBox* ComboBox1;          // the heroes
    TOpaquePaintBox* ScrollFrame1; // the face, doubled
    QPushButton* Button1;          // the face picker
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;

    int32_t Hero() const { return FHero; }
    const std::string& FileName() const { return FFileName; }
    int32_t Index() const { return FIndex; }

protected:
    void FormShow() override;
    void ButtonOkClick() override;

private:
    void TakeHeroFace();
    void LoadPreview();
    void ComboBox1Change(int Index);
    void Button1Click();
    int32_t FHero = 1;
    std::string FFileName;
    int32_t FIndex = 0;
    TVesperSheet FSheet;
    TVesperBoard FBoard;
};
