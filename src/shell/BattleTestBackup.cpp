/*
 * Finds, restores or discards the database kept during a battle test. The offer checks for the
 * kept file, asks the user, then either renames that file over the project's database or deletes
 * it. The file's mere presence is the only sign of an unfinished test, so either successful
 * outcome also ends the question.
 */
#include "BattleTestBackup.h"

#include "MessageBoxService.h"
#include "Paths.h"
#include "Utilities.h"

#include <QString>

#include <cstdio>

namespace {

constexpr const char* DataBaseName = "HOLMIR.tdb";

} // namespace

std::string BattleTestBackupPath(const std::string& ProjectFolder)
{
    return AddBackslash(ProjectFolder) + BattleTestBackupName;
}

std::string ProjectDataBasePath(const std::string& ProjectFolder)
{
    // Resolving the letter case makes a restore replace the existing file instead of adding a
    // second one beside it.
    return ResolveFileNoCase(AddBackslash(ProjectFolder), DataBaseName);
}

bool RestoreBattleTestBackup(const std::string& ProjectFolder)
{
    const std::string backup = BattleTestBackupPath(ProjectFolder);
    if (!FileExists(backup))
        return false;
    return std::rename(backup.c_str(), ProjectDataBasePath(ProjectFolder).c_str()) == 0;
}

bool OfferBattleTestBackupRestore(const std::string& ProjectFolder, QWidget* Owner)
{
    const std::string backup = BattleTestBackupPath(ProjectFolder);
    if (ProjectFolder.empty() || !FileExists(backup))
        return false;
    const QString question =
        QStringLiteral("A battle test of this project did not end. The database from before the test was "
                       "kept as \"%1\".\n\nPut it back? (No keeps the current database and deletes the kept "
                       "one.)")
            .arg(QString::fromLatin1(BattleTestBackupName));
    if (AskYesNo(question, Owner) == IDYES) {
        if (!RestoreBattleTestBackup(ProjectFolder))
            ShowErrorBox(QStringLiteral("The database kept as \"%1\" could not be put back; it stays in the "
                                        "project folder.")
                             .arg(QString::fromLatin1(BattleTestBackupName)),
                         Owner);
    } else {
        std::remove(backup.c_str());
    }
    // Reports that a kept file was found, even when restoring it failed.
    return true;
}
