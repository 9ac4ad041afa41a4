#pragma once

#include "platform/db/Database.h"
#include "platform/db/PostgresDatabase.h"

#include <QString>

namespace qor::db {

enum class OpenMode {
    Existing,  // an existing company database; it takes on the migrations newer than its version
    Create,    // a new company database; an existing file is never overwritten
    ReadOnly,  // an existing company database, for reading only: nothing is changed in any way,
               // so one of an older version is read as it stands
};

// Whether the connection text names a PostgreSQL server (a postgresql:// or
// postgres:// URL) rather than a database file.
bool IsServerConnection(const QString& connectionText);

// Opens the company database named by connectionText: for SQLite the file's
// path, for PostgreSQL the server's URL (postgresql://user:password@host:port/
// database). Opening refuses, with a Chinese description in a DbError and without
// writing anything, a missing, unreadable or read-only file, a file that is
// not a database or is damaged, a database that is not a company database and
// one whose schema version this program does not use. On a server, Create
// makes the database when the server has none of that name, and refuses one
// that already holds a company with users or items: an empty company, left
// by a creation that failed, is taken again. On a server, login is a company user's own
// login (the URL then names no user); such a login is refused a company that
// still needs migrations, which only the owner may run.
DatabasePtr OpenDatabase(const QString& connectionText, OpenMode mode = OpenMode::Existing,
                         const ServerLogin& login = {});

// What SQLite puts beside a company file: the file itself first.
inline constexpr const char* kCompanyFileSuffixes[] = {"", "-wal", "-shm", "-journal"};

// Removes a company file with its journal files.
void RemoveDatabaseFiles(const QString& path);
// Notes a company file with its journal files as files no output may replace.
void KeepCompanyFiles(const QString& path);

}  // namespace qor::db
