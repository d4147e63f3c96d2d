#pragma once
// The run-time class of a class nested in another (the framework's macros
// paste the class name into identifiers, which a qualified name cannot
// be). The nested class declares DECLARE_DYNCREATE(inner).

#include "framework/Object.h"

#define KTK_IMPLEMENT_NESTED_DYNCREATE(outer, inner, base_class_name, wSchema)                             \
    CObject* outer::inner::CreateObject() { return new inner; }                                             \
    CRuntimeClass outer::inner::class##inner = {#outer "::" #inner, sizeof(outer::inner), wSchema,          \
                                                &outer::inner::CreateObject, RUNTIME_CLASS(base_class_name), \
                                                nullptr, nullptr};                                          \
    CRuntimeClass* outer::inner::GetRuntimeClass() const { return RUNTIME_CLASS(inner); }
