/*
 * Turns move routes into packed blocks and back, and edits the command list between the two. A
 * block is a run of commands, each a code followed by the arguments that code takes, with no count
 * or separator. Commands is the working form: edits to it leave CommandBlock untouched until
 * PackCommands runs, which saving and GetCommandBlock do first. The route owns its commands and
 * hands out plain pointers to them.
 */
#include "TD_MoveRoute.h"

#include <stdexcept>

// Indexed by the command code, so the order has to match TTavMoveCode, as with "TurnRight 90" at
// 16.
static const char* const MoveCommandNames[TTavMoveCode::Count] = {
    "Up      ",           "Right   ",         "Down    ",         "Left    ",       "Right-Up  ",
    "Right-Down",         "Left-Down ",       "Left-Up   ",       "RandomDir Step", "Follow Hero   ",
    "Escape from Hero",   "Forward ",         "Face Up ",         "FaceRigh",       "FaceDown",
    "FaceLeft",           "TurnRight 90",     "Turn Left 90",     "Turn 180o    ",  "Right-Left Tr 90",
    "Random Direction  ", "Normal Face Hero", "Reverse Face Hro", "Wait    ",       "Start Jump  ",
    "End Jump    ",       "Fix Dir.",         "CancelFixDir",     "Move Speed Up ", "Move Speed Dwn",
    "Move Freq. Up ",     "Move Freq.Down",   "Switch-ON ",       "Switch-OFF ",    "Change Graphic  ",
    "Play SE     ",       "Strt SlipTro",     "StopSlipTrou",     "Stop Anim.",     "ResumeAnim",
    "Transp. Up  ",       "Transp. Down",
};

void GetMoveCommandName(int32_t code, std::string& text)
{
    // Both ends are checked because the code comes from stored data and would otherwise index
    // outside the table.
    if (code >= 0 && code < TTavMoveCode::Count)
        text = MoveCommandNames[code];
}

// ---- TTavMoveRouteItem

void TTavMoveRouteItem::Clear()
{
    Code = 0;
    SwitchId = 0;
    GraphicName.clear();
    GraphicIndex = 0;
    SoundName.clear();
    SoundVolume = 0;
    SoundTempo = 0;
    SoundBalance = 0;
}

void TTavMoveRouteItem::LoadFromReader(TBerReader& reader)
{
    // Only the arguments of the new code are read below, so without this a reused command would
    // keep those of its former code.
    Clear();
    Code = reader.ReadBER();
    // The code alone decides how many values follow. The values 32, 5, 0 give SwitchOn with switch
    // 5, then MoveUp; reading one argument too few would make the 5 a command of its own.
    switch (Code) {
    case TTavMoveCode::SwitchOn:
    case TTavMoveCode::SwitchOff:
        SwitchId = reader.ReadBER();
        break;
    case TTavMoveCode::ChangeGraphic:
        reader.ReadBERString(GraphicName);
        GraphicIndex = reader.ReadBER();
        break;
    case TTavMoveCode::PlaySoundEffect:
        reader.ReadBERString(SoundName);
        SoundVolume = reader.ReadBER();
        SoundTempo = reader.ReadBER();
        SoundBalance = reader.ReadBER();
        break;
    default:
        break;
    }
}

void TTavMoveRouteItem::SaveToWriter(TBerWriter& writer) const
{
    writer.WriteBER(Code);
    // Must write the same arguments in the same order as LoadFromReader reads them, or the
    // commands after this one are misread. Arguments that do not belong to the code are left out.
    switch (Code) {
    case TTavMoveCode::SwitchOn:
    case TTavMoveCode::SwitchOff:
        writer.WriteBER(SwitchId);
        break;
    case TTavMoveCode::ChangeGraphic:
        writer.WriteBERString(GraphicName);
        writer.WriteBER(GraphicIndex);
        break;
    case TTavMoveCode::PlaySoundEffect:
        writer.WriteBERString(SoundName);
        writer.WriteBER(SoundVolume);
        writer.WriteBER(SoundTempo);
        writer.WriteBER(SoundBalance);
        break;
    default:
        break;
    }
}

