// While a battle test runs, the project's database file is kept beside it under another name
// and the player reads a test database in its place. A kept file found when a project opens
// means that a test did not end (the editor was stopped meanwhile): the user is offered to put
// it back.
#pragma once

#include <string>

class QWidget;

inline constexpr const char* BattleTestBackupName = "HOLMIR.tdb.battletest";

// The kept database of the project folder.
std::string BattleTestBackupPath(const std::string& ProjectFolder);
// The project's database file: "HOLMIR.tdb" in the folder (a file of that name in another
// letter case when there is one).
std::string ProjectDataBasePath(const std::string& ProjectFolder);

// Puts the kept database back in place of the project's database (one rename, so the project
// always holds one of the two whole). False when there is none or it could not be moved; it
// then stays where it is.
bool RestoreBattleTestBackup(const std::string& ProjectFolder);

// For the project manager, before the project's database is read: when the folder holds a
// kept database, asks whether to put it back. Yes puts it back; No keeps the database as it is
// and deletes the kept one. A failed restore is reported and keeps the kept file. True when a
// kept database was found.
bool OfferBattleTestBackupRestore(const std::string& ProjectFolder, QWidget* Owner);
