#pragma once
// Folders the tests write into: one of the test's own under the temporary
// folder, and the current folder changed for a while.

#include "framework/String.h"

namespace test_support {

// A folder under the temporary folder, removed with everything in it when
// the object goes.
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

} // namespace test_support
