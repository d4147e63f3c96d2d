#include "timing/TimingFile.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/detail/utf8_codecvt_facet.hpp>
#include <boost/archive/xml_oarchive.hpp>
#include <boost/archive/xml_wiarchive.hpp>
#include <boost/serialization/collection_size_type.hpp>
#include <boost/serialization/level.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/item_version_type.hpp>
#include <boost/serialization/list.hpp>
#include <boost/serialization/nvp.hpp>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <exception>

#include "framework/Encoding.h"
#include "resources/resinfo_ids.h"

namespace {

// Timing lists hold tens of entries in some kilobytes; no real one comes near.
constexpr std::uintmax_t kTimingFileLimit = 16 * 1024 * 1024;
// What an entry of 24 elements takes in the file at the very least.
constexpr std::uintmax_t kMinEntryBytes = 64;

// A fault of the file found by our own checks: the string that says it.
struct TimingFileFault {
    UINT reason;
};

// The "tims" sequence as Boost writes a collection (its count, the item
// version, the items), read so that a count the file cannot hold is refused
// before any entry is made: Boost's own reading makes them all first.
class BoundedEntries {
public:
    BoundedEntries(std::vector<Serialization_Tim>& entries, std::uintmax_t limit)
        : m_entries(entries)
        , m_limit(limit)
    {
    }

    template <class Archive>
    void serialize(Archive& archive, const unsigned int)
    {
        boost::serialization::collection_size_type count;
        archive >> BOOST_SERIALIZATION_NVP(count);
        if (boost::archive::library_version_type(3) < archive.get_library_version()) {
            boost::serialization::item_version_type item_version(0);
            archive >> BOOST_SERIALIZATION_NVP(item_version);
        }
        if (count > m_limit)
            throw TimingFileFault{IDS_TIMING_FILE_TOO_MANY_ENTRIES};
        m_entries.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            Serialization_Tim entry;
            archive >> boost::serialization::make_nvp("item", entry);
            m_entries.push_back(std::move(entry));
        }
    }

private:
    std::vector<Serialization_Tim>& m_entries;
    std::uintmax_t m_limit;
};

// Writes `text` (line ends as the C library writes text) to a temporary file
// beside `path`, which a rename then puts in its place: a write that stops
// part way (a full disk) leaves the earlier file whole. A read-only file is
// not written over.
bool ReplaceWithText(const CString& path, const std::string& text)
{
    const DWORD attributes = ::GetFileAttributesW(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return false;
    const CString temporary = path + L".tmp";
    bool written = false;
    {
        std::ofstream stream(std::filesystem::path(temporary.GetString()), std::ios::out | std::ios::trunc);
        stream << text;
        stream.flush();
        written = stream.is_open() && stream.good();
    }
    if (written && ::MoveFileExW(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    ::DeleteFileW(temporary);
    return false;
}

} // namespace

// Read in place of the collection, whose class attributes the archive's tag
// parsing takes as they come: no class record of its own, so it adds nothing
// to the serialization library's registries of classes.
BOOST_CLASS_IMPLEMENTATION(BoundedEntries, boost::serialization::object_serializable)
BOOST_CLASS_TRACKING(BoundedEntries, boost::serialization::track_never)

TimingFileRead ReadTimingFile(const CString& path, std::vector<Serialization_Tim>& entries, CString& problem)
{
    entries.clear();
    std::wifstream file(std::filesystem::path(path.GetString()));
    if (!file.is_open())
        return TimingFileRead::NotFound;
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(std::filesystem::path(path.GetString()), sizeError);
    if (sizeError || size > kTimingFileLimit) {
        problem.LoadString(sizeError ? IDS_TIMING_FILE_SIZE_UNREADABLE : IDS_TIMING_FILE_TOO_LARGE);
        return TimingFileRead::Malformed;
    }
    // Decoded as the archive decodes a file, then read from memory.
    file.imbue(std::locale(file.getloc(), new boost::archive::detail::utf8_codecvt_facet));
    std::wstringstream text;
    text << file.rdbuf();
    try {
        boost::archive::xml_wiarchive archive(text, boost::archive::no_codecvt);
        BoundedEntries bounded(entries, size / kMinEntryBytes);
        archive >> boost::serialization::make_nvp("tims", bounded);
        // The archive reads its closing tag when it goes and throws from its
        // destructor, which ends the program, when the file ends before any
        // '>'. An exception thrown while it still lives makes it skip that.
        const std::wstring rest = text.str().substr(text.good() ? static_cast<std::size_t>(text.tellg()) : 0);
        if (!text.good() || rest.find(L'>') == std::wstring::npos)
            throw TimingFileFault{IDS_TIMING_FILE_CUT_SHORT};
        return TimingFileRead::Loaded;
    } catch (const TimingFileFault& fault) {
        problem.LoadString(fault.reason);
    } catch (const std::exception& error) {
        // The library's own words (plain ASCII) follow ours as a detail.
        problem.Format(CString(MAKEINTRESOURCE(IDS_TIMING_FILE_FAULT)), Encoding::FromUtf8(error.what()).GetString());
    }
    entries.clear();
    return TimingFileRead::Malformed;
}

bool WriteTimingFile(const CString& path, const std::list<Serialization_Tim>& entries)
{
    std::ostringstream text;
    try {
        // The closing element is written when the archive goes.
        boost::archive::xml_oarchive archive(text);
        archive << boost::serialization::make_nvp("tims", entries);
    } catch (const std::exception&) {
        return false;
    }
    return ReplaceWithText(path, text.str());
}
