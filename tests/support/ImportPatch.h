#pragma once
// Points the test program's import of a system function elsewhere for the
// length of a scope: what the program's own code calls through its import
// table (the libraries linked into it) reaches the replacement instead.

#include <windows.h>

class ImportPatch {
public:
    ImportPatch(const char* library, const char* function, FARPROC pfn);
    ~ImportPatch();
    ImportPatch(const ImportPatch&) = delete;
    ImportPatch& operator=(const ImportPatch&) = delete;

    // The program imports the function and now calls the replacement.
    bool IsSet() const { return m_pSlot != nullptr; }

private:
    FARPROC Write(FARPROC pfn);

    FARPROC* m_pSlot = nullptr;
    FARPROC m_pfnOld = nullptr;
};
