// The database of a project: fifteen parts held in process-wide values and stored together
// in the project's file "HOLMIR.tdb" as a signature and one chunk per part.
#pragma once

#include "Catalog.h"
#include "TD_Animation.h"
#include "TD_ChipSet.h"
#include "TD_CommonEvent.h"
#include "TD_Item.h"
#include "TD_MonGroup.h"
#include "TD_Monster.h"
#include "TD_Player.h"
#include "TD_Skill.h"
#include "TD_Status.h"
#include "TD_Switch.h"
#include "TD_System.h"
#include "TD_Vocabulary.h"

#include <cstdint>
#include <memory>
#include <string>

// The parts; created and freed by TTavDataBase, null while none exists.
extern TTavPlayer* DbPlayer;
extern TTavSkill* DbSkill;
extern TTavItem* DbItem;
extern TTavMonster* DbMonster;
extern TTavMonGroup* DbMonGroup;
extern TTavGround* DbGround;
extern TTavAttrib* DbAttrib;
extern TTavStatus* DbStatus;
extern TTavAnimation* DbAnimation;
extern TTavChipSet* DbChipSet;
extern TTavVocabulary* DbVocabulary;
extern TTavSystem* DbSystem;
extern TTavSwitch* DbSwitch;
extern TTavVariable* DbVariable;
extern TTavCommonEvent* DbCommonEvent;

inline constexpr const char* DataBaseSignature = "TavDataBase";
inline constexpr const char* DataBaseFileName = "HOLMIR.tdb";

class TTavDataBase {
public:
    static constexpr int32_t FirstChunkId = 11; // heroes
    static constexpr int32_t LastChunkId = 25;  // common events

    // Creates the parts and resets them. One instance at a time.
    TTavDataBase();
    ~TTavDataBase();
    TTavDataBase(const TTavDataBase&) = delete;
    TTavDataBase& operator=(const TTavDataBase&) = delete;

    // Every catalog holds one cleared item with id 1, the two records are cleared and the
    // remembered file size and date are 0.
    void Reset();
    // Clears the catalog and creates items 1 to count.
    static void ResetCatalog(TCatalog& catalog, int32_t count);

    void SaveToStream(TStream& stream);
    void SaveToWriter(TBerWriter& writer);
    // Raises EReadError on a wrong signature, a chunk size that is negative or reaches past
    // the end, and damaged data; the parts read until then keep what they read.
    //
    // A catalog that no one has accessed since it was read (TCatalog::AccessedSinceMark) and
    // whose chunk holds the same bytes as then is left as it stands: reading it again would
    // give the same items.
    void LoadFromStream(TStream& stream);
    void LoadFromReader(TBerReader& reader);
    // Resets first unless the file's size and date equal those remembered. A file that
    // cannot be opened leaves the parts untouched; every error is swallowed. The file is the
    // one this editor last read or wrote when its size, dates, device and file number are
    // the same as then: its bytes, kept since, are read instead of the file.
    void LoadFromFile(const std::string& fileName);
    // Writes a temporary file beside the target and renames it over the target, so a failure
    // leaves the old file; errors pass to the caller. Remembers the final file's size and date.
    void SaveToFile(const std::string& fileName);
    // ProjectFolder + "HOLMIR.tdb" (a file of that name in another letter case when there is
    // one), with the hourglass cursor.
    void Load();
    void Save();

    // The catalog or record of a chunk id (the other is null); both null for an unknown id.
    TCatalog* CatalogOfChunk(int32_t chunkId) const;
    TCatalogBaseItem* RecordOfChunk(int32_t chunkId) const;

    // Forgets the file last read or written (its size, date and bytes), so that the next load
    // reads the file anew and resets first; for when the file was replaced behind the editor.
    void ForgetFile();

    int64_t FileSize() const { return fileSize_; }
    int64_t FileDate() const { return fileDate_; }

private:
    static constexpr int ChunkCount = LastChunkId - FirstChunkId + 1;
    // Where a catalog's chunk stood in the bytes it was last read from, or saved as when
    // saving gave the same bytes; no source when the catalog may hold anything else.
    struct TChunkMemo {
        std::shared_ptr<const std::string> Source;
        size_t Offset = 0;
        size_t Size = 0;
    };
    // What tells a file apart from every other version of it.
    struct TFileIdentity {
        uint64_t Device = 0;
        uint64_t Inode = 0;
        int64_t Size = 0;
        int64_t Modified = 0;
        int64_t StatusChanged = 0;
        bool operator==(const TFileIdentity&) const = default;
    };
    struct TChunkSpan {
        size_t Offset = 0;
        size_t Size = 0;
    };

    void Read(TBerReader& reader, const std::shared_ptr<const std::string>& source);
    void ReadCatalogChunk(int32_t chunk, TCatalog& catalog, TBerReader& reader, size_t size, bool truncated,
                          const std::shared_ptr<const std::string>& source);
    // The file's bytes; the catalogs whose chunks differ from what they were read from lose
    // their memo, and savedChunks_ tells where each chunk lies.
    std::string Serialise();
    static bool Identify(const std::string& path, TFileIdentity& identity);

    TChunkMemo memo_[ChunkCount];
    TChunkSpan savedChunks_[ChunkCount];
    // Sizes of the last save, which the next one reserves room for.
    size_t savedSize_ = 0;
    int32_t savedChunkSizes_[ChunkCount] = {};
    // The file as this editor last read or wrote it, and which version of it that was.
    std::shared_ptr<const std::string> fileBytes_;
    TFileIdentity fileIdentity_;
    std::unique_ptr<TTavPlayer> player_;
    std::unique_ptr<TTavSkill> skill_;
    std::unique_ptr<TTavItem> item_;
    std::unique_ptr<TTavMonster> monster_;
    std::unique_ptr<TTavMonGroup> monGroup_;
    std::unique_ptr<TTavGround> ground_;
    std::unique_ptr<TTavAttrib> attrib_;
    std::unique_ptr<TTavStatus> status_;
    std::unique_ptr<TTavAnimation> animation_;
    std::unique_ptr<TTavChipSet> chipSet_;
    std::unique_ptr<TTavVocabulary> vocabulary_;
    std::unique_ptr<TTavSystem> system_;
    std::unique_ptr<TTavSwitch> switch_;
    std::unique_ptr<TTavVariable> variable_;
    std::unique_ptr<TTavCommonEvent> commonEvent_;
    int64_t fileSize_ = 0;
    int64_t fileDate_ = 0; // modification time in nanoseconds
};

// The one database of the program (created by the main window).
extern TTavDataBase* DataBase;
