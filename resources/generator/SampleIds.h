// Names and ids that the sample pictures, sounds and the starter database share.
#pragma once

namespace samples {

// Terrain ids of the starter database; the tile sets' terrain tables use them.
enum TTerrainId : int {
    TerrainPlain = 1,
    TerrainForest,
    TerrainMountain,
    TerrainSea,
    TerrainDeepSea,
    TerrainDesert,
    TerrainSnow,
    TerrainSwamp,
    TerrainFloor,
    TerrainCount = TerrainFloor
};

// Material names (file names without extension) in the runtime package.
inline constexpr const char* FieldChipSet = "Field";
inline constexpr const char* InteriorChipSet = "Interior";
inline constexpr const char* HeroCharSet = "Heroes";
inline constexpr const char* FolkCharSet = "Folk";
inline constexpr const char* FaceSetName = "Faces";
inline constexpr const char* SystemName = "System";
inline constexpr const char* PanoramaName = "Sky";
inline constexpr const char* MeadowBackdrop = "Meadow";
inline constexpr const char* CaveBackdrop = "Cave";
inline constexpr const char* BattleName = "Strikes";
inline constexpr const char* SlimeMonster = "Slime";
inline constexpr const char* BatMonster = "Bat";
inline constexpr const char* TitleName = "Title";
inline constexpr const char* GameOverName = "GameOver";
inline constexpr const char* ThemeMusic = "Theme";
inline constexpr const char* BattleMusic = "Battle";
inline constexpr const char* CursorSound = "Cursor";
inline constexpr const char* DecideSound = "Decide";
inline constexpr const char* CancelSound = "Cancel";
inline constexpr const char* BlowSound = "Blow";

// Character indexes in the folk sheet used for the vehicles.
inline constexpr int SmallShipIndex = 5;
inline constexpr int LargeShipIndex = 6;
inline constexpr int AirshipIndex = 7;

} // namespace samples
