#include "timing/TimingTable.h"

#include <cstring>
#include <filesystem>
#include <list>
#include <mutex>
#include <set>
#include <string>

#include "framework/Encoding.h"
#include "framework/MessageBox.h"
#include "framework/ModuleState.h"
#include "resources/resinfo_ids.h"
#include "timing/BuiltInTimings.h"
#include "timing/TimingFile.h"

namespace {

const wchar_t k4K30File[] = L"4K30-Res.xml";
const wchar_t k4K60File[] = L"4K60-Res.xml";
const wchar_t kExportFile[] = L"test-4K60-Res.xml";

// The timing files lie beside the program.
CString ProgramFile(const wchar_t* name)
{
    return CString(AfxGetProgramFilesFolder().c_str()) + name;
}

// The tables are built again each time a 4K channel becomes current, so a
// file's problem would come up at every such channel: it is said once per
// run for each file, by its full path.
void WarnOncePerRun(const wchar_t* path, const CString& text)
{
    static std::mutex lock;
    static std::set<std::wstring> told;
    std::error_code ignored;
    const std::wstring key = std::filesystem::absolute(path, ignored).wstring();
    {
        const std::lock_guard<std::mutex> guard(lock);
        if (!told.insert(key).second)
            return;
    }
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
}

// Sets the entries of an import file over the table, later entries winning.
// A file that is there but unreadable is refused as a whole.
void MergeTimingFile(TimingTable& table, const wchar_t* path)
{
    std::vector<Serialization_Tim> entries;
    CString problem;
    switch (ReadTimingFile(path, entries, problem)) {
    case TimingFileRead::NotFound:
        return;
    case TimingFileRead::Malformed: {
        CString text;
        text.Format(CString(MAKEINTRESOURCE(IDS_TIMING_FILE_NOT_LOADED)), path, problem.GetString());
        WarnOncePerRun(path, text);
        return;
    }
    case TimingFileRead::Loaded:
        break;
    }
    for (const Serialization_Tim& entry : entries)
        table[Encoding::ToCp936(entry.m_resName.c_str(), static_cast<int>(entry.m_resName.size()))] = entry.Timing();
}

// Writes the table to the export file; a folder the program may not write
// to is told once.
void ExportTimingTable(const TimingTable& table, const wchar_t* path)
{
    std::list<Serialization_Tim> entries;
    for (const auto& [name, timing] : table)
        entries.emplace_back(timing, Encoding::FromCp936(name).GetString());
    if (WriteTimingFile(path, entries))
        return;
    CString text;
    text.Format(CString(MAKEINTRESOURCE(IDS_TIMING_FILE_NOT_WRITTEN)), path);
    WarnOncePerRun(path, text);
}

} // namespace

bool TimingNameLess::operator()(const CStringA& a, const CStringA& b) const
{
    const int common = a.GetLength() < b.GetLength() ? a.GetLength() : b.GetLength();
    const int order = std::memcmp(a.GetString(), b.GetString(), static_cast<size_t>(common));
    return order != 0 ? order < 0 : a.GetLength() < b.GetLength();
}

TimingTable Load4K30TimingTable()
{
    TimingTable table = BuiltIn4K30Timings();
    MergeTimingFile(table, ProgramFile(k4K30File));
    return table;
}

TimingTable Load4K60TimingTable()
{
    TimingTable table = BuiltIn4K60Timings();
    ExportTimingTable(table, ProgramFile(kExportFile));
    MergeTimingFile(table, ProgramFile(k4K60File));
    return table;
}

TimingList MakeTimingList(TimingTableGenerator generator)
{
    const TimingTable table = generator();
    TimingList list;
    list.m_names.reserve(table.size());
    list.m_timings.reserve(table.size());
    for (const auto& [name, timing] : table) {
        list.m_names.push_back(Encoding::FromCp936(name));
        list.m_timings.push_back(timing);
    }
    return list;
}
