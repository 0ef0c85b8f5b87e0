/*
 * Describes terrain, attribute and condition records to the shared field load and save, and sets
 * their cleared values. Each Fields table pairs a stored field number with a member, and the
 * defaults it names agree with the matching Clear, because a field that equals its default can be
 * missing from the data. Condition 1 breaks this pairing by clearing to values of its own;
 * DescribeField adjusts the write for that, and LoadFromReader drops two of its texts after the
 * load.
 */
#include "TD_Status.h"

// ---- TTavGroundItem

const TCatalogFieldTable& TTavGroundItem::Fields() const
{
    // Changing a default such as the encounter rate of 100 means changing Clear as well, or
    // records that left the field out would load with another value. The ids skip 8 and 10, so a
    // place in this list is not a field number.
    static const TCatalogFieldTable table{PlainFieldsOf<TTavGroundItem>,
                                          {
                                              FieldString<1, &TTavGroundItem::Name, true>,
                                              FieldInt<2, &TTavGroundItem::Damage, 0>,
                                              FieldInt<3, &TTavGroundItem::EncounterRate, 100>,
                                              FieldString<4, &TTavGroundItem::BattleBackName, true>,
                                              FieldByte<5, &TTavGroundItem::SmallShipPass, 0>,
                                              FieldByte<6, &TTavGroundItem::LargeShipPass, 0>,
                                              FieldByte<7, &TTavGroundItem::AirshipPass, 1>,
                                              FieldByte<9, &TTavGroundItem::AirshipLand, 1>,
                                              FieldBuffer<11, &TTavGroundItem::CharacterDisplay>,
                                          }};
    return table;
}

void TTavGroundItem::Clear()
{
    Name.clear();
    Damage = 0;
    EncounterRate = 100;
    BattleBackName.clear();
    SmallShipPass = 0;
    LargeShipPass = 0;
    AirshipPass = 1;
    AirshipLand = 1;
    CharacterDisplay = 0;
}

// ---- TTavAttribItem

const TCatalogFieldTable& TTavAttribItem::Fields() const
{
    // The five rates use ids 11 to 15. A record that keeps RateA at 300 need not store field 11,
    // since Clear puts the 300 back.
    static const TCatalogFieldTable table{PlainFieldsOf<TTavAttribItem>,
                                          {
                                              FieldString<1, &TTavAttribItem::Name, true>,
                                              FieldBuffer<2, &TTavAttribItem::Kind>,
                                              FieldInt<11, &TTavAttribItem::RateA, 300>,
                                              FieldInt<12, &TTavAttribItem::RateB, 200>,
                                              FieldInt<13, &TTavAttribItem::RateC, 100>,
                                              FieldInt<14, &TTavAttribItem::RateD, 50>,
                                              FieldInt<15, &TTavAttribItem::RateE, 0>,
                                          }};
    return table;
}

void TTavAttribItem::Clear()
{
    Name.clear();
    Kind = 0;
    RateA = 300;
    RateB = 200;
    RateC = 100;
    RateD = 50;
    RateE = 0;
}

// ---- TTavStatusItem

