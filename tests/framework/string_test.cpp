// CString and CStringA: the MFC behaviours the program's code relies on.
#include <gtest/gtest.h>

#include "framework/String.h"

namespace {

TEST(CString, ConcatenatesAndCompares)
{
    CString text(L"abc");
    text += L'd';
    EXPECT_EQ(CString(L"abcde"), text + L"e");
}

} // namespace
