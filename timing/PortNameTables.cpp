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

} // namespace

std::map<int, CString> CResolutionDatabase::LoadOutputNames()
{
    std::map<int, CString> names;
    CSqliteConnection connection;
    if (Open(connection))
        ExecuteQuery(connection, kSelectOutputNames, {}, NameRowReader(names, "name", "port_id"));
    return names;
}

DatabaseResult CResolutionDatabase::InsertOutputName(const CString& name, int port)
{
    CSqliteConnection connection;
    Open(connection);
    return ExecuteChange(connection, kInsertOutputName, {name, port});
}

DatabaseResult CResolutionDatabase::RenameOutput(const CString& name, int port)
{
    CSqliteConnection connection;
    Open(connection);
    return ExecuteChange(connection, kRenameOutput, {name, port});
}

std::map<int, CString> CResolutionDatabase::LoadInputNames()
{
    std::map<int, CString> names;
    CSqliteConnection connection;
    if (Open(connection))
        ExecuteQuery(connection, kSelectInputNames, {}, NameRowReader(names, "input_name", "input_id"));
    return names;
}

DatabaseResult CResolutionDatabase::InsertInputName(int inputId, const CString& name)
{
    CSqliteConnection connection;
    Open(connection);
    return ExecuteChange(connection, kInsertInputName, {inputId, name});
}

DatabaseResult CResolutionDatabase::RenameInput(const CString& name, int inputId)
{
    CSqliteConnection connection;
    Open(connection);
    return ExecuteChange(connection, kRenameInput, {name, inputId});
}
