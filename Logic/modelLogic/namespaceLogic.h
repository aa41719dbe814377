#pragma once

// Keeps the absolute namespaces and full names of modules, regions, entities, collections and
// universal objects right when they are inserted or updated, and passes a changed module or
// region namespace on to the objects inside.

namespace OrmModel
{
class CModule;
class CRegion;
class CEntity;
class CCollection;
class CUniversalObject;
} // namespace OrmModel

namespace Logic
{
enum TenmNamespaceAction
{
    enmNamespaceActionInsert = 0,
    enmNamespaceActionUpdate = 1,
    // The namespace of an enclosing module or region changed.
    enmNamespaceActionParentChanged = 2
};

class CNamespaceLogic
{
public:
    static void onModuleNamespace(OrmModel::CModule* module, TenmNamespaceAction action);
    static void onRegionNamespace(OrmModel::CRegion* region, TenmNamespaceAction action);
    static void onEntityNamespace(OrmModel::CEntity* entity, TenmNamespaceAction action);
    static void onCollectionNamespace(OrmModel::CCollection* collection, TenmNamespaceAction action);
    static void onUniversalObjectNamespace(OrmModel::CUniversalObject* object, TenmNamespaceAction action);
};
} // namespace Logic
