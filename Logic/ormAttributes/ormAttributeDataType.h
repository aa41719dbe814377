/*
 * Holds one parsed pair as texts and codes, and lets callers ask about it without comparing
 * strings. The class predicates read m_classCode and the type predicates read m_typeCode; the two
 * are independent questions, so a container class can carry a scalar type. Both codes are written
 * by InitFromStringType, which the constructors run.
 */
#pragma once

// The class and type pair of an attribute type, parsed and checked once.

#include "vkCore/vkString/vkString.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"

#include <cstdint>

namespace Logic
{
class COrmAttributeDataType
{
public:
    // Values 0 to 16 are positions in the keyword table of the source file, so both must change
    // together. The last three have no keyword.
    enum TenmAttributeType
    {
        enmTypeString = 0,
        enmTypeInteger = 1,
        enmTypeFloat = 2,
        enmTypeBool = 3,
        enmTypeBoolNN = 4,
        enmTypeColor = 5,
        enmTypeReadOnlyString = 6,
        enmTypeEnum = 7,
        enmTypeEnumEditable = 8,
        enmTypePathRelative = 9,
        enmTypePathAbsolute = 10,
        enmTypeFileRelative = 11,
        enmTypeFileAbsolute = 12,
        enmTypeEntity = 13,
        enmTypeField = 14,
        enmTypeFieldEditable = 15,
        enmTypeFieldOrAlias = 16,
        enmTypeContainer = 17,
        enmTypeReferenceToAnotherElement = 18,
        enmTypeNone = 19,
    };

    enum TenmAttributeClass
    {
        enmClassNone = 0,
        enmClassAttribute = 1,
        enmClassGroup = 2,
        enmClassStruct = 3,
        enmClassOrdered = 4,
        enmClassUnordered = 5,
        enmClassIndexed = 6,
    };

    // Raise on an unknown class or type and on a combination that is not allowed.
    COrmAttributeDataType(XString classText, XString typeText);
    // The element's "class" and "type" attributes.
    explicit COrmAttributeDataType(Velkor::CXmlElement& element);
    // An empty pointer reads as no class and no type.
    explicit COrmAttributeDataType(boost::shared_ptr<Velkor::CXmlElement> element);

    // Assigns the texts and codes before it checks them, so after a raise the object already holds
    // the new texts.
    void InitFromStringType(XString classText, XString typeText);
    void TestTypeInvariants();

    bool IsScalarClass() const { return m_classCode == enmClassAttribute; }
    bool IsGroupClass() const { return m_classCode == enmClassGroup; }
    bool IsStructClass() const { return m_classCode == enmClassStruct; }
    bool IsContainerClass() const
    {
        // Group and struct are left out, although they too preset enmTypeContainer as the type
        // code.
        return m_classCode == enmClassOrdered || m_classCode == enmClassUnordered || m_classCode == enmClassIndexed;
    }
    bool IsContainerClassOrdered() const { return m_classCode == enmClassOrdered; }
    bool IsContainerClassUnordered() const { return m_classCode == enmClassUnordered; }
    bool IsContainerClassIndexed() const { return m_classCode == enmClassIndexed; }
    // Unordered containers are excluded: their keys carry no order.
    bool IsAttributOrderedUsingKey() const { return m_classCode == enmClassOrdered || m_classCode == enmClassIndexed; }
    // Asks about the type, not the class: "ordered" with "string" is scalar here and a container
    // in IsContainerClass.
    bool IsScalarType() const
    {
        return m_typeCode != enmTypeContainer && m_typeCode != enmTypeReferenceToAnotherElement &&
               m_typeCode != enmTypeNone;
    }
    bool IsReferenceToAnotherElement() const { return m_typeCode == enmTypeReferenceToAnotherElement; }

    // "class: [%ts], type: [%ts]".
    XString GetTypeAsString() const;
    XString GetClassKindAsString() const;
    // "container", "scalar", or the null string for a reference or no type.
    XString GetTypeKindAsString() const;

    const XString& GetClassText() const { return m_class; }
    const XString& GetTypeText() const { return m_type; }
    int32_t GetTypeCode() const { return m_typeCode; }
    int32_t GetClassCode() const { return m_classCode; }

private:
    // Kept as given, with their letter case, for messages and the text getters.
    XString m_class;
    XString m_type;
    int32_t m_typeCode;
    int32_t m_classCode;
};
} // namespace Logic
