#pragma once

// Short readable texts that say which element of a document an element is and where it lies.

#include "vkCore/vkString/vkString.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

namespace XmlSerialization
{
class CXmlSerializationUtils
{
public:
    // The tag with [name='...'], or with all its attributes when it has no name.
    static XString GetXmlElementIdentification(Velkor::XmlElement element);
    // name='value' for every attribute in document order, "," between them.
    static XString GetSuitableXmlElementAttributeValues(Velkor::XmlElement element);
    // The identifications of the element's ancestors and its own, each after a "/".
    static XString GetXmlElementPathIdentification(Velkor::XmlElement element);
};
} // namespace XmlSerialization
