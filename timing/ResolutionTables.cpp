// The four resolution tables of the database.
#include <cstring>

#include "timing/ResolutionDatabase.h"

namespace {

// The casts give numeric order where the columns hold text: 800 comes before 1024, while as texts
// "1024" comes before "800" because '1' sorts before '8'.
const char kSelectOutputBuiltInByNumber[] =
    "select * from res_info ORDER BY cast(h_pix as int),cast(v_pix as int)  asc ; ";
// There is no cast here, so the added rows sort by h_pix as it is stored.
const char kSelectOutputAdded[] = "select * from new_add_output_res_info ORDER BY h_pix asc ; ";
const char kSelectOutputBuiltInByText[] = "select * from res_info ORDER BY h_pix asc ; ";
const char kSelectInputBuiltIn[] = "select * from input_default_res_info ORDER BY  cast(h_pix as int) asc ; ; ";
const char kSelectInputAdded[] = "select * from new_add_input_res_info ORDER BY h_pix asc ; ";

// The insert names no columns, so the table must have exactly fourteen, in the order in which
// InsertResolution passes its values.
const char kInsertOutput[] =
    " insert into new_add_output_res_info values ( ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? ,?,?, ? ); ";
const char kInsertInput[] =
    " insert into new_add_input_res_info values ( ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? ,?,?, ? ); ";

// All eleven conditions must hold, so a row that differs in one of them stays. The active sizes
// and pix_clock are not compared: two rows that differ only there are both removed.
const char kDeleteOutput[] =
    " delete from   new_add_output_res_info where  ( h_pix =  ? and v_pix =  ? and update_hz = ? and  h_front_pix = ? "
    "and v_front_pix = ? and h_sysc_width_pix =  ? and v_sysc_width_pix = ? and h_total = ? and v_total =  ? and "
    "h_pol = ? and v_pol =  ? ); ";
const char kDeleteInput[] =
    " delete from   new_add_input_res_info where  ( h_pix =  ? and v_pix =  ? and update_hz = ? and  h_front_pix = ? "
    "and v_front_pix = ? and h_sysc_width_pix =  ? and v_sysc_width_pix = ? and h_total = ? and v_total =  ? and "
    "h_pol = ? and v_pol =  ? ); ";

// Eight new timing values and the pixel clock, then the eleven identifying
// values of the row.
const char kUpdateOutput[] =
    " update   new_add_output_res_info set h_front_pix = ? , v_front_pix = ? , h_sysc_width_pix =  ? , "
    "v_sysc_width_pix = ? , h_total = ? , v_total =  ? , h_pol = ? , v_pol =  ? , pix_clock = ? where  ( h_pix =  ? "
    "and v_pix =  ? and update_hz = ? and  h_front_pix = ? and v_front_pix = ? and h_sysc_width_pix =  ? and "
    "v_sysc_width_pix = ? and h_total = ? and v_total =  ? and h_pol = ? and v_pol =  ?  ); ";
// The same for the input table.
const char kUpdateInput[] =
    " update   new_add_input_res_info set h_front_pix = ? , v_front_pix = ? , h_sysc_width_pix =  ? , "
    "v_sysc_width_pix = ? , h_total = ? , v_total =  ? , h_pol = ? , v_pol =  ? , pix_clock = ? where  ( h_pix =  ? "
    "and v_pix =  ? and update_hz = ? and  h_front_pix = ? and v_front_pix = ? and h_sysc_width_pix =  ? and "
    "v_sysc_width_pix = ? and h_total = ? and v_total =  ? and h_pol = ? and v_pol =  ?  ); ";

struct ListQueries {
    const char* builtIn;
    const char* added; // null: built-in rows only
};

// Input leaves the switch and takes the last return, which also gives the function a result on
// every path.
ListQueries QueriesOf(ResolutionList list)
{
    switch (list) {
    case ResolutionList::OutputByNumber:
        return {kSelectOutputBuiltInByNumber, kSelectOutputAdded};
    case ResolutionList::OutputBuiltInByNumber:
        return {kSelectOutputBuiltInByNumber, nullptr};
    case ResolutionList::OutputByText:
        return {kSelectOutputBuiltInByText, kSelectOutputAdded};
    case ResolutionList::Input:
        break;
    }
    return {kSelectInputBuiltIn, kSelectInputAdded};
}

// Appends one record per row; columns are matched by name, others ignored.
RowReader ResolutionRowReader(std::vector<stResInfo>& records)
{
    // The reader keeps a reference to the vector, so the vector must outlive it.
    // LoadResolutionList meets this because ExecuteQuery has finished with the reader when it
    // returns.
    return [&records](const CSqliteRow& row) {
        // The record is appended before its columns are read, so a field with no matching column
        // keeps its initial value.
        stResInfo& record = records.emplace_back();
        for (int column = 0; column < row.ColumnCount(); ++column)
            for (const ResInfoColumn& field : kResInfoColumns)
                if (std::strcmp(row.ColumnName(column), field.name) == 0)
                    record.*field.field = row.Text(column);
    };
}

} // namespace

