#pragma once
// A reference held for a scope: site code run meanwhile may drop the
// others.

#include "framework/CmdTarget.h"

class CKTKHeldReference {
public:
    explicit CKTKHeldReference(CCmdTarget* pTarget)
        : m_pTarget(pTarget)
    {
        m_pTarget->InternalAddRef();
    }
    ~CKTKHeldReference() { m_pTarget->InternalRelease(); }
    CKTKHeldReference(const CKTKHeldReference&) = delete;
    CKTKHeldReference& operator=(const CKTKHeldReference&) = delete;

    // Everyone else let the object go: it is deleted when the hold ends.
    bool IsLast() const { return m_pTarget->m_dwRef == 1; }

private:
    CCmdTarget* m_pTarget;
};
