// Move routes: the move commands a map event follows on its custom route, their packed
// block (code, then the code's arguments, until the block ends) and their display names.
#pragma once

#include "Catalog.h"

#include <memory>
#include <string>
#include <vector>

// Move command codes.
namespace TTavMoveCode {
enum : int32_t {
    MoveUp = 0,
    MoveRight = 1,
    MoveDown = 2,
    MoveLeft = 3,
    MoveUpRight = 4,
    MoveDownRight = 5,
    MoveDownLeft = 6,
    MoveUpLeft = 7,
    MoveRandom = 8,
    MoveTowardHero = 9,
    MoveAwayFromHero = 10,
    MoveForward = 11,
    FaceUp = 12,
    FaceRight = 13,
    FaceDown = 14,
    FaceLeft = 15,
    TurnRight90 = 16,
    TurnLeft90 = 17,
    Turn180 = 18,
    TurnRandom90 = 19,
    FaceRandomDirection = 20,
    FaceHero = 21,
    FaceAwayFromHero = 22,
    PauseMove = 23,
    BeginJump = 24,
    EndJump = 25,
    LockFacing = 26,
    UnlockFacing = 27,
    IncreaseSpeed = 28,
    DecreaseSpeed = 29,
    IncreaseFrequency = 30,
    DecreaseFrequency = 31,
    SwitchOn = 32,
    SwitchOff = 33,
    ChangeGraphic = 34,
    PlaySoundEffect = 35,
    BeginSlipThrough = 36,
    EndSlipThrough = 37,
    StopAnimation = 38,
    ResumeAnimation = 39,
    IncreaseTransparency = 40,
    DecreaseTransparency = 41,
};
inline constexpr int32_t Count = 42;
} // namespace TTavMoveCode

// The display name of a code 0 to 41, blanks included; text is left as it is for any other code.
void GetMoveCommandName(int32_t code, std::string& text);

// One move command; only the arguments of its code are stored.
class TTavMoveRouteItem {
public:
    TTavMoveRouteItem() { Clear(); }

    void Clear();
    // Clears the command, then reads the code and the arguments it has.
    void LoadFromReader(TBerReader& reader);
    void SaveToWriter(TBerWriter& writer) const;
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream) const;

    int32_t Code;
    int32_t SwitchId;        // 32, 33
    std::string GraphicName; // 34
    int32_t GraphicIndex;    // 34
    std::string SoundName;   // 35
    int32_t SoundVolume;     // 35
    int32_t SoundTempo;      // 35
    int32_t SoundBalance;    // 35
};

class TTavMoveRoute : public TCatalogBaseItem {
public:
    TTavMoveRoute() { Clear(); }

    const TCatalogFieldTable& Fields() const override;
    void Clear() override;
    // The record load, then the block parsed into commands.
    void LoadFromReader(TBerReader& reader) override;
    // The commands packed into the block, then the record save.
    void SaveToWriter(TBerWriter& writer) override;

    int GetCount() const { return static_cast<int>(Commands.size()); }
    TTavMoveRouteItem* GetCommand(int index) const;
    TTavMoveRouteItem* Add(std::unique_ptr<TTavMoveRouteItem> command);
    TTavMoveRouteItem* Add(int32_t code);
    TTavMoveRouteItem* Insert(int index, std::unique_ptr<TTavMoveRouteItem> command);
    void Delete(int index);

    // Appends the commands parsed from the stored block.
    void UnpackCommands();
    // Replaces the stored block and its size by the packed commands.
    void PackCommands();
    // Frees every command, stores a copy of the block and parses it.
    void SetCommandBlock(const char* bytes, int32_t size);
    void SetCommandBlock(const std::string& block)
    {
        SetCommandBlock(block.data(), static_cast<int32_t>(block.size()));
    }
    // Packs the commands and copies the block into buffer; returns its size.
    int32_t GetCommandBlock(std::string& buffer);

    int32_t CommandBlockSize;
    std::string CommandBlock;
    uint8_t Repeating;
    uint8_t SkipBlocked;
    std::vector<std::unique_ptr<TTavMoveRouteItem>> Commands;
};
