/*
 * Assembles a PNG in memory from a signature, the header, the caller's extra chunks in the order
 * they were added, one compressed image chunk and the end chunk. All chunks go through the same
 * length, type and CRC routine. Rows are taken as given, not compared with the header's size. The
 * temporary file is separate: it picks a unique path, is written on demand and is deleted with its
 * object.
 */
#include "png_fixture.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>

namespace {

void AppendBigEndian(std::vector<BYTE>& out, UINT value)
{
    // Highest byte first: 258 is appended as 00 00 01 02.
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<BYTE>(value >> shift));
}

} // namespace

PngBuilder::PngBuilder(UINT width, UINT height, BYTE bitDepth, BYTE colorType)
    : m_width(width)
    , m_height(height)
    , m_bitDepth(bitDepth)
    , m_colorType(colorType)
{
}

PngBuilder& PngBuilder::Chunk(const char* type, const std::vector<BYTE>& data)
{
    m_chunks.emplace_back(type, data);
    return *this;
}

void PngBuilder::AppendChunk(std::vector<BYTE>& file, const char* type, const std::vector<BYTE>& data)
{
    AppendBigEndian(file, static_cast<UINT>(data.size()));
    const size_t typeStart = file.size();
    file.insert(file.end(), type, type + 4);
    file.insert(file.end(), data.begin(), data.end());
    // The CRC covers the type and the data but not the length, which is why typeStart is taken
    // after the length is written.
    const uLong crc = crc32(0, file.data() + typeStart, static_cast<uInt>(file.size() - typeStart));
    AppendBigEndian(file, static_cast<UINT>(crc));
}

std::vector<BYTE> PngBuilder::Build(const std::vector<std::vector<BYTE>>& rows) const
{
    std::vector<BYTE> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<BYTE> header;
    AppendBigEndian(header, m_width);
    AppendBigEndian(header, m_height);
    header.insert(header.end(), {m_bitDepth, m_colorType, 0, 0, 0});
    AppendChunk(file, "IHDR", header);
    for (const auto& [type, data] : m_chunks)
        AppendChunk(file, type.c_str(), data);

    std::vector<BYTE> raw;
    for (const auto& row : rows) {
        // Each row starts with its filter type; 0 means the bytes are stored unfiltered.
        raw.push_back(0);
        raw.insert(raw.end(), row.begin(), row.end());
    }
    // compressBound gives the worst case; compress then replaces packedSize with the real length,
    // to which the buffer is cut.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<BYTE> packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(packedSize);
    AppendChunk(file, "IDAT", packed);
    AppendChunk(file, "IEND", {});
    return file;
}

TempFile::TempFile(const wchar_t* extension)
{
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    wchar_t name[MAX_PATH];
    ::GetTempFileNameW(folder, L"tk2", 0, name);
    ::DeleteFileW(name);
    // GetTempFileNameW creates an empty file under the bare name, so that one is deleted and only
    // the name with the extension is used.
    m_path = std::wstring(name) + extension;
}

TempFile::~TempFile()
{
    ::DeleteFileW(m_path.c_str());
}

void TempFile::Write(const std::vector<BYTE>& bytes) const
{
    FILE* file = _wfopen(m_path.c_str(), L"wb");
    if (!file)
        return;
    fwrite(bytes.data(), 1, bytes.size(), file);
    fclose(file);
}
