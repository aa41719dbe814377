#pragma once

// The model's registry of metadata objects by static object type.

#include "vkLibraries/vkOrm/modelMap/modelObjects/associationMap.h"

#include <functional>
#include <map>

namespace Velkor
{
namespace Orm
{
namespace ModelMap
{
class IModelStaticMap
{
public:
    IModelStaticMap() {}
    IModelStaticMap(const IModelStaticMap&) = delete;
    IModelStaticMap& operator=(const IModelStaticMap&) = delete;

    virtual const CModelMap& GetModelMap() const = 0;
    virtual const IModelMapObject& GetModelElementByTypeVirtual(StaticObjectType type) const = 0;

    template <class ModelEntityMap>
    const ModelEntityMap& GetModelElementByType(StaticObjectType type) const
    {
        const ModelEntityMap* typed = dynamic_cast<const ModelEntityMap*>(&GetModelElementByTypeVirtual(type));
        if (!typed)
            VK_THROW_EXCEPTION_MSG("Convert from IModelMapObject to [%s] for type [%s] failed",
                                   typeid(ModelEntityMap).name(), type ? type : "(null)");
        return *typed;
    }

protected:
    ~IModelStaticMap() {}
};

class CModelObjectStaticMap : public IModelStaticMap
{
public:
    explicit CModelObjectStaticMap(const CModelMap& model);

    const CModelMap& GetModelMap() const override { return m_model; }
    const IModelMapObject& GetModelElementByTypeVirtual(StaticObjectType type) const override;

    template <class ModelEntityMap>
    void RegisterModelElementByType(const ModelEntityMap& element, StaticObjectType type)
    {
        if (!type)
            VK_THROW_EXCEPTION_MSG("Convert register NULL static type to ObjectStaticMap. Object [%s]",
                                   typeid(ModelEntityMap).name());
        m_elements[type] = &element;
    }

private:
    std::map<StaticObjectType, const IModelMapObject*, std::less<const void*>> m_elements;
    const CModelMap& m_model;
};
} // namespace ModelMap
} // namespace Orm
} // namespace Velkor
