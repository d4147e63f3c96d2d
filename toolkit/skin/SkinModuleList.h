#pragma once
// CKTKSkinManagerModuleList: the modules loaded in a process with their
// address ranges, through PSAPI when it loads and the ToolHelp functions of
// KERNEL32 otherwise. The import patching visits every module it lists; the
// subclassing decision reads the ranges of the system modules.

#include <windows.h>
#include <psapi.h>
#include <tlhelp32.h>

class CKTKSkinManagerModuleList {
public:
    class CModuleEnumerator {
    public:
        explicit CModuleEnumerator(DWORD dwProcessId) : m_dwProcessId(dwProcessId) {}
        virtual ~CModuleEnumerator() = default;
        // 0 at the end or on failure.
        virtual HMODULE GetFirstModule() = 0;
        virtual HMODULE GetNextModule() = 0;
        virtual BOOL GetModuleInformation(HMODULE hModule, MODULEINFO* pInfo) = 0;

    protected:
        DWORD m_dwProcessId;
    };

    class CPsapiModuleEnumerator : public CModuleEnumerator {
    public:
        CPsapiModuleEnumerator(DWORD dwProcessId, HMODULE hPsapi);
        ~CPsapiModuleEnumerator() override;
        HMODULE GetFirstModule() override;
        HMODULE GetNextModule() override;
        BOOL GetModuleInformation(HMODULE hModule, MODULEINFO* pInfo) override;

    private:
        using PFNENUMPROCESSMODULES = BOOL(WINAPI*)(HANDLE, HMODULE*, DWORD, LPDWORD);
        using PFNGETMODULEINFORMATION = BOOL(WINAPI*)(HANDLE, HMODULE, LPMODULEINFO, DWORD);

        HANDLE OpenProcess() const;

        PFNENUMPROCESSMODULES m_pfnEnumProcessModules = nullptr;
        PFNGETMODULEINFORMATION m_pfnGetModuleInformation = nullptr;
        HMODULE* m_pModules = nullptr;
        DWORD m_dwCount = 0;
        DWORD m_dwIndex = 0;
    };

    class CToolHelpModuleEnumerator : public CModuleEnumerator {
    public:
        explicit CToolHelpModuleEnumerator(DWORD dwProcessId);
        ~CToolHelpModuleEnumerator() override;
        HMODULE GetFirstModule() override;
        HMODULE GetNextModule() override;
        BOOL GetModuleInformation(HMODULE hModule, MODULEINFO* pInfo) override;

    private:
        using PFNCREATETOOLHELP32SNAPSHOT = HANDLE(WINAPI*)(DWORD, DWORD);
        using PFNMODULE32FIRST = BOOL(WINAPI*)(HANDLE, MODULEENTRY32W*);
        using PFNMODULE32NEXT = BOOL(WINAPI*)(HANDLE, MODULEENTRY32W*);

        PFNCREATETOOLHELP32SNAPSHOT m_pfnCreateSnapshot = nullptr;
        PFNMODULE32FIRST m_pfnModule32First = nullptr;
        PFNMODULE32NEXT m_pfnModule32Next = nullptr;
        HANDLE m_hSnapshot = INVALID_HANDLE_VALUE;
        MODULEENTRY32W m_entry{};
    };

    explicit CKTKSkinManagerModuleList(DWORD dwProcessId);
    virtual ~CKTKSkinManagerModuleList();
    CKTKSkinManagerModuleList(const CKTKSkinManagerModuleList&) = delete;
    CKTKSkinManagerModuleList& operator=(const CKTKSkinManagerModuleList&) = delete;

    HMODULE GetFirstModule();
    HMODULE GetNextModule();
    // FALSE, leaving the record as it is, for a module the process does not
    // hold.
    BOOL GetModuleInformation(HMODULE hModule, MODULEINFO* pInfo);

    // TRUE when PSAPI loads or KERNEL32 offers the ToolHelp functions; no
    // skin loads without either.
    static BOOL IsAvailable();

private:
    CModuleEnumerator* m_pEnumerator = nullptr;
};