std::vector<stResInfo> CResolutionDatabase::LoadResolutionList(ResolutionList list, int* builtInCount)
{
    std::vector<stResInfo> records;
    // Set before the file is opened, so the caller reads 0 rather than an old count when the open
    // fails.
    if (builtInCount)
        *builtInCount = 0;
    CSqliteConnection connection;
    if (!Open(connection))
        return records;
    const ListQueries queries = QueriesOf(list);
    // Rows are appended as they are stepped, so a query that fails midway leaves those already
    // read in the list.
    const bool builtInRead = ExecuteQuery(connection, queries.builtIn, {}, ResolutionRowReader(records));
    // Counted before the added rows join the same vector, which lets the caller tell them apart by
    // index: with 20 built-in and 3 added rows the count is 20, and entries 20 to 22 are the added
    // ones.
    if (builtInCount)
        *builtInCount = static_cast<int>(records.size());
    if (builtInRead && queries.added)
        ExecuteQuery(connection, queries.added, {}, ResolutionRowReader(records));
    return records;
}

// The result of Open needs no test here or in the two methods below: on a closed connection
// ExecuteChange runs nothing and returns a result with ok false and an error text.
DatabaseResult CResolutionDatabase::InsertResolution(AddedResolutions table, const stResInfo& r)
{
    CSqliteConnection connection;
    Open(connection);
    return ExecuteChange(connection, table == AddedResolutions::Output ? kInsertOutput : kInsertInput,
                         {r.h_pix, r.v_pix, r.update_hz, r.h_active_pix, r.v_active_pix, r.h_front_pix, r.v_front_pix,
                          r.h_sysc_width_pix, r.v_sysc_width_pix, r.h_total, r.v_total, r.h_pol, r.v_pol,
                          r.pix_clock});
}

DatabaseResult CResolutionDatabase::DeleteResolution(AddedResolutions table, const stResInfo& r)
{
    CSqliteConnection connection;
    Open(connection);
    // These follow the question marks of the delete text one by one; a change of order in either
    // place must be made in the other and for both tables.
    return ExecuteChange(connection, table == AddedResolutions::Output ? kDeleteOutput : kDeleteInput,
                         {r.h_pix, r.v_pix, r.update_hz, r.h_front_pix, r.v_front_pix, r.h_sysc_width_pix,
                          r.v_sysc_width_pix, r.h_total, r.v_total, r.h_pol, r.v_pol});
}

DatabaseResult CResolutionDatabase::UpdateResolution(AddedResolutions table, const stResInfo& c, const stResInfo& u)
{
    CSqliteConnection connection;
    Open(connection);
    // Parameters 1 to 9 are the new values from `u`, 10 to 20 the old ones from `c` that find the
    // row. h_front_pix is therefore bound twice, new as parameter 1 and old as 13. Width, height
    // and rate appear only in the condition, so an update cannot change them.
    return ExecuteChange(connection, table == AddedResolutions::Output ? kUpdateOutput : kUpdateInput,
                         {u.h_front_pix, u.v_front_pix, u.h_sysc_width_pix, u.v_sysc_width_pix, u.h_total, u.v_total,
                          u.h_pol, u.v_pol, u.pix_clock, c.h_pix, c.v_pix, c.update_hz, c.h_front_pix, c.v_front_pix,
                          c.h_sysc_width_pix, c.v_sysc_width_pix, c.h_total, c.v_total, c.h_pol, c.v_pol});
}
