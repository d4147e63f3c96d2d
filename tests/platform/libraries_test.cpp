// The third-party libraries, built for Windows, work under Wine.
#include <gtest/gtest.h>

#include <windows.h>

#include <boost/archive/xml_iarchive.hpp>
#include <boost/archive/xml_oarchive.hpp>
#include <boost/filesystem.hpp>
#include <boost/locale/encoding_utf.hpp>
#include <boost/property_tree/ini_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>
#include <png.h>
#include <sqlite3.h>
#include <zlib.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A path in the temporary folder that no other test program running at the
// same time uses (they share the folder when they share a Wine prefix).
std::string UniqueTempPath(const char* stem)
{
    // The process id keeps programs running at the same time apart, and this counter keeps calls
    // within one process apart. In process 812 the first call for "probe" ends in "probe_812_1",
    // the second in "probe_812_2".
    static int made = 0;
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    // GetTempPathA ends its result with a backslash, so the stem follows without a separator.
    return std::string(dir) + stem + "_" + std::to_string(GetCurrentProcessId()) + "_" + std::to_string(++made);
}

TEST(Libraries, SqliteWritesAndReadsBackThroughExecCallbacks)
{
    const std::string path = UniqueTempPath("platform_probe") + ".db";
    // Process ids are reused, so a file left by an earlier run could bear this name, and CREATE
    // TABLE would then fail on the existing table.
    DeleteFileA(path.c_str());
    sqlite3* db = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &db));
    char* error = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(db,
        "CREATE TABLE res(name TEXT, width INTEGER);"
        "INSERT INTO res VALUES('1080p60', 1920);"
        "INSERT INTO res VALUES('720p60', 1280);",
        nullptr, nullptr, &error));
    // Closing and reopening makes the query below read what reached the file, not what the first
    // connection still held.
    sqlite3_close(db);

    ASSERT_EQ(SQLITE_OK, sqlite3_open(path.c_str(), &db));
    std::vector<std::string> rows;
    // Without captures the lambda converts to the plain function pointer that sqlite3_exec takes,
    // so the result vector travels through the void pointer. Returning 0 asks for the next row;
    // another value would abort the query.
    auto collect = [](void* out, int columns, char** values, char**) {
        std::string row;
        for (int i = 0; i < columns; ++i)
            row += std::string(i ? "|" : "") + values[i];
        static_cast<std::vector<std::string>*>(out)->push_back(row);
        return 0;
    };
    // The ORDER BY fixes the row order the comparison relies on: 1920 comes before 1280.
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, "SELECT name, width FROM res ORDER BY width DESC;",
                                      collect, &rows, &error));
    sqlite3_close(db);
    DeleteFileA(path.c_str());
    EXPECT_EQ((std::vector<std::string>{"1080p60|1920", "720p60|1280"}), rows);
}

// Memory that stands in for a file on both sides of libpng. Writing appends to bytes; reading
// copies from readAt and moves it forward.
struct PngBuffer {
    std::vector<unsigned char> bytes;
    size_t readAt = 0;
};

