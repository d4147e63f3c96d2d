#pragma once
// A timing record with its display name, in the form the XML timing files
// hold: the 23 record fields in order, then the name.

#include <string>
#include <utility>

#include "timing/TimingRecord.h"

namespace boost::serialization {
class access;
}

class Serialization_Tim : public __st_timing__ {
public:
    Serialization_Tim() : __st_timing__{} {}
    Serialization_Tim(const __st_timing__& timing, std::wstring name) : __st_timing__(timing), m_resName(std::move(name)) {}

    const __st_timing__& Timing() const { return *this; }

    std::wstring m_resName; // UTF-16

private:
    friend class boost::serialization::access;

    // Defined for the narrow XML output archive and the wide XML input
    // archive only.
    template <class Archive>
    void serialize(Archive& archive, const unsigned int version);
};
