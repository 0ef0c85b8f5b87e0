#include "EvCmdDialogs2.h"

#include "EvCmd10610.h"
#include "EvCmd10620.h"
#include "EvCmd10630.h"
#include "EvCmd10640.h"
#include "EvCmd10650.h"
#include "EvCmdCodes.h"

namespace {

template <class TForm> TEvCmdDialogFactory DialogOf()
{
    return [](QWidget* Owner) -> std::unique_ptr<TFormEvCmdBase> { return std::make_unique<TForm>(Owner); };
}

} // namespace

void RegisterCommandDialogs2(std::map<int32_t, TEvCmdDialogFactory>& Table)
{
    Table[EvCmd::ChangeHeroName] = DialogOf<TFormEvCmd10610>();
    Table[EvCmd::ChangeHeroTitle] = DialogOf<TFormEvCmd10620>();
    Table[EvCmd::ChangeHeroWalkGraphic] = DialogOf<TFormEvCmd10630>();
    Table[EvCmd::ChangeHeroFaceGraphic] = DialogOf<TFormEvCmd10640>();
    Table[EvCmd::ChangeVehicleGraphic] = DialogOf<TFormEvCmd10650>();
}

void ResetCommandDialogs2Values()
{
    LastHeroNameId = 1;
    LastHeroTitleId = 1;
    LastHeroWalkGraphicId = 1;
    LastHeroFaceGraphicId = 1;
    LastVehicleGraphicKind = 0;
}
