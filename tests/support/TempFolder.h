#pragma once
// Folders the tests write into: one of the test's own under the temporary
// folder, the current folder changed for a while, and the folder of the
// program's own files changed for a while.

#include <string>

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
    // Makes `depth` nested folders of 100 characters each inside this one and
    // gives the innermost, for paths longer than the old 260-character limit.
    std::wstring Nested(int depth) const;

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

// Keeps the files the program keeps beside itself (settings, database,
// scenes, point files) in a folder for its lifetime, whatever the current
// folder.
class ProgramFolderScope {
public:
    explicit ProgramFolderScope(const CString& folder);
    ~ProgramFolderScope();
    ProgramFolderScope(const ProgramFolderScope&) = delete;
    ProgramFolderScope& operator=(const ProgramFolderScope&) = delete;

private:
    std::wstring m_previous;
};

} // namespace test_support
