// Set a label (12110) and jump to a label (12120): one parameter, the label number 1 to 100.
// Both dialogs share the remembered number.
#pragma once

#include "EvCmdLineForm.h"

class TDialEdit;

class TFormEvCmd12110 : public TFormEvCmdLine {
    Q_OBJECT
public:
    // Code is 12110 or 12120.
    TFormEvCmd12110(QWidget* Owner, int32_t Code);

    TDialEdit* DialEdit1;

    int32_t Number() const { return FNumber; }
    void UpdateControls() override;

protected:
    void Restore() override;
    void ReadLine(const TTavEventScriptLine& Line) override;
    void Remember() override;
    std::vector<int32_t> Params() const override;

private:
    int32_t FNumber = 1;
};
