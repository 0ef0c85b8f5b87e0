// Erase a picture: one parameter, the picture number (1 to 20), shared with the show and move
// commands.
#pragma once

#include "EvCmdLineForm.h"

class TFormEvCmd11130 : public TFormEvCmdLine {
    Q_OBJECT
public:
    explicit TFormEvCmd11130(QWidget* Owner);

    TDialEdit* DialEdit1;

    void UpdateControls() override;

protected:
    void Restore() override;
    void ReadLine(const TTavEventScriptLine& Line) override;
    void Remember() override;
    std::vector<int32_t> Params() const override { return {FNumber}; }

private:
    int32_t FNumber = 1;
};
