// The commands that forbid or allow something (teleporting, escaping, saving, the menu): one
// parameter, 0 forbid or 1 allow, remembered per command.
#pragma once

#include "EvCmdLineForm.h"

class TFormEvCmdPermission : public TFormEvCmdLine {
    Q_OBJECT
public:
    TFormEvCmdPermission(QWidget* Owner, int32_t Code, const QString& Title, int32_t& Last);

    TEvCmdRadioGroup PermissionButtons; // tags 0 forbid, 1 allow

    void UpdateControls() override;

protected:
    void Restore() override { FPermission = FLast; }
    void ReadLine(const TTavEventScriptLine& Line) override;
    void Remember() override { FLast = FPermission; }
    std::vector<int32_t> Params() const override { return {FPermission}; }

private:
    int32_t& FLast;
    int32_t FPermission = 0;
};
