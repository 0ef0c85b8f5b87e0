/*
 * The system sound command, built on the form it shares with the system music command. The base
 * form runs the dialog and keeps the kind; the hooks here move the sound between the system
 * record, the edited line, the picker and the written line.
 */
#include "EvCmd10670.h"

#include "EvCmdCodes.h"
#include "PickerProtocol.h"
#include "SelMusic.h"
#include "TD_DataBase.h"
#include "TD_Event.h"

int32_t LastSystemSoundKind = 0;

TFormEvCmd10670::TFormEvCmd10670(QWidget* Owner)
    : TEvCmdSystemAudioForm(Owner, EvCmd::ChangeSystemSE, LastSystemSoundKind,
                            {tr("Cursor move"), tr("Decision"), tr("Cancel"), tr("Buzzer"),
                             tr("Battle start"), tr("Escape"), tr("Enemy attack"), tr("Enemy damaged"),
                             tr("Ally damaged"), tr("Evasion"), tr("Enemy defeated"), tr("Item use")})
{
    setWindowTitle(tr("Change System SE"));
}

void TFormEvCmd10670::TakeSystemSetting()
{
    // The kind is the index into Sounds directly, without the offset the music kinds need: kind 2,
    // cancel, takes Sounds[2]. A kind outside the array leaves FSound as it was.
    if (DbSystem && FKind >= 0 && FKind < TTavSystem::SoundCount)
        FSound.Assign(DbSystem->Sounds[size_t(FKind)]);
}

void TFormEvCmd10670::ReadSetting(const TTavEventScriptLine& Line)
{
    // A sound has no fade-in, so the volume is P1 here and not P2 as for music.
    FSound.FileName = Line.StringParam;
    FSound.Volume = Line.GetParam(1);
    FSound.Tempo = Line.GetParam(2);
    FSound.Balance = Line.GetParam(3);
}

bool TFormEvCmd10670::PickSetting()
{
    return RunPicker(
        FormSelSound, this, [this](TFormSelSound& Form) { Form.Sound.Assign(FSound); },
        [this](TFormSelSound& Form) { FSound.Assign(Form.Sound); });
}

void TFormEvCmd10670::WriteLine()
{
    Lines->Add(EvCmd::ChangeSystemSE, 0, FSound.FileName,
               {FKind, FSound.Volume, FSound.Tempo, FSound.Balance});
}
