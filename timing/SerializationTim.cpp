/*
 * Writes and reads a timing as named XML elements, with one template for both directions because
 * the archive's & operator stores or loads according to its type.
 */
#include "timing/SerializationTim.h"

#include <boost/archive/xml_oarchive.hpp>
#include <boost/archive/xml_wiarchive.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/string.hpp>

#include "timing/TimingFields.h"

template <class Archive>
void Serialization_Tim::serialize(Archive& archive, const unsigned int)
{
    // The loop order is the element order in the file.
    for (const TimingField& field : kTimingFields)
        archive & boost::serialization::make_nvp(field.name, this->*field.member);
    archive & BOOST_SERIALIZATION_NVP(m_resName);
}

// Instantiated here because the template's body is visible only in this source file.
template void Serialization_Tim::serialize(boost::archive::xml_oarchive&, const unsigned int);
template void Serialization_Tim::serialize(boost::archive::xml_wiarchive&, const unsigned int);
