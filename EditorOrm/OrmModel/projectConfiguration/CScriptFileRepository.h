#pragma once

// The repository of the table ScriptFile: the scripts of a project configuration, in the
// order in which they are evaluated.

#include "EditorOrm/OrmModel/projectConfiguration/CScriptFileBaseRepository.h"

#include <list>

namespace OrmModel
{
class CScriptFileRepository : public BaseObjects::CScriptFileBaseRepository
{
public:
    typedef std::list<XString> TlistOfScriptFiles;

    // The configuration's script of that resolved path, else a new persisted one.
    XScriptFile GetOrCreate(XProjectCfg configuration, XString name);
    // The names of the configuration's scripts in the order they were stored.
    TlistOfScriptFiles GetListOfScriptFiles(XProjectCfg configuration);
    // The same by id; an unknown id raises "Invalid ProjectCfgId [%d]".
    TlistOfScriptFiles GetListOfScriptFiles(long configurationId);
};
} // namespace OrmModel
