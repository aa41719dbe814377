#pragma once

#include "Logic/xmlSerialization/projectUpdater/projectUpdaterSteps.h"
#include "vkCore/vkString/vkString.h"

namespace XmlSerialization
{
// The name of the nearest module ancestor of the element; the null string when there is none.
XString GetParentModuleName(Velkor::XmlElement element);

// Conversion of the first old format generation into the second (builds below 600).
class CZurn1to2ProjectUpdater
{
public:
    CZurn1to2ProjectUpdater() {}
    void PreupdateZurnProject(Velkor::CXmlManipulator& document, long build);
    void UpdateZurnProject(Velkor::CXmlManipulator& document, long build);

    // Include elements into external-module elements.
    static void MigrateIncludeSettings(Velkor::CXmlManipulator& document);
    // Project settings, module settings and ORM attributes, in this order.
    static void MigrateZurn1ToZurn2(Velkor::CXmlManipulator& document);

    static void MigrateProjectSettings(Velkor::CXmlManipulator& document);
    static void MigrateModuleSettings(Velkor::CXmlManipulator& document);
    static void MigrateTableSettings(Velkor::XmlElement module);
    static void MigrateForeignKeySettings(Velkor::XmlElement module);
    static void MigrateOrmAttributes(Velkor::CXmlManipulator& document);
    // Regions nest, comments move into their region, entities are listed by entity-ref.
    static void MigrateRegionsAndCommentsAndEntities(Velkor::XmlElement module);
    static void MigrateManyToManySettings(Velkor::XmlElement module);
    static void MigrateManyToManySettings_ProceedMNFK(Velkor::XmlElement foreignKey, Velkor::XmlElement side);
    static void MigrateManyToManySettings_MoveAndRenameFields(Velkor::XmlElement association, Velkor::XmlElement side);

    // The vis* attributes of one element under their later names, colours converted.
    static void MigrateAllVisualSettings(Velkor::XmlElement element);
    // Swaps the lowest and the third byte of the colour number; drops the bits above 24.
    static void ConvertColor(Velkor::XmlElement element, const char* name);
    static long ConvertColorValue(long color);
    static void RemoveAllVisualSettings(Velkor::XmlElement element);

    // Raises "Error migrating project from ZURN1 to ZURN2. <message>".
    template <class... Args>
    [[noreturn]] static void ThrowException(const char* format, const Args&... args)
    {
        ThrowMessage(XString::FromFormat(format, args...));
    }
    [[noreturn]] static void ThrowMessage(const XString& message);
};
} // namespace XmlSerialization
