// The port-name tables of the database.
#include <cstring>

#include "timing/ResolutionDatabase.h"

namespace {

const char kInsertOutputName[] = "insert into  output_info values ( ?,?, 1 ) ; ";
const char kSelectOutputNames[] = "select * from output_info   ORDER BY port_id asc ;";
const char kRenameOutput[] = "update output_info  set name  = ? where port_id = ?;";
const char kInsertInputName[] = "insert into  input_info values ( ?, ? ) ; ";
const char kSelectInputNames[] = "select * from input_info  ORDER BY input_id asc ;";
const char kRenameInput[] = "update input_info  set input_name  = ? where input_id = ? ;";

// Reads the name and number columns of each row into the map; a NULL number
// reads as 0.
RowReader NameRowReader(std::map<int, CString>& names, const char* nameColumn, const char* numberColumn)
{
    return [&names, nameColumn, numberColumn](const CSqliteRow& row) {
        CString name;
        int number = 0;
        for (int column = 0; column < row.ColumnCount(); ++column) {
            if (std::strcmp(row.ColumnName(column), nameColumn) == 0)
                name = row.Text(column);
            else if (std::strcmp(row.ColumnName(column), numberColumn) == 0)
                number = TextToInt(row.Text(column));
        }
        names[number] = name;
    };
}

// Every row of a name table, by number; empty when the file cannot be opened.
std::map<int, CString> LoadNames(CResolutionDatabase& database, const char* sql, const char* nameColumn,
                                 const char* numberColumn)
{
    std::map<int, CString> names;
    CSqliteConnection connection;
    if (database.Open(connection))
        ExecuteQuery(connection, sql, {}, NameRowReader(names, nameColumn, numberColumn));
    return names;
}

// One change to a name table; a file that cannot be opened shows in the result.
DatabaseResult ChangeNames(CResolutionDatabase& database, const char* sql, std::initializer_list<SqlValue> values)
{
    CSqliteConnection connection;
    database.Open(connection);
    return ExecuteChange(connection, sql, values);
}

} // namespace

std::map<int, CString> CResolutionDatabase::LoadOutputNames()
{
    return LoadNames(*this, kSelectOutputNames, "name", "port_id");
}

DatabaseResult CResolutionDatabase::InsertOutputName(const CString& name, int port)
{
    return ChangeNames(*this, kInsertOutputName, {name, port});
}

DatabaseResult CResolutionDatabase::RenameOutput(const CString& name, int port)
{
    return ChangeNames(*this, kRenameOutput, {name, port});
}

std::map<int, CString> CResolutionDatabase::LoadInputNames()
{
    return LoadNames(*this, kSelectInputNames, "input_name", "input_id");
}

DatabaseResult CResolutionDatabase::InsertInputName(int inputId, const CString& name)
{
    return ChangeNames(*this, kInsertInputName, {inputId, name});
}

DatabaseResult CResolutionDatabase::RenameInput(const CString& name, int inputId)
{
    return ChangeNames(*this, kRenameInput, {name, inputId});
}
