/*
 * Finds the module and region a new object goes into and derives the texts its template needs from
 * them. PlacementOf loads both by id and fills a stPlacement; a creating service then asks Found
 * before it takes Parent, and passes the module on to ModuleMarks. ParentNamespace stands apart
 * and works on plain texts.
 */
#include "Services/ModelObjects/serviceModelPlacedObjects.h"

#include "Services/ModelObjects/serviceModelObjectHelpers.h"
#include "Services/ModelObjects/serviceModelObjectTemplate.h"

#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CModuleRepository.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "EditorOrm/OrmModel/projectModel/CRegionRepository.h"
#include "Logic/modelLogic/namespaceHelper.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkString/nullInteger.h"

namespace Services
{
namespace ModelObjectHelpers
{
bool stPlacement::Found(long regionId) const
{
    // A region id that loads nothing fails the placement even when the module was found;
    // kNullInteger means no region was asked for.
    return !module.IsEmpty() && (regionId == Velkor::kNullInteger || !region.IsEmpty());
}

Velkor::Orm::XOrmObjectBase stPlacement::Parent() const
{
    // Found has to hold first, or the parent would be built from an empty module handle.
    return region.IsEmpty() ? Base(module) : Base(region);
}

stPlacement PlacementOf(Velkor::Orm::IOrmEntityManager& entityManager, long moduleId, long regionId)
{
    OrmModel::RepositoryList repositories(entityManager);
    stPlacement placement;
    placement.module = Load<OrmModel::XModule>(entityManager, repositories.GetModuleRepository(), moduleId);
    placement.region = Load<OrmModel::XRegion>(entityManager, repositories.GetRegionRepository(), regionId);
    // A region id alone is enough, since the region supplies its module. A module loaded by its
    // own id is kept and not compared with the region's.
    if (placement.module.IsEmpty() && !placement.region.IsEmpty())
        placement.module = placement.region->GetModule(false);
    return placement;
}

std::map<XString, XString> ModuleMarks(OrmModel::XModule module)
{
    std::map<XString, XString> marks;
    marks[XString("module")] = module.IsEmpty() ? NullText() : module->GetLocalName();
    marks[XString("module-full")] = module.IsEmpty() ? NullText() : module->GetName();
    return marks;
}

XString ParentNamespace(const XString& name, const XString& localName)
{
    if (localName.IsNullOrEmpty())
        return name;
    return Logic::CNamespaceHelper::SubtractNamespaces(name, localName, false);
}
} // namespace ModelObjectHelpers
} // namespace Services
