/*
 * Checks how the correction window takes its serial port number from the registry and hands it to
 * the application's port object. The tests use the real key under HKEY_LOCAL_MACHINE, so they need
 * write access to it. The fixture reads the value before the application opens and puts it back
 * after it closes.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>

#include "AppHarness.h"
#include "connection/QUADRELLEDlg.h"

namespace {

const wchar_t* const kKey = L"Software\\Kestrova";
const wchar_t* const kValue = L"RS232Port";

// Empty when the key or value is missing, and also when the value is not a DWORD.
std::optional<DWORD> ReadPortValue()
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, kKey, kValue, RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

bool KeyExists()
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    ::RegCloseKey(key);
    return true;
}

// The serial settings the correction window takes from the registry, with the
// registry's value put back afterwards.
class SerialSettingsTest : public ::testing::Test, protected link_test::AppHarness {
protected:
    void SetUp() override
    {
        saved_ = ReadPortValue();
        OpenApp(LinkTimings());
    }

    void TearDown() override
    {
        CloseApp();
        if (saved_)
            SetPort(*saved_);
        else
            ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kKey, kValue);
    }

    static void SetPort(DWORD port)
    {
        ASSERT_EQ(ERROR_SUCCESS,
                  ::RegSetKeyValueW(HKEY_LOCAL_MACHINE, kKey, kValue, REG_DWORD, &port, sizeof(port)));
    }

    std::optional<DWORD> saved_;
};

TEST_F(SerialSettingsTest, MissingKeyMeansTheFirstPortAndIsCreated)
{
    ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, kKey);
    ASSERT_FALSE(KeyExists());
    // A port other than 0 is planted, so the 0 expected below must come from ReadSerialSettings.
    app_->m_serialPort.m_portIndex = 7;
    CQUADRELLEDlg dlg;
    dlg.ReadSerialSettings();
    EXPECT_EQ(0, app_->m_serialPort.m_portIndex);
    EXPECT_EQ(115200u, app_->m_serialPort.m_lineSettings.BaudRate);
    EXPECT_TRUE(KeyExists());
    // Only the key is created; the value stays absent.
    EXPECT_EQ(std::nullopt, ReadPortValue());
}

TEST_F(SerialSettingsTest, StoredPortIsTaken)
{
    SetPort(2);
    CQUADRELLEDlg dlg;
    dlg.ReadSerialSettings();
    EXPECT_EQ(2, app_->m_serialPort.m_portIndex);
    EXPECT_EQ(2u, dlg.m_rs232Port);
}

} // namespace