void TTavMoveRouteItem::LoadFromStream(TStream& stream)
{
    // Wraps the reader version, so a single command in a stream has the same layout as one in a
    // block.
    ReadFromStream(stream, [this](TBerReader& reader) { LoadFromReader(reader); });
}

void TTavMoveRouteItem::SaveToStream(TStream& stream) const
{
    WriteToStream(stream, [this](TBerWriter& writer) { SaveToWriter(writer); });
}

// ---- TTavMoveRoute

const TCatalogFieldTable& TTavMoveRoute::Fields() const
{
    static const TCatalogFieldTable table{
        PlainFieldsOf<TTavMoveRoute>,
        {
            FieldInt<11, &TTavMoveRoute::CommandBlockSize, 0>,
            FieldBlock<12, &TTavMoveRoute::CommandBlock, &TTavMoveRoute::CommandBlockSize>,
            FieldByte<21, &TTavMoveRoute::Repeating, 1>,
            FieldByte<22, &TTavMoveRoute::SkipBlocked, 0>,
        }};
    return table;
}

void TTavMoveRoute::Clear()
{
    CommandBlockSize = 0;
    CommandBlock.clear();
    Repeating = 1;
    SkipBlocked = 0;
    Commands.clear();
}

void TTavMoveRoute::LoadFromReader(TBerReader& reader)
{
    LoadFields(reader);
    // The size field and the block are stored apart; the block's own length is what counts.
    CommandBlockSize = static_cast<int32_t>(CommandBlock.size());
    // Has to follow the field load, which supplies the block to parse.
    UnpackCommands();
}

void TTavMoveRoute::SaveToWriter(TBerWriter& writer)
{
    // Packing first brings the block and its size up to date with edits made to the commands since
    // loading.
    PackCommands();
    SaveFields(writer);
}

TTavMoveRouteItem* TTavMoveRoute::GetCommand(int index) const
{
    // A bad index throws std::out_of_range; -1 turns into a huge size_t and is caught as well. The
    // route keeps ownership, so the pointer is good only until that command is removed.
    return Commands.at(static_cast<size_t>(index)).get();
}

TTavMoveRouteItem* TTavMoveRoute::Add(std::unique_ptr<TTavMoveRouteItem> command)
{
    Commands.push_back(std::move(command));
    // Points to the command and not to the vector's slot, so it stays valid when later additions
    // move the slots.
    return Commands.back().get();
}

TTavMoveRouteItem* TTavMoveRoute::Add(int32_t code)
{
    // The new command starts cleared, so the caller fills in arguments such as SwitchId
    // afterwards.
    auto command = std::make_unique<TTavMoveRouteItem>();
    command->Code = code;
    return Add(std::move(command));
}

TTavMoveRouteItem* TTavMoveRoute::Insert(int index, std::unique_ptr<TTavMoveRouteItem> command)
{
    // An index equal to the count is allowed and appends; Delete rejects it, as there is no
    // command there to erase.
    if (index < 0 || index > GetCount())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return Commands.insert(Commands.begin() + index, std::move(command))->get();
}

void TTavMoveRoute::Delete(int index)
{
    if (index < 0 || index >= GetCount())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    Commands.erase(Commands.begin() + index);
}

void TTavMoveRoute::UnpackCommands()
{
    TBerReader block(CommandBlock);
    while (!block.AtEnd()) {
        auto command = std::make_unique<TTavMoveRouteItem>();
        command->LoadFromReader(block);
        Commands.push_back(std::move(command));
    }
}

void TTavMoveRoute::PackCommands()
{
    TBerWriter block(std::move(CommandBlock));
    for (const auto& command : Commands)
        command->SaveToWriter(block);
    CommandBlock = block.Take();
    CommandBlockSize = static_cast<int32_t>(CommandBlock.size());
}

void TTavMoveRoute::SetCommandBlock(const char* bytes, int32_t size)
{
    Commands.clear();
    // A negative size is taken as 0 and leaves an empty block and no commands.
    CommandBlock.assign(bytes, static_cast<size_t>(std::max<int32_t>(size, 0)));
    CommandBlockSize = static_cast<int32_t>(CommandBlock.size());
    UnpackCommands();
}

int32_t TTavMoveRoute::GetCommandBlock(std::string& buffer)
{
    PackCommands();
    buffer = CommandBlock;
    return CommandBlockSize;
}
