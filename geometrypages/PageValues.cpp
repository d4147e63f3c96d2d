#include "geometrypages/PageValues.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "core/QUADRELLEApp.h"
#include "resources/geometry_ids.h"

std::optional<double> TextToDouble(const CString& text)
{
    const double value = std::wcstod(static_cast<LPCTSTR>(text), nullptr);
    if (!std::isfinite(value))
        return std::nullopt;
    return HeldTypedPosition(value);
}

double HeldTypedPosition(double value)
{
    return std::clamp(value, -kTypedPositionLimit, kTypedPositionLimit);
}

std::optional<double> TypedValue(const CString& text)
{
    const std::optional<double> value = TextToDouble(text);
    return value ? TextToDouble(OneDecimal(*value)) : std::nullopt;
}

TypedEdit ReadTypedEdit(const CString& text, const CString& shown)
{
    const double typed = std::wcstod(static_cast<LPCTSTR>(text), nullptr);
    if (!std::isfinite(typed))
        return {TypedChange::Refused};
    // As it stands, it may be an edit left showing a point beyond the limit
    // (from a file or the processor), which was not typed in.
    if (OneDecimal(typed) == shown)
        return {TypedChange::Unchanged};
    // Held, it is what the page shows once applied. A value held back to
    // where the point already lies moves nothing, and the edit is to show
    // the point again rather than what was typed.
    const double value = *TypedValue(text);
    if (OneDecimal(value) == shown)
        return {TypedChange::Held};
    return {TypedChange::Changed, value};
}

CString OneDecimal(double value)
{
    CString text;
    text.Format(L"%.1f", value);
    return text;
}

CString OutputResolutionLabel(int channel, bool refreshRequired)
{
    const __st_timing__& timing = GetQuadrelleApp()->m_deviceState.outputChannels[channel].outputTiming;
    CString label;
    if (timing.m_Hactive == 0 || timing.m_Vactive == 0 || (refreshRequired && timing.m_Hz == 0)) {
        label.LoadString(IDS_NO_OUTPUT_RESOLUTION);
        return label;
    }
    CString name;
    name.LoadString(IDS_CURRENT_OUTPUT_RESOLUTION);
    label.Format(L"%s\xFF1A%dx%d @ %dHz", static_cast<LPCTSTR>(name), timing.m_Hactive, timing.m_Vactive,
                 timing.m_Hz);
    return label;
}
