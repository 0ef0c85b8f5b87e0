// The message window options: window type, position, moving off the hero, events moving while
// a message waits. One line, P0 to P3.
#pragma once

#include "EvCmdBase.h"

class QButtonGroup;
class QCheckBox;
class QPushButton;

struct TMessageOptions {
    int32_t WindowType = 0; // 0 normal, 1 transparent
    int32_t Position = 2;   // 0 top, 1 middle, 2 bottom
    bool AvoidHero = true;
    bool EventsMove = false;
};
// Follows the last confirmed options of the run.
extern TMessageOptions LastMessageOptions;

class TFormEvCmd10120 : public TFormEvCmdBase {
    Q_OBJECT
public:
    explicit TFormEvCmd10120(QWidget* Owner);

    QButtonGroup* TypeGroup;     // ids 0, 1
    QButtonGroup* PositionGroup; // ids 0 to 2
    QCheckBox* CheckAvoidHero;
    QCheckBox* CheckEventsMove;
    QPushButton* ButtonOk;
    QPushButton* ButtonCancel;
    QPushButton* ButtonHelp;

    const TMessageOptions& Options() const { return FOptions; }

protected:
    void FormShow() override;
    void ButtonOkClick() override;

private:
    void UpdateControls();
    TMessageOptions FOptions;
};
