/*
 * Puts a flash colour group into the timed colour form; the code and remembered values are
 * arguments, so other flash commands can share it.
 */
#include "EvCmd11040.h"

#include "EvCmdCodes.h"
#include "EvCmdColorControls.h"

TTimedColor LastScreenFlash{31, 31, 31, 31, 5};

// The cast relies on ColorGroup being the flash group passed to the base.
TEvCmdFlashForm::TEvCmdFlashForm(QWidget* Owner, int32_t Code, TTimedColor& Remembered)
    : TEvCmdTimedColorForm(Owner, Code, new TEvCmdFlashGroup(tr("Flash colour"), nullptr), Remembered),
      FlashGroup(static_cast<TEvCmdFlashGroup*>(ColorGroup)), ScrollFrame1(FlashGroup->Sample)
{
}

TFormEvCmd11040::TFormEvCmd11040(QWidget* Owner) : TEvCmdFlashForm(Owner, EvCmd::FlashScreen, LastScreenFlash)
{
    setWindowTitle(tr("Flash Screen"));
}
