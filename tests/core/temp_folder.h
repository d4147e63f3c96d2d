// A folder of the test's own under the temporary folder, removed afterwards.
#pragma once

#include "framework/String.h"

namespace coretest {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const CString& Path() const { return m_path; }

private:
    CString m_path;
};

// Makes a folder current for its lifetime.
class CurrentFolderScope {
public:
    explicit CurrentFolderScope(const CString& folder);
    ~CurrentFolderScope();
    CurrentFolderScope(const CurrentFolderScope&) = delete;
    CurrentFolderScope& operator=(const CurrentFolderScope&) = delete;

private:
    CString m_previous;
};

} // namespace coretest
