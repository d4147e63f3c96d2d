#include "timing/TimingFile.h"

#include <boost/archive/archive_exception.hpp>
#include <boost/archive/xml_oarchive.hpp>
#include <boost/archive/xml_wiarchive.hpp>
#include <boost/serialization/list.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/vector.hpp>

#include <filesystem>
#include <fstream>

#include "framework/Encoding.h"

TimingFileRead ReadTimingFile(const CString& path, std::vector<Serialization_Tim>& entries, CString& problem)
{
    entries.clear();
    std::wifstream stream(std::filesystem::path(path.GetString()));
    if (!stream.is_open())
        return TimingFileRead::NotFound;
    try {
        boost::archive::xml_wiarchive archive(stream);
        archive >> boost::serialization::make_nvp("tims", entries);
        return TimingFileRead::Loaded;
    } catch (const std::exception& error) {
        // Boost's messages are plain ASCII.
        problem = Encoding::FromUtf8(error.what());
    }
    entries.clear();
    return TimingFileRead::Malformed;
}

bool WriteTimingFile(const CString& path, const std::list<Serialization_Tim>& entries)
{
    std::ofstream stream(std::filesystem::path(path.GetString()), std::ios::out | std::ios::trunc);
    if (!stream.is_open())
        return false;
    try {
        // The closing element is written when the archive goes.
        boost::archive::xml_oarchive archive(stream);
        archive << boost::serialization::make_nvp("tims", entries);
    } catch (const std::exception&) {
        return false;
    }
    stream.flush();
    return stream.good();
}
