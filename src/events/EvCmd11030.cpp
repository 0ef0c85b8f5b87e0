/*
 * Sets up the timed colour form with a tone group for the screen tone.
 */
#include "EvCmd11030.h"

#include "EvCmdCodes.h"
#include "EvCmdColorControls.h"

TTimedColor LastScreenTone{100, 100, 100, 100, 10};

// The cast relies on ColorGroup being the tone group passed to the base.
TFormEvCmd11030::TFormEvCmd11030(QWidget* Owner)
    : TEvCmdTimedColorForm(Owner, EvCmd::SetScreenTone, new TEvCmdToneGroup(tr("Tone"), nullptr),
                           LastScreenTone),
      ToneGroup(static_cast<TEvCmdToneGroup*>(ColorGroup)), ScrollFrame1(ToneGroup->Preview)
{
    setWindowTitle(tr("Set Screen Tone"));
}
