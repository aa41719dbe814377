#pragma once

// Loads the application-level facts of configuration documents into the application-
// configuration tables: the ORM, MVC and extension frameworks, their pairings and the importers.

#include "vkCore/vkFileSystem/filePath/filePath.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorTypes.h"
#include "vkLibraries/vkOrm/interfaces/ormForward.h"

namespace XmlSerialization
{
class CApplicationCfgLoader
{
public:
    explicit CApplicationCfgLoader(Velkor::Orm::IOrmEntityManager& entityManager);

    // Loads one parsed document and flushes the entity manager.
    void LoadConfiguration(Velkor::CXmlManipulator& document);

    void LoadMvcList(Velkor::XmlElement& root);
    void LoadOrmList(Velkor::XmlElement& root);
    void LoadMvcSupportOrmList(Velkor::XmlElement& root);
    void LoadExtensionList(Velkor::XmlElement& root);
    void LoadOrmSupportExtenionList(Velkor::XmlElement& root);
    void LoadProjectImporterList(Velkor::XmlElement& root);

    // A relative path joined to the folder of the element's document and normalised.
    static Velkor::CFilePath MakePathAbsolute(Velkor::CFilePath path, Velkor::XmlElement& element);

private:
    Velkor::Orm::IOrmEntityManager& m_entityManager;
};
} // namespace XmlSerialization
