#pragma once

#include "vkLibraries/vkOrm/vql/vqlSelect.h"
#include "vkLibraries/vkOrm/vql/vqlTables.h"
#include "vkLibraries/vkOrm/vql/queryGenerator/vqlQueryGenerator.h"

#include "vkCore/vkFileSystem/file/qtResourceFile.h"
#include "vkCore/vkFileSystem/filePath/filePath.h"

#include <string>

namespace VqlTest
{
inline const XString Null = String::NullString();

// The SQLite translation stylesheet from the module's resources.
inline Velkor::XAbstractFile OpenSqliteTemplate()
{
    Velkor::Orm::Vql::InitVqlDatabaseTemplates();
    return Velkor::QtExt::CQtResourceFile::CreateQtResourceFile(
        Velkor::CFilePath(XString(":/Velkor/Orm/vql2Sqlite.xslt")));
}

// The compact XML form without the variables' values.
inline std::string Xml(const Velkor::Metadata::BaseObject& tree, bool showValues = false)
{
    return tree.ShowAsString(Velkor::Metadata::ShowAsXml, true, showValues).GetString();
}

inline std::string Prefix(const Velkor::Metadata::BaseObject& tree, bool showValues = false)
{
    return tree.ShowAsString(Velkor::Metadata::ShowAsStringPrefix, false, showValues).GetString();
}
} // namespace VqlTest