const TCatalogFieldTable& TTavStatusItem::Fields() const
{
    // One static table serves every id, so it cannot depend on Id and holds the defaults of an
    // ordinary condition, such as colour 6 and priority 50. The difference for condition 1 is made
    // in DescribeField.
    static const TCatalogFieldTable table{
        FieldString<1, &TTavStatusItem::Name, true>,
        FieldBuffer<2, &TTavStatusItem::Kind>,
        FieldInt<3, &TTavStatusItem::Colour, 6>,
        FieldInt<4, &TTavStatusItem::Priority, 50>,
        FieldBuffer<5, &TTavStatusItem::Restriction>,
        FieldInt<11, &TTavStatusItem::RateA, 100>,
        FieldInt<12, &TTavStatusItem::RateB, 80>,
        FieldInt<13, &TTavStatusItem::RateC, 60>,
        FieldInt<14, &TTavStatusItem::RateD, 30>,
        FieldInt<15, &TTavStatusItem::RateE, 0>,
        FieldInt<21, &TTavStatusItem::RecoveryTurns, 0>,
        FieldInt<22, &TTavStatusItem::RecoveryChance, 0>,
        FieldInt<23, &TTavStatusItem::ShockRecovery, 0>,
        FieldByte<31, &TTavStatusItem::HalveAttack, 0>,
        FieldByte<32, &TTavStatusItem::HalveDefence, 0>,
        FieldByte<33, &TTavStatusItem::HalveMind, 0>,
        FieldByte<34, &TTavStatusItem::HalveAgility, 0>,
        FieldInt<35, &TTavStatusItem::HitRate, 100>,
        FieldByte<41, &TTavStatusItem::BlockAttackSkills, 0>,
        FieldInt<42, &TTavStatusItem::AttackSkillLimit, 0>,
        FieldByte<43, &TTavStatusItem::BlockMindSkills, 0>,
        FieldInt<44, &TTavStatusItem::MindSkillLimit, 0>,
        FieldString<51, &TTavStatusItem::AllyMessage, true>,
        FieldString<52, &TTavStatusItem::EnemyMessage, true>,
        FieldString<53, &TTavStatusItem::AlreadyMessage, true>,
        FieldString<54, &TTavStatusItem::TurnMessage, true>,
        FieldString<55, &TTavStatusItem::RecoveryMessage, true>,
        FieldInt<61, &TTavStatusItem::BattleHPRate, 0>,
        FieldInt<62, &TTavStatusItem::BattleHPPoints, 0>,
        FieldInt<63, &TTavStatusItem::MapHPSteps, 0>,
        FieldInt<64, &TTavStatusItem::MapHPPoints, 0>,
        FieldInt<65, &TTavStatusItem::BattleMPRate, 0>,
        FieldInt<66, &TTavStatusItem::BattleMPPoints, 0>,
        FieldInt<67, &TTavStatusItem::MapMPSteps, 0>,
        FieldInt<68, &TTavStatusItem::MapMPPoints, 0>,
    };
    return table;
}

void TTavStatusItem::DescribeField(int32_t id, TCatalogVarData& data, bool reading)
{
    // Has to come first: it fills data from the table, default included, and would undo the change
    // below if it ran later. For condition 2 nothing is changed, so a colour of 6 can be left out
    // and comes back as 6 from Clear.
    TCatalogBaseItem::DescribeField(id, data, reading);
    // Condition 1 clears to colour 5 and priority 100, so a colour of 6 or a priority of 50
    // left out as the general default would come back changed: store them always.
    if (Id == 1 && !reading && (id == 3 || id == 4))
        data.DefaultInt = TCatalogVarData::NoDefault;
}

void TTavStatusItem::Clear()
{
    // Id is already set when the constructor calls Clear, because the base class is built first.
    // Condition 1 gets kind 1, colour 5, priority 100 and restriction 1; other ids get 0, 6, 50
    // and 0.
    const bool incapacitated = Id == 1;
    Name.clear();
    Kind = incapacitated ? 1 : 0;
    Colour = incapacitated ? 5 : 6;
    Priority = incapacitated ? 100 : 50;
    Restriction = incapacitated ? 1 : 0;
    RateA = 100;
    RateB = 80;
    RateC = 60;
    RateD = 30;
    RateE = 0;
    RecoveryTurns = 0;
    RecoveryChance = 0;
    ShockRecovery = 0;
    HalveAttack = HalveDefence = HalveMind = HalveAgility = 0;
    HitRate = 100;
    BlockAttackSkills = 0;
    AttackSkillLimit = 0;
    BlockMindSkills = 0;
    MindSkillLimit = 0;
    AllyMessage.clear();
    EnemyMessage.clear();
    AlreadyMessage.clear();
    TurnMessage.clear();
    RecoveryMessage.clear();
    BattleHPRate = BattleHPPoints = MapHPSteps = MapHPPoints = 0;
    BattleMPRate = BattleMPPoints = MapMPSteps = MapMPPoints = 0;
}

void TTavStatusItem::LoadFromReader(TBerReader& reader)
{
    LoadFields(reader);
    // This follows the load because texts stored in the data would refill members emptied before
    // it.
    if (Id == 1) {
        AlreadyMessage.clear();
        TurnMessage.clear();
    }
}
