#pragma once
// The database file tzq71x.db: resolution lists, port names and (see
// SceneTable.h) the scene mirror. The file is supplied beside the program;
// it is never created here. Each operation opens the file, runs its
// statements and closes it.

#include <map>
#include <utility>
#include <vector>

#include "framework/String.h"
#include "timing/ResInfo.h"
#include "timing/Sqlite.h"

// The resolution lists the pages load: built-in rows first, then the rows
// the operator added.
enum class ResolutionList {
    OutputByNumber,        // res_info by numeric width, height; then the added rows
    OutputBuiltInByNumber, // res_info by numeric width, height only
    OutputByText,          // res_info by the text of h_pix; then the added rows
    Input,                 // input_default_res_info by numeric width; then the added rows
};

// The tables of added resolutions.
enum class AddedResolutions { Output, Input };

class CResolutionDatabase {
public:
    explicit CResolutionDatabase(CString path);

    // The program's database, tzq71x.db beside the program (in the folder
    // of its files, whatever the current directory). Made once; its path is
    // taken from that folder at each use, as tests give it one of their own.
    static CResolutionDatabase& GetDefault();

    // A copy: what a caller holds stays valid whatever happens next.
    CString GetPath() const;

    // Opens the file. The first time it is missing or unreadable the operator
    // is told; after that failures stay silent.
    bool Open(CSqliteConnection& connection);

    // Rows in query order. The added rows are read only when the built-in
    // query succeeded; `builtInCount` receives the number of built-in rows.
    std::vector<stResInfo> LoadResolutionList(ResolutionList list, int* builtInCount = nullptr);

    // Adds the fourteen fields as a new row (also the way an edited built-in
    // resolution is stored).
    DatabaseResult InsertResolution(AddedResolutions table, const stResInfo& record);
    // Removes every added row equal to `record` in h_pix, v_pix, update_hz,
    // porches, syncs, totals and polarities.
    DatabaseResult DeleteResolution(AddedResolutions table, const stResInfo& record);
    // Sets porches, syncs, totals, polarities and pix_clock of the rows
    // identified by `current` from `updated`, so new totals never leave a
    // stale clock behind.
    DatabaseResult UpdateResolution(AddedResolutions table, const stResInfo& current, const stResInfo& updated);

    // Port names by number; a later row for a number replaces an earlier one.
    std::map<int, CString> LoadOutputNames();
    DatabaseResult InsertOutputName(const CString& name, int port);
    DatabaseResult RenameOutput(const CString& name, int port);
    std::map<int, CString> LoadInputNames();
    DatabaseResult InsertInputName(int inputId, const CString& name);
    DatabaseResult RenameInput(const CString& name, int inputId);

private:
    CResolutionDatabase(CString path, bool besideProgram) : m_path(std::move(path)), m_besideProgram(besideProgram) {}

    CString m_path;
    // The program's own database: the path follows the program folder.
    bool m_besideProgram = false;
    bool m_reported = false;
};

// Record a processor timing in the added tables; the outcome is not reported.
void InsertOutputResolution(const stResInfo& record);
void InsertInputResolution(const stResInfo& record);
