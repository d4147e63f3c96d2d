#pragma once
// Small PNG files built by the tests themselves (zlib for the image data),
// and a temporary file that disappears with the object.

#include <windows.h>

#include <string>
#include <vector>

class PngBuilder {
public:
    // colorType: 0 grey, 2 RGB, 3 palette, 4 grey-alpha, 6 RGBA.
    PngBuilder(UINT width, UINT height, BYTE bitDepth, BYTE colorType);

    // A chunk written after IHDR and before the image data.
    PngBuilder& Chunk(const char* type, const std::vector<BYTE>& data);
    // The file with these rows (each row's bytes without the filter byte).
    std::vector<BYTE> Build(const std::vector<std::vector<BYTE>>& rows) const;

private:
    static void AppendChunk(std::vector<BYTE>& file, const char* type, const std::vector<BYTE>& data);

    UINT m_width;
    UINT m_height;
    BYTE m_bitDepth;
    BYTE m_colorType;
    std::vector<std::pair<std::string, std::vector<BYTE>>> m_chunks;
};

class TempFile {
public:
    explicit TempFile(const wchar_t* extension);
    ~TempFile();

    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    void Write(const std::vector<BYTE>& bytes) const;
    const wchar_t* Path() const { return m_path.c_str(); }

private:
    std::wstring m_path;
};
