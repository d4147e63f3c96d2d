#pragma once
// A reference held for a scope: site code run meanwhile may drop the
// others.

#include "framework/CmdTarget.h"

class CKTKHeldReference {
public:
    // An object whose count is already zero is being deleted: a hold would
    // delete it a second time, so none is taken.
    explicit CKTKHeldReference(CCmdTarget* pTarget)
        : m_pTarget(pTarget->m_dwRef > 0 ? pTarget : nullptr)
    {
        if (m_pTarget)
            m_pTarget->InternalAddRef();
    }
    ~CKTKHeldReference()
    {
        if (m_pTarget)
            m_pTarget->InternalRelease();
    }
    CKTKHeldReference(const CKTKHeldReference&) = delete;
    CKTKHeldReference& operator=(const CKTKHeldReference&) = delete;

    // Everyone else let the object go: it is deleted when the hold ends (or
    // it was being deleted already).
    bool IsLast() const { return !m_pTarget || m_pTarget->m_dwRef == 1; }

private:
    CCmdTarget* m_pTarget;
};
