#include "EvCmd11320.h"

#include "CodePage.h"
#include "EvCmdCodes.h"
#include "EvCmdSelection.h"
#include "TD_Event.h"
#include "TD_Map.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

int32_t LastFlashTarget = 10001;
// The character flash starts with a time of one second.
TFlashSettings LastCharacterFlash{31, 31, 31, 31, 10};

namespace {
constexpr int32_t FirstCharacterId = 10001;
constexpr int32_t MaxMapEventId = 5000;
} // namespace

TFormEvCmd11320::TFormEvCmd11320(QWidget* Owner)
    : TEvCmdFlashForm(Owner, EvCmd::FlashCharacter, LastCharacterFlash)
{
    setWindowTitle(tr("Flash Character"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setMinimumWidth(180);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(tr("Character"), this));
    row->addWidget(ComboBox1, 1);
    FormLayout->insertLayout(0, row);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int Index) {
        if (!Updating() && Index >= 0 && size_t(Index) < FTargets.size())
            FTarget = FTargets[size_t(Index)];
    });
}

void TFormEvCmd11320::FillTargets()
{
    QStringList names{tr("Hero"), tr("Small ship"), tr("Big ship"), tr("Airship"), tr("This event")};
    FTargets.clear();
    for (int32_t id = FirstCharacterId; id < FirstCharacterId + 5; ++id)
        FTargets.push_back(id);
    // Without a map (a common event edited with no map open) only the fixed characters remain.
    if (Map)
        for (int i = 0; i < Map->Events.GetCount(); ++i) {
            const TTavEventItem* item = Map->Events.GetItem(i);
            if (item->Id < 1 || item->Id > MaxMapEventId)
                continue;
            // The edited event under its current, possibly unapplied, name.
            const TTavEventItem* shown = item->Id == EventNumber && Event ? Event : item;
            names.append(CodePageToUnicode(shown->Name));
            FTargets.push_back(item->Id);
        }
    FillNames(ComboBox1, names);
}

void TFormEvCmd11320::FormShow()
{
    {
        TUpdating updating(*this);
        FillTargets();
    }
    TakeRemembered();
    FTarget = LastFlashTarget;
    if (Lines && Lines->GetCount() > 0) {
        FTarget = Lines->GetLine(0)->GetParam(0);
        ReadFlash(*Lines->GetLine(0), 1);
    }
    ShowFlash();
    TUpdating updating(*this);
    // A target that is not on the map (any more) selects nothing and is kept.
    const auto it = std::find(FTargets.begin(), FTargets.end(), FTarget);
    SelectListIndex(ComboBox1, it == FTargets.end() ? -1 : int(it - FTargets.begin()));
}

void TFormEvCmd11320::ButtonOkClick()
{
    StoreRemembered();
    LastFlashTarget = FTarget;
    std::vector<int32_t> params = FlashParams();
    params.insert(params.begin(), FTarget);
    Lines->Clear();
    Lines->Add(EvCmd::FlashCharacter, 0)->Params = params;
}