// Expects rgba to hold width * height * 4 bytes, rows from top to bottom without padding. libpng
// hands its output to the write callback piece by piece, and the callback gathers it in a local
// buffer.
std::vector<unsigned char> EncodeRgbaPng(int width, int height, const std::vector<unsigned char>& rgba)
{
    PngBuffer out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out,
        [](png_structp p, png_bytep data, png_size_t length) {
            auto* buffer = static_cast<PngBuffer*>(png_get_io_ptr(p));
            buffer->bytes.insert(buffer->bytes.end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The order is fixed: header first, then the rows, then png_write_end, which completes the
    // stream with its end chunk.
    png_write_info(png, info);
    // Row y starts at byte y * width * 4, so in an image two pixels wide row 1 starts at byte 8.
    // The cast makes the product a size_t before it can overflow an int.
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(&rgba[size_t(y) * width * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out.bytes;
}

TEST(Libraries, LibpngDecodesAnImageMadeInTheTest)
{
    // The alpha values all differ, and the blue pixel has alpha 0, so the comparison also shows
    // that colour is kept under full transparency and is not multiplied by alpha.
    const std::vector<unsigned char> pixels = {
        255, 0, 0, 255,   0, 255, 0, 128,
        0, 0, 255, 0,     10, 20, 30, 40,
    };
    PngBuffer in{EncodeRgbaPng(2, 2, pixels)};
    // This looks at the bytes directly and leaves readAt at 0, so libpng still finds the signature
    // at the start of its own reading.
    ASSERT_EQ(0, png_sig_cmp(in.bytes.data(), 0, 8));

    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng asks for exact lengths and keeps no position of its own, so each call must deliver
    // the full length and advance readAt by it.
    png_set_read_fn(png, &in, [](png_structp p, png_bytep data, png_size_t length) {
        auto* buffer = static_cast<PngBuffer*>(png_get_io_ptr(p));
        std::memcpy(data, buffer->bytes.data() + buffer->readAt, length);
        buffer->readAt += length;
    });
    png_read_info(png, info);
    ASSERT_EQ(2u, png_get_image_width(png, info));
    ASSERT_EQ(PNG_COLOR_TYPE_RGB_ALPHA, png_get_color_type(png, info));
    // Two rows of two pixels at four bytes each make 16 bytes. No transformation is requested, so
    // each row arrives as the 8 bytes that were encoded.
    std::vector<unsigned char> decoded(16);
    for (int y = 0; y < 2; ++y)
        png_read_row(png, &decoded[size_t(y) * 8], nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    EXPECT_EQ(pixels, decoded);
}

struct Timing {
    std::string name;
    std::vector<int> values;
    // One function serves both directions: the & operator writes with an output archive and reads
    // with an input archive. The member order is thus the order in the file, and the macro uses
    // each member's name as its XML tag.
    template <class Archive> void serialize(Archive& ar, unsigned)
    {
        ar& BOOST_SERIALIZATION_NVP(name);
        ar& BOOST_SERIALIZATION_NVP(values);
    }
};

TEST(Libraries, BoostSerializationXmlArchiveRoundTrips)
{
    std::ostringstream text;
    {
        // The archive writes its closing tags in its destructor, so the text is complete only once
        // this scope has ended.
        Timing out{"1920x1080@60", {14850, 1920, 280, 88}};
        boost::archive::xml_oarchive archive(text);
        archive << boost::serialization::make_nvp("timing", out);
    }
    EXPECT_NE(std::string::npos, text.str().find("<name>1920x1080@60</name>"));

    Timing in;
    std::istringstream source(text.str());
    boost::archive::xml_iarchive archive(source);
    // Values are read back in the order and under the names they were written with, hence "timing"
    // again.
    archive >> boost::serialization::make_nvp("timing", in);
    EXPECT_EQ("1920x1080@60", in.name);
    EXPECT_EQ((std::vector<int>{14850, 1920, 280, 88}), in.values);
}

TEST(Libraries, BoostPropertyTreeReadsAndWritesIni)
{
    std::istringstream source("[LASTIP]\nIP=192.168.1.10\n[USEUDP]\nUSE=1\n");
    boost::property_tree::ptree tree;
    // Sections become children of the root and keys become children of their section, so IP under
    // [LASTIP] is reached by the path "LASTIP.IP".
    boost::property_tree::ini_parser::read_ini(source, tree);
    EXPECT_EQ("192.168.1.10", tree.get<std::string>("LASTIP.IP"));
    EXPECT_EQ(1, tree.get<int>("USEUDP.USE"));

    // The source has no such section: put creates the missing nodes and stores the number as text,
    // which write_ini then prints as a new section.
    tree.put("LASTPORT.PORT", 62452);
    std::ostringstream out;
    boost::property_tree::ini_parser::write_ini(out, tree);
    EXPECT_NE(std::string::npos, out.str().find("[LASTPORT]\nPORT=62452"));
}

TEST(Libraries, BoostFilesystemAndLocaleWork)
{
    const boost::filesystem::path dir = boost::filesystem::path(UniqueTempPath("platform_probe_dir")) / "inner";
    // create_directories returns true only when it makes something, so leftovers have to go first.
    // Removing a path that does not exist is no error.
    boost::filesystem::remove_all(dir.parent_path());
    EXPECT_TRUE(boost::filesystem::create_directories(dir));
    EXPECT_TRUE(boost::filesystem::is_directory(dir));
    boost::filesystem::remove_all(dir.parent_path());

    // Each character takes three bytes in UTF-8 and one UTF-16 unit here: E6 8E A2 becomes 63A2,
    // and E9 92 88 becomes 9488.
    const std::wstring wide = boost::locale::conv::utf_to_utf<wchar_t>(std::string("\xE6\x8E\xA2\xE9\x92\x88"));
    EXPECT_EQ(std::wstring(L"\x63A2\x9488"), wide);
}

TEST(Libraries, ZlibCompressesAndRestoresABuffer)
{
    const std::string input(4096, 'Q');
    // compressBound gives the worst-case size, so compress cannot run out of room. packedLength
    // goes in as the room available and comes back as the length used.
    std::vector<Bytef> packed(compressBound(input.size()));
    uLongf packedLength = packed.size();
    ASSERT_EQ(Z_OK, compress(packed.data(), &packedLength,
                             reinterpret_cast<const Bytef*>(input.data()), input.size()));
    EXPECT_LT(packedLength, 100u);

    // The caller must know the unpacked size, as uncompress only fills the room it is given. The
    // zero filling makes a result that is too short differ from the input.
    std::string output(input.size(), '\0');
    uLongf outputLength = output.size();
    ASSERT_EQ(Z_OK, uncompress(reinterpret_cast<Bytef*>(output.data()), &outputLength,
                               packed.data(), packedLength));
    EXPECT_EQ(input, output);
}

} // namespace
