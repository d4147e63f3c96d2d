/* A library with its own import table: the skin's hooks patch it when it
   loads, so its colour requests answer from the skin. */
#include <windows.h>

__declspec(dllexport) DWORD WINAPI SkinTestGetSysColor(int nIndex)
{
    return GetSysColor(nIndex);
}
