/*
 * Provides run-time class information: a linked list of class records, searched by name to create
 * objects, and a chain of base-class pointers that answers IsKindOf. AfxClassInit adds records
 * under the exclusive lock and FromName searches under the shared one. The by-name CreateObject
 * calls go through FromName and then the record's own CreateObject.
 */
#include "framework/Object.h"

#include "framework/Exceptions.h"

#include <cstring>
#include <new>
#include <string>

namespace {

// Head of the registered-class list. Registration mostly runs in static
// initialisers, lookups later on any thread.
CRuntimeClass* g_classListHead = nullptr;
// Initialised by a constant, so it is ready before any static initialiser registers a class.
SRWLOCK g_classListLock = SRWLOCK_INIT;

// Class names are ASCII identifiers; a wide name with anything else matches
// no class.
bool NarrowName(LPCWSTR wide, std::string& narrow)
{
    narrow.clear();
    for (; *wide; ++wide) {
        // Plain narrowing could produce a false match: 0x0143 would become 0x43, the letter C.
        if (*wide > 0x7F)
            return false;
        narrow.push_back(static_cast<char>(*wide));
    }
    return true;
}

} // namespace

// The root record: its null base pointer ends the walk in IsDerivedFrom, and its null creator
// makes CreateObject return null.
CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr, nullptr, nullptr};

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return RUNTIME_CLASS(CObject);
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

void CObject::Serialize(CArchive&)
{
}

CObject* CRuntimeClass::CreateObject()
{
    if (!m_pfnCreateObject)
        return nullptr;
    try {
        return m_pfnCreateObject();
    } catch (CException* e) {
        // Framework exceptions are thrown as pointers, so the handler must release them. These and
        // bad_alloc become a null result; other exception types pass through to the caller.
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    return nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    // Starts at the class itself, so a class counts as derived from itself. Records are compared
    // by address, not by name.
    for (const CRuntimeClass* cls = this; cls; cls = cls->m_pBaseClass) {
        if (cls == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (!lpszClassName)
        return nullptr;
    AcquireSRWLockShared(&g_classListLock);
    CRuntimeClass* found = nullptr;
    for (CRuntimeClass* cls = g_classListHead; cls; cls = cls->m_pNextClass) {
        if (std::strcmp(cls->m_lpszClassName, lpszClassName) == 0) {
            found = cls;
            break;
        }
    }
    ReleaseSRWLockShared(&g_classListLock);
    return found;
}

CRuntimeClass* CRuntimeClass::FromName(LPCWSTR lpszClassName)
{
    std::string narrow;
    // The null test must come first, because NarrowName reads the string at once.
    if (!lpszClassName || !NarrowName(lpszClassName, narrow))
        return nullptr;
    return FromName(narrow.c_str());
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    CRuntimeClass* cls = FromName(lpszClassName);
    // The lock is already released here, so a constructor may itself look up or register classes.
    return cls ? cls->CreateObject() : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCWSTR lpszClassName)
{
    CRuntimeClass* cls = FromName(lpszClassName);
    return cls ? cls->CreateObject() : nullptr;
}

void AfxClassInit(CRuntimeClass* pNewClass)
{
    AcquireSRWLockExclusive(&g_classListLock);
    bool known = false;
    for (CRuntimeClass* cls = g_classListHead; cls; cls = cls->m_pNextClass) {
        if (cls == pNewClass) {
            known = true;
            break;
        }
    }
    // Entering a class twice would link the list into a loop.
    if (!known) {
        // Linked in at the head, so of two records with the same name FromName finds the one
        // registered later.
        pNewClass->m_pNextClass = g_classListHead;
        g_classListHead = pNewClass;
    }
    ReleaseSRWLockExclusive(&g_classListLock);
}
