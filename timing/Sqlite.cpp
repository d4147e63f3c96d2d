/*
 * Wraps the SQLite calls so that connections and statements are released by their destructors. A
 * change or query passes through ExecuteChange or ExecuteQuery, which prepares a statement, binds
 * its values, steps it to the end and finalizes it on return. The connection must therefore
 * outlive the call, and the error text and change count are read from it straight after the run.
 */
#include "timing/Sqlite.h"

#include <sqlite3.h>

#include "framework/Encoding.h"

bool CSqliteConnection::Open(const CString& path, CString& problem)
{
    // An earlier connection is closed first, so after a failed Open the object is closed rather
    // than still on the old file.
    Close();
    sqlite3* db = nullptr;
    int result = sqlite3_open_v2(Encoding::ToUtf8(path), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (result == SQLITE_OK) {
        // The header is only read by the first statement; read it now so a
        // file that is not a database counts as unreadable.
        result = sqlite3_exec(db, "select count(*) from sqlite_master;", nullptr, nullptr, nullptr);
    }
    if (result != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails. Its message must be read before
        // the close below, and a null handle means that not even the handle could be allocated.
        problem = db ? Encoding::FromUtf8(sqlite3_errmsg(db)) : CString(L"out of memory");
        sqlite3_close(db);
        return false;
    }
    m_db = db;
    return true;
}

void CSqliteConnection::Close()
{
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

CString CSqliteConnection::LastError() const
{
    return m_db ? Encoding::FromUtf8(sqlite3_errmsg(m_db)) : CString(L"the database is not open");
}

int CSqliteConnection::Changes() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}

int CSqliteRow::ColumnCount() const
{
    return sqlite3_column_count(m_statement);
}

const char* CSqliteRow::ColumnName(int column) const
{
    const char* name = sqlite3_column_name(m_statement, column);
    return name ? name : "";
}

CString CSqliteRow::Text(int column) const
{
    const unsigned char* text = sqlite3_column_text(m_statement, column);
    if (!text)
        return CString();
    // The byte count is asked for after the text, when it is the length of the UTF-8 form. Passing
    // it keeps a text whole even if it contains a zero character.
    return Encoding::FromUtf8(reinterpret_cast<const char*>(text), sqlite3_column_bytes(m_statement, column));
}

CSqliteStatement::CSqliteStatement(CSqliteConnection& connection, const char* sql)
{
    // The length -1 makes SQLite read up to the terminating zero. A failed compile leaves the
    // statement null, which Bind and Run both test for.
    if (connection.IsOpen() && sqlite3_prepare_v2(connection.Handle(), sql, -1, &m_statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
}

CSqliteStatement::~CSqliteStatement()
{
    sqlite3_finalize(m_statement);
}

void CSqliteStatement::Bind(std::initializer_list<SqlValue> values)
{
    if (!m_statement)
        return;
    // SQLite numbers parameters from 1, not 0.
    int index = 1;
    for (const SqlValue& value : values) {
        if (const CString* text = std::get_if<CString>(&value)) {
            const CStringA utf8 = Encoding::ToUtf8(*text);
            // SQLITE_TRANSIENT makes SQLite take its own copy; it is needed because `utf8` is
            // destroyed at the end of this branch, before the statement runs.
            sqlite3_bind_text(m_statement, index, utf8.GetString(), utf8.GetLength(), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_int(m_statement, index, std::get<int>(value));
        }
        ++index;
    }
}

bool CSqliteStatement::Run(const std::function<void(const CSqliteRow&)>& onRow)
{
    if (!m_statement)
        return false;
    for (;;) {
        const int result = sqlite3_step(m_statement);
        // A change that returns no rows arrives here on the first step; a query does so after its
        // last row, or at once when nothing matches, so an empty result counts as success.
        if (result == SQLITE_DONE)
            return true;
        if (result != SQLITE_ROW)
            return false;
        if (onRow)
            onRow(CSqliteRow(m_statement));
    }
}

DatabaseResult ExecuteChange(CSqliteConnection& connection, const char* sql, std::initializer_list<SqlValue> values)
{
    DatabaseResult result;
    if (!connection.IsOpen()) {
        result.error = connection.LastError();
        return result;
    }
    CSqliteStatement statement(connection, sql);
    statement.Bind(values);
    result.ok = statement.Run();
    // Read at once, because the next change on this connection replaces the count.
    if (result.ok)
        result.changes = connection.Changes();
    else
        result.error = connection.LastError();
    return result;
}

bool ExecuteQuery(CSqliteConnection& connection, const char* sql, std::initializer_list<SqlValue> values,
                  const RowReader& onRow)
{
    if (!connection.IsOpen())
        return false;
    CSqliteStatement statement(connection, sql);
    statement.Bind(values);
    return statement.Run(onRow);
}
