#include "wall/LocalSceneFile.h"

#include <cstdio>

#include "core/FileSizeLimit.h"
#include "wall/WallGeometry.h"

namespace {

// Every rectangle of a record. The file may hold any numbers; the edges are
// held as typed ones are, so that the canvas offset added or taken off later
// cannot wrap them.
constexpr RECT stWindowInfo::*kRecordRects[] = {
    &stWindowInfo::rcCanvas, &stWindowInfo::rcCanvasRestore, &stWindowInfo::rcBtnClose,
    &stWindowInfo::rcBtnRestore, &stWindowInfo::rcBtnFull, &stWindowInfo::rcBtnSnap,
    &stWindowInfo::rcTitle, &stWindowInfo::rcWall, &stWindowInfo::rcWallRestore,
};

} // namespace

LocalSceneRead ReadLocalSceneFile(const CString& path, std::vector<stWindowInfo>& windows)
{
    if (RefuseOversizedFile(path, kSceneFileLimit))
        return LocalSceneRead::TooLarge;
    // Read only: a file the operator protected loads as well.
    FILE* file = ::_wfopen(path, L"rb");
    if (!file)
        return LocalSceneRead::OpenFailed;
    std::vector<stWindowInfo> read;
    bool whole = std::fseek(file, 0, SEEK_END) == 0;
    const long length = whole ? std::ftell(file) : -1;
    whole = length >= 0 && static_cast<unsigned long>(length) <= kSceneFileLimit &&
            length % static_cast<long>(kWindowRecordSize) == 0 && std::fseek(file, 0, SEEK_SET) == 0;
    for (long i = 0; whole && i < length / static_cast<long>(kWindowRecordSize); ++i) {
        stWindowInfo window;
        whole = std::fread(&window, kWindowRecordSize, 1, file) == 1;
        window.szName[kWindowNameSize - 1] = '\0';
        for (RECT stWindowInfo::*rect : kRecordRects)
            window.*rect = HoldRectEdges(window.*rect);
        read.push_back(window);
    }
    std::fclose(file);
    if (!whole)
        return LocalSceneRead::Damaged;
    windows = std::move(read);
    return LocalSceneRead::Loaded;
}
