#pragma once

// The model map: modules by name, the global map of every metadata object, the static-type
// map and the global migration log.

#include "vkLibraries/vkOrm/modelMap/modelObjects/modelMapObject.h"
#include "vkCore/vkDataStructures/templateContainers/containerKit/containerKit.h"
#include "vkCore/vkTime/time/time.h"

#include <map>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Velkor
{
namespace Orm
{
namespace ModelMap
{
class CModuleMap;
class CMigrationRevisionMap;

// The ordering of the global map: kind, then name by the string ordering.
struct stGlobalMapKeyLess
{
    bool operator()(const std::pair<TenmObjectType, XString>& a, const std::pair<TenmObjectType, XString>& b) const
    {
        if (a.first != b.first)
            return a.first < b.first;
        return a.second < b.second;
    }
};

struct stTimeLess
{
    bool operator()(const CTime& a, const CTime& b) const { return a < b; }
};

class CMigrationLogMapBase : public IModelMapObject
{
public:
    TenmObjectType GetObjectType() const override { return ObjectTypeMigrationLog; }
    virtual void onRegisterRevision(const CMigrationRevisionMap& revision) const;

    const std::vector<const CMigrationRevisionMap*>& GetRevisions() const { return m_revisions; }
    const std::map<CTime, std::vector<const CMigrationRevisionMap*>, stTimeLess>& GetRevisionsByTime() const
    {
        return m_revisionsByTime;
    }

private:
    mutable std::vector<const CMigrationRevisionMap*> m_revisions;
    mutable std::map<CTime, std::vector<const CMigrationRevisionMap*>, stTimeLess> m_revisionsByTime;
};

class CMigrationGlobalLogMap : public CMigrationLogMapBase
{
public:
    StaticObjectType GetStaticObjectType() const override { return typeid(CMigrationGlobalLogMap).name(); }
    XString GetName() const override { return XString("global-migration-map"); }
};

class CMigrationLogMap : public CMigrationLogMapBase
{
public:
    explicit CMigrationLogMap(const CModuleMap& module);
    XString GetName() const override;
    void onRegisterRevision(const CMigrationRevisionMap& revision) const override;
    const CModuleMap& GetModule() const { return m_module; }

private:
    const CModuleMap& m_module;
    const CModelMap& m_model;
};

class CModelMap : public IModelMapObject
{
public:
    typedef std::pair<TenmObjectType, XString> global_key_type;

    CModelMap() {}
    CModelMap(const CModelMap&) = delete;
    CModelMap& operator=(const CModelMap&) = delete;

    TenmObjectType GetObjectType() const override { return ObjectTypeModel; }
    XString GetName() const override { return XString(""); }
    const CModelMap& GetModel() const { return *this; }

    void onRegisterModule(const CModuleMap& module) const;
    void onRegisterModelObject(const IModelMapObject& object) const;
    void onRegisterMigrationRevision(const CMigrationRevisionMap& revision) const;

    const CModuleMap& GetModuleByName(XString name) const;
    const std::map<XString, const CModuleMap*>& GetModules() const { return m_modules; }

    const IModelMapObject& GetFromGlobalMap(TenmObjectType type, XString name) const;
    const IModelMapObject& GetFromGlobalMap(StaticObjectType type) const;
    template <class T>
    const T& GetFromGlobalMap(XString name) const
    {
        const IModelMapObject& found = GetFromGlobalMap(ObjectTypeEntity, name);
        const T* typed = dynamic_cast<const T*>(&found);
        if (!typed)
            VK_THROW_EXCEPTION_MSG("Error casting found object[%ts] to type[%ts]", name, XString(typeid(T).name()));
        return *typed;
    }

    const Containers::MultiMapHolder<global_key_type, const IModelMapObject>& GetGlobalMap() const
    {
        return m_globalMap;
    }
    const CMigrationGlobalLogMap& GetGlobalMigrationLog() const { return m_globalLog; }

private:
    mutable std::map<XString, const CModuleMap*> m_modules;
    mutable CMigrationGlobalLogMap m_globalLog;
    mutable Containers::MultiMapHolder<global_key_type, const IModelMapObject> m_globalMap;
    mutable Containers::MapHolder<const IModelMapObject, Containers::WeakAllocator, const char*> m_staticTypeMap;
};
} // namespace ModelMap
} // namespace Orm
} // namespace Velkor
