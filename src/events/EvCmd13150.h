// Show enemy: one line, P0 the index of the member that appears.
#pragma once

#include "EvCmdLineForm.h"

class QComboBox;

class TFormEvCmd13150 : public TFormEvCmdLine {
    Q_OBJECT
public:
    explicit TFormEvCmd13150(QWidget* Owner);

    QComboBox* ComboBox1; // the members

    int32_t Enemy() const { return FEnemy; }
    void UpdateControls() override;

protected:
    void FillLists() override;
    void Restore() override;
    void Remember() override;
    void ReadLine(const TTavEventScriptLine& Line) override;
    std::vector<int32_t> Params() const override;

private:
    int32_t FEnemy = 0;
};
