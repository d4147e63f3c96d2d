#pragma once
// Scopes of the ribbon's exchanges: a section or an object being loaded is
// released when the scope ends, unless handed on.

#include <memory>

#include "framework/CmdTarget.h"

struct CKTKRibbonRelease {
    void operator()(CCmdTarget* pTarget) const { pTarget->InternalRelease(); }
};

template <class T>
using KTKRibbonRef = std::unique_ptr<T, CKTKRibbonRelease>;
