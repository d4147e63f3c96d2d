#pragma once
// Thin owners of an SQLite connection and statement. Text crosses as UTF-8;
// every value from outside is bound as a parameter.

#include <functional>
#include <initializer_list>
#include <variant>

#include "framework/String.h"

struct sqlite3;
struct sqlite3_stmt;

// The outcome of a statement that changes a table.
struct DatabaseResult {
    bool ok = false;   // the database was open and every statement ran
    int changes = 0;   // rows inserted, updated or deleted (by the last statement)
    CString error;     // SQLite's text when a statement failed
};

// A statement parameter: a text or an integer.
using SqlValue = std::variant<CString, int>;

class CSqliteConnection {
public:
    CSqliteConnection() = default;
    ~CSqliteConnection() { Close(); }

    CSqliteConnection(const CSqliteConnection&) = delete;
    CSqliteConnection& operator=(const CSqliteConnection&) = delete;

    // Opens an existing database file for reading and writing; never creates
    // one. False, with SQLite's reason in `problem`, when the file is missing
    // or is not a readable database.
    bool Open(const CString& path, CString& problem);
    void Close();

    bool IsOpen() const { return m_db != nullptr; }
    sqlite3* Handle() const { return m_db; }
    CString LastError() const;
    // Rows inserted, updated or deleted by the last statement.
    int Changes() const;

private:
    sqlite3* m_db = nullptr;
};

// One column of a result row, matched by name.
class CSqliteRow {
public:
    explicit CSqliteRow(sqlite3_stmt* statement) : m_statement(statement) {}

    int ColumnCount() const;
    const char* ColumnName(int column) const;
    // NULL reads as an empty text.
    CString Text(int column) const;

private:
    sqlite3_stmt* m_statement;
};

class CSqliteStatement {
public:
    // Compiles the first statement of `sql`; check IsValid.
    CSqliteStatement(CSqliteConnection& connection, const char* sql);
    ~CSqliteStatement();

    CSqliteStatement(const CSqliteStatement&) = delete;
    CSqliteStatement& operator=(const CSqliteStatement&) = delete;

    bool IsValid() const { return m_statement != nullptr; }

    // Binds the values to parameters 1, 2, ... in order.
    void Bind(std::initializer_list<SqlValue> values);

    // Steps through every row, handing each to `onRow`. False on any
    // failure, including an invalid statement.
    bool Run(const std::function<void(const CSqliteRow&)>& onRow = {});

private:
    sqlite3_stmt* m_statement = nullptr;
};

using RowReader = std::function<void(const CSqliteRow&)>;

// Runs one statement with its parameters. Nothing runs on a closed
// connection.
DatabaseResult ExecuteChange(CSqliteConnection& connection, const char* sql, std::initializer_list<SqlValue> values);
bool ExecuteQuery(CSqliteConnection& connection, const char* sql, std::initializer_list<SqlValue> values,
                  const RowReader& onRow);
