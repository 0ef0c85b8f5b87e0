// Saving and loading a large database (every catalog part at 5000 entries with contents of
// realistic size) beside a plain decode of the same file's compressed integers from a
// contiguous buffer, the lower bound of any reader of this format, in the same run.
#include "PlainDecode.h"
#include "TD_DataBase.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <unistd.h>

namespace {

constexpr int kEntries = 5000;
constexpr int kConditions = 12; // entries of the rank and flag arrays that carry values

std::string Numbered(const char* stem, int i)
{
    return std::string(stem) + " " + std::to_string(i);
}

void Script(TTavEventScriptList& list, int i)
{
    list.Clear();
    list.Add(10110, 0, "Line of a message that the event shows " + std::to_string(i));
    list.Add(12010, 0, "", {0, i % 500 + 1, 0});
    list.Add(10310, 1, "", {0, 0, 0, i % 1000});
    list.Add(10, 1);
    list.Add(22011, 0);
    list.Add(0, 0);
}

void FillLarge(TTavDataBase& db)
{
    db.Reset();
    for (int id = 1; id <= kEntries; ++id) {
        TTavPlayerItem* h = DbPlayer->GetOrCreate(id);
        h->Name = Numbered("Hero", id);
        h->Title = "Knight";
        h->CharSetName = "Actor1";
        h->FaceName = "Face1";
        h->CharSetIndex = id % 8;
        for (int level = 1; level <= 50; ++level)
            h->SetParameter(0, level, 50 + level * 11 + id % 7);
        h->LearnedSkills.GetOrCreate(1)->SkillId = id;
        h->LearnedSkills.GetOrCreate(2)->Level = 10;
        h->SetConditionRankCount(kConditions);
        h->SetConditionRank(3, 0);
        h->SetAttributeRankCount(kConditions);
        h->SetAttributeRank(kConditions, 4);

        TTavSkillItem* sk = DbSkill->GetOrCreate(id);
        sk->Name = Numbered("Skill", id);
        sk->Description = "Deals damage of fire to one enemy";
        sk->UseMessage1 = " casts the spell!";
        sk->MPCost = id % 50;
        sk->BaseEffect = id % 999;
        sk->Sound.FileName = "Fire1";
        sk->SetConditionFlagCount(kConditions);
        sk->SetConditionFlag(kConditions / 2, 1);
        sk->SetAttributeFlagCount(kConditions);
        sk->SetAttributeFlag(2, 1);

        TTavItemItem* it = DbItem->GetOrCreate(id);
        it->Name = Numbered("Item", id);
        it->Description = "A weapon forged in the northern mountains";
        it->Kind = static_cast<uint8_t>(id % 11);
        it->Price = id * 10;
        it->AttackChange = id % 200;
        it->SetHeroFlagCount(40);
        it->SetConditionFlagCount(kConditions);
        it->SetConditionFlag(1, 1);

        TTavMonsterItem* m = DbMonster->GetOrCreate(id);
        m->Name = Numbered("Monster", id);
        m->GraphicName = "Slime";
        m->MaxHP = 10 + id;
        m->Experience = id * 3;
        m->SetConditionRankCount(kConditions);
        m->SetConditionRank(kConditions, 3);
        for (int a = 2; a <= 4; ++a) {
            TTavMonsterActItem* act = m->Actions.GetOrCreate(a);
            act->ActionKind = 1;
            act->SkillId = a;
            act->ConditionKind = 4;
            act->ConditionTo = 50;
        }

        TTavMonGroupItem* g = DbMonGroup->GetOrCreate(id);
        g->Name = Numbered("Group", id);
        for (int k = 1; k <= 4; ++k) {
            TTavMonGroupMonsterItem* member = g->Members.GetOrCreate(k);
            member->MonsterId = id;
            member->X = 60 * k;
            member->Y = 90;
        }
        g->SetTerrainFlagCount(kConditions);
        Script(g->Pages.GetOrCreate(1)->Commands, id);

        DbGround->GetOrCreate(id)->Name = Numbered("Terrain", id);
        DbGround->GetById(id)->BattleBackName = "Grass";
        DbAttrib->GetOrCreate(id)->Name = Numbered("Attr", id);
        TTavStatusItem* st = DbStatus->GetOrCreate(id);
        st->Name = Numbered("State", id);
        st->AllyMessage = " is poisoned.";
        st->EnemyMessage = " is poisoned.";
        st->RecoveryMessage = " recovers.";

        TTavAnimationItem* an = DbAnimation->GetOrCreate(id);
        an->Name = Numbered("Animation", id);
        an->GraphicName = "Fire";
        for (int f = 1; f <= 20; ++f)
            for (int c = 1; c <= 3; ++c) {
                TTavAnimationCellItem* cell = an->Frames.GetById(f)->Cells.GetOrCreate(c);
                cell->Pattern = (f + c) % 25;
                cell->X = c * 16 - 32;
                cell->Y = -f;
                cell->Zoom = 100 + f * 5;
            }
        for (int t = 1; t <= 3; ++t) {
            TTavAnimationTimingItem* timing = an->Timings.GetOrCreate(t);
            timing->Frame = t * 5;
            timing->Sound.FileName = "Fire2";
            timing->FlashScope = 1;
        }
        an->Changed = true;

        TTavChipSetItem* cs = DbChipSet->GetOrCreate(id);
        cs->Name = Numbered("Chipset", id);
        cs->PictureName = "World";
        cs->SetTerrain(20, 2);
        cs->SetLowerPassage(30, 0);
        cs->SetUpperPassage(40, TTavChipSetItem::StarMark);

        DbSwitch->GetOrCreate(id)->Name = Numbered("Switch", id);
        DbVariable->GetOrCreate(id)->Name = Numbered("Variable", id);
        TTavCommonEventItem* ce = DbCommonEvent->GetOrCreate(id);
        ce->Name = Numbered("Common", id);
        Script(ce->Commands, id);
    }
}

// One database for the whole program run; the parts are process-wide.
TTavDataBase& Large()
{
    static TTavDataBase* db = [] {
        auto* d = new TTavDataBase;
        FillLarge(*d);
        return d;
    }();
    return *db;
}

std::string LargeBytes()
{
    static const std::string bytes = [] {
        TMemoryStream s;
        Large().SaveToStream(s);
        return s.Bytes();
    }();
    return bytes;
}

void BM_DataBaseSave(benchmark::State& state)
{
    TTavDataBase& db = Large();
    const int64_t size = static_cast<int64_t>(LargeBytes().size()); // saved once: animations unmarked
    const bool changed = state.range(0) != 0;
    for (auto _ : state) {
        if (changed) {
            state.PauseTiming();
            for (int i = 0; i < DbAnimation->GetCount(); ++i)
                DbAnimation->GetItem(i)->Changed = true;
            state.ResumeTiming();
        }
        TMemoryStream s;
        db.SaveToStream(s);
        benchmark::DoNotOptimize(s.Memory());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * size);
    state.SetLabel(changed ? "animations changed" : "animations unchanged");
}
BENCHMARK(BM_DataBaseSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Reset and parse everything, as after opening another project's file.
void BM_DataBaseLoad(benchmark::State& state)
{
    TTavDataBase& db = Large();
    TMemoryStream s(LargeBytes());
    for (auto _ : state) {
        db.Reset();
        s.SetPosition(0);
        db.LoadFromStream(s);
        benchmark::DoNotOptimize(DbAnimation->GetCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * s.Size());
}
BENCHMARK(BM_DataBaseLoad)->Unit(benchmark::kMillisecond);

// One part of the large database cleared and read again from its chunk's bytes: where the
// time of the full load goes.
void BM_DataBaseLoadChunk(benchmark::State& state)
{
    TTavDataBase& db = Large();
    const std::string bytes = LargeBytes();
    const int32_t wanted = static_cast<int32_t>(state.range(0));
    TBerReader reader(bytes);
    std::string signature;
    reader.ReadBERString(signature);
    size_t offset = 0;
    while (!reader.AtEnd()) {
        const int32_t chunk = reader.ReadBER();
        const size_t size = static_cast<size_t>(reader.ReadBER());
        if (chunk == wanted)
            offset = reader.Position();
        reader.SetPosition(reader.Position() + size);
    }
    TCatalog* catalog = db.CatalogOfChunk(wanted);
    for (auto _ : state) {
        catalog->Clear();
        catalog->GetOrCreate(1);
        reader.SetPosition(offset);
        catalog->LoadFromReader(reader);
        benchmark::DoNotOptimize(catalog->GetCount());
    }
    state.SetLabel(std::to_string(reader.Position() - offset) + " bytes");
}
BENCHMARK(BM_DataBaseLoadChunk)->DenseRange(11, 20)->DenseRange(23, 25)->Unit(benchmark::kMillisecond);

// One part of the large database written on its own (the animations marked changed): where
// the time of the full save goes.
void BM_DataBaseSaveChunk(benchmark::State& state)
{
    TTavDataBase& db = Large();
    TCatalog* catalog = db.CatalogOfChunk(static_cast<int32_t>(state.range(0)));
    size_t size = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < DbAnimation->GetCount(); ++i)
            DbAnimation->GetItem(i)->Changed = true;
        state.ResumeTiming();
        TBerWriter writer(size);
        catalog->SaveToWriter(writer);
        size = writer.Size();
        benchmark::DoNotOptimize(writer.Data());
    }
    state.SetLabel(std::to_string(size) + " bytes");
}
BENCHMARK(BM_DataBaseSaveChunk)->DenseRange(11, 20)->DenseRange(23, 25)->Unit(benchmark::kMillisecond);

std::string ScratchFile(const char* name)
{
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp && *tmp ? tmp : "/tmp") + "/bench-" + std::to_string(::getpid()) + "-" + name;
}

