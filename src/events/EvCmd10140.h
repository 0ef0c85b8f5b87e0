// Show choices: up to four choice texts and what cancelling does; a block with one body per
// written choice and, for a cancel branch of its own, a cancel body.
#pragma once

#include "EvCmdBase.h"

#include <array>
#include <memory>

class QButtonGroup;
class QPushButton;
class TEvCmdBlockBodies;
class TOverEdit;

class TFormEvCmd10140 : public TFormEvCmdBase {
    Q_OBJECT
public:
    explicit TFormEvCmd10140(QWidget* Owner);
    ~TFormEvCmd10140() override;

    static constexpr int ChoiceCount = 4;
    // Bytes of the code page a choice box accepts from the user (a longer stored text stays).
    static constexpr int MaxChoiceBytes = 32;
    // Cancel cases: 0 ignored, 1 to 4 that choice, 5 a branch of its own.
    static constexpr int CancelBranch = 5;

    std::array<TOverEdit*, ChoiceCount> ChoiceEdits;
    QButtonGroup* CancelGroup; // ids 0 to 5
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;

protected:
    void FormShow() override;
    void ButtonOkClick() override;

private:
    int32_t FCancelCase = 2;
    std::unique_ptr<TEvCmdBlockBodies> FBodies;
};
