// The command bars' run-time classes are registered by name at start-up,
// versionable under schema 38, and can be created by name.

#include <gtest/gtest.h>

#include <cstring>

#include "toolkit/commandbars/CommandBar.h"
#include "toolkit/commandbars/ControlButton.h"
#include "toolkit/commandbars/PopupBar.h"

namespace {

// Each class is found by name, checked for schema and base, then created and asked for its own
// run-time class, which shows that the registered entry builds that very class.
TEST(RegistrationsTest, ClassesAreKnownByNameWithTheirBases)
{
    struct Case {
        const char* name;
        const char* base;
    } cases[] = {
        {"CKTKPopupBar", "CKTKCommandBar"},   {"CKTKControl", "CCmdTarget"},
        {"CKTKCommandBar", "CWnd"},           {"CKTKControlPopup", "CKTKControlButton"},
        {"CKTKControlButton", "CKTKControl"}, {"CKTKControlEdit", "CKTKControl"},
        {"CKTKControlComboBox", "CKTKControlPopup"},
    };
    for (const Case& c : cases) {
        CRuntimeClass* pClass = CRuntimeClass::FromName(c.name);
        ASSERT_NE(pClass, nullptr) << c.name;
        // MFC sets the top bit for a versionable schema, and 0x26 is 38.
        EXPECT_EQ(pClass->m_wSchema, 0x80000026u) << c.name;
        ASSERT_NE(pClass->m_pBaseClass, nullptr) << c.name;
        EXPECT_STREQ(pClass->m_pBaseClass->m_lpszClassName, c.base) << c.name;
        // CreateObject returns a CObject pointer; the downcast holds because the whole table
        // derives from CCmdTarget, the bars through CWnd.
        auto* pObject = static_cast<CCmdTarget*>(pClass->CreateObject());
        ASSERT_NE(pObject, nullptr) << c.name;
        EXPECT_EQ(pObject->GetRuntimeClass(), pClass) << c.name;
        // Gives up the reference a CCmdTarget starts with.
        pObject->InternalRelease();
    }
}

} // namespace