// Closing the database window reloads the file, which is the one this editor last wrote: the
// parts that no one touched since are left as they stand.
void BM_DataBaseReloadUnchanged(benchmark::State& state)
{
    TTavDataBase& db = Large();
    const std::string path = ScratchFile("HOLMIR.tdb");
    db.SaveToFile(path);
    db.LoadFromFile(path);
    for (auto _ : state) {
        db.LoadFromFile(path);
        benchmark::DoNotOptimize(DbAnimation->GetCount());
    }
    ::unlink(path.c_str());
}
BENCHMARK(BM_DataBaseReloadUnchanged)->Unit(benchmark::kMillisecond);

// The same after every part was looked at (as the database window's pages do): each catalog
// is read again from the file's bytes; unchanged animations still skip theirs.
void BM_DataBaseReloadEveryPartRead(benchmark::State& state)
{
    TTavDataBase& db = Large();
    const std::string path = ScratchFile("HOLMIR.tdb");
    db.SaveToFile(path);
    db.LoadFromFile(path);
    for (auto _ : state) {
        state.PauseTiming();
        for (int32_t chunk = TTavDataBase::FirstChunkId; chunk <= TTavDataBase::LastChunkId; ++chunk)
            if (TCatalog* catalog = db.CatalogOfChunk(chunk))
                benchmark::DoNotOptimize(catalog->GetItem(0));
        state.ResumeTiming();
        db.LoadFromFile(path);
        benchmark::DoNotOptimize(DbAnimation->GetCount());
    }
    ::unlink(path.c_str());
}
BENCHMARK(BM_DataBaseReloadEveryPartRead)->Unit(benchmark::kMillisecond);

// Save to and load from a file in the temporary folder.
void BM_DataBaseFileRoundTrip(benchmark::State& state)
{
    TTavDataBase& db = Large();
    const std::string path = ScratchFile("HOLMIR.tdb");
    for (auto _ : state) {
        db.SaveToFile(path);
        db.LoadFromFile(path);
    }
    ::unlink(path.c_str());
}
BENCHMARK(BM_DataBaseFileRoundTrip)->Unit(benchmark::kMillisecond);

// The same file read as a run of compressed integers through the same stream class.
void BM_DataBaseRawBerScan(benchmark::State& state)
{
    const std::string bytes = LargeBytes();
    for (auto _ : state) {
        TMemoryStream s(bytes);
        const int64_t size = s.Size();
        uint32_t sum = 0;
        while (s.Position() < size)
            sum += static_cast<uint32_t>(ReadBER(s));
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_DataBaseRawBerScan)->Unit(benchmark::kMillisecond);

// The baseline: the file's compressed integers decoded from a contiguous buffer.
void BM_DataBasePlainDecode(benchmark::State& state)
{
    const std::string bytes = LargeBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainDecodeSum(bytes));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_DataBasePlainDecode)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
