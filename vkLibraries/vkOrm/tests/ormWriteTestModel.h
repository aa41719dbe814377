/*
 * Builds a metadata model piece by piece: the builder creates each object on the heap, keeps it
 * and returns a reference that the next call takes as input. A module is needed before its
 * entities, an entity before its fields, and a key on the target entity before a link to it. The
 * references stay valid as long as the builder lives.
 */
#pragma once

// Small models built at run time for the write-side tests: every metadata object gets a
// static type of its own (a text owned by the object, compared by address like the
// generated ones).

#include "vkLibraries/vkOrm/modelMap/modelObjects/associationMap.h"

#include <memory>
#include <string>
#include <vector>

namespace OrmWriteTest
{
using namespace Velkor::Orm::ModelMap;
using Velkor::Orm::StaticObjectType;

template <class Base>
class Typed : public Base
{
public:
    // The base is constructed before the type text, and a virtual call made during that time does
    // not reach the override below. The base constructor therefore cannot see this object's type.
    template <class... A>
    explicit Typed(const std::string& type, A&&... args) : Base(std::forward<A>(args)...), m_type(type)
    {
    }
    // The address is the identity, so the text must not change after construction. A copied object
    // would have its own buffer and count as a different type.
    StaticObjectType GetStaticObjectType() const override { return m_type.c_str(); }

private:
    std::string m_type;
};

// The using declarations make these setters callable from the builder and the tests, which adjust
// a field after creating it.
class DynField : public Typed<CFieldMap>
{
public:
    using Typed<CFieldMap>::Typed;
    using CFieldMap::SetAutoIncrement;
    using CFieldMap::SetCaseSensitive;
    using CFieldMap::SetTextValue;
};

class DynAssociation : public Typed<CAssociationMap>
{
public:
    using Typed<CAssociationMap>::Typed;
    using CAssociationMap::SetDeferred;
    using CAssociationMap::SetOnDelete;
    using CAssociationMap::SetOnUpdate;
};

class DynAlias : public Typed<CAssociationAliasMap>
{
public:
    using Typed<CAssociationAliasMap>::Typed;
    using CAssociationAliasMap::SetCascadeRemove;
    using CAssociationAliasMap::SetCascadeSetNull;
};

// Owns a model and everything registered in it; destroys them in reverse order.
class CModelBuilder
{
public:
    // The type text uses the counter, which is declared before the model and so is already 0 here.
    // The model becomes "model:#1".
    CModelBuilder() : m_model(new Typed<CModelMap>(Type("model", ""))) {}
    ~CModelBuilder()
    {
        // A vector does not promise the order in which it destroys its elements, so they are
        // popped from the back. Objects go before the ones they were built from, and the model
        // goes last, when the members are destroyed.
        while (!m_objects.empty())
            m_objects.pop_back();
    }

    const CModelMap& Model() const { return *m_model; }

    const CModuleMap& Module(const char* name)
    {
        return Keep(new Typed<CModuleMap>(Type("module", name), *m_model, XString(name)));
    }

    const CEntityMap& Entity(const CModuleMap& module, const char* name)
    {
        return Keep(new Typed<CEntityMap>(Type("entity", name), module, XString(name)));
    }

    // An integer auto-increment key "id".
    DynField& Key(const CEntityMap& entity, const char* name = "id")
    {
        DynField& field = Keep(new DynField(Type("field", name), entity, XString(name), XString("integer"), ~0UL,
                                            XString("(NULL)"), false, true, false, false));
        field.SetAutoIncrement(true);
        return field;
    }

    // A data column; text columns are not case-sensitive.
    DynField& Data(const CEntityMap& entity, const char* name, const char* type = "string", bool allowNull = true,
                   unsigned long size = 255)
    {
        // Only these two type names count as text. An "integer" column gets the text flag off and
        // case sensitivity on.
        const bool text = std::string(type) == "string" || std::string(type) == "text";
        DynField& field = Keep(new DynField(Type("field", name), entity, XString(name), XString(type), size,
                                            XString("(NULL)"), allowNull, false, false, false));
        field.SetTextValue(text);
        field.SetCaseSensitive(!text);
        return field;
    }

    // A link from the owner's column `column` to the inverse entity's first key.
    DynAssociation& Link(const CEntityMap& owner, const CEntityMap& inverse, const char* name, bool required,
                         const char* column = nullptr, bool keyColumn = false)
    {
        // Without an explicit column, the name comes from the target entity: a link to "project"
        // uses "project_id".
        std::string columnName = column ? column : std::string(inverse.GetName().GetString()) + "_id";
        // The target entity must already have its key. Only the first key field is linked,
        // whatever the size of the key.
        const CFieldMap& target = inverse.GetPrimaryKey(0);
        const CFieldMap* owning = nullptr;
        // An existing column is used as it is, so `required` and `keyColumn` have no effect on it.
        // This lets a link share a column that was declared earlier.
        if (owner.ExistsFieldByName(XString(columnName.c_str())))
            owning = &owner.GetFieldByName(XString(columnName.c_str()));
        else
        {
            // The new column copies type and size from the target key so that both sides match,
            // and it allows null only when the link is optional.
            DynField& field = Keep(new DynField(Type("field", columnName.c_str()), owner, XString(columnName.c_str()),
                                                target.GetDataType(), target.GetSize(), XString("(NULL)"), !required,
                                                keyColumn, true, false));
            field.SetTextValue(target.IsTextValue());
            owning = &field;
        }
        DynAssociation& association = Keep(new DynAssociation(Type("association", name), owner, inverse, XString(name),
                                                              required ? AssociationRequired : AssociationOptional));
        // Pairs the owning column with the target key, so it needs both fields and the association
        // to exist first.
        Keep(new Typed<CAssociationFieldMap>(Type("associationField", name), association, *owning, target));
        return association;
    }

    DynAlias& Alias(const CAssociationMap& association, bool toOwner, const char* name)
    {
        // The flag picks the entity the alias leads to. For a diagram that owns a link to a
        // project, true leads to the diagram and false to the project.
        const CEntityMap& direction = toOwner ? association.GetOwningEntity() : association.GetInverseEntity();
        return Keep(new DynAlias(Type("alias", name), association, direction, XString(name), toOwner));
    }

    const CIndexMap& Index(const CEntityMap& entity, const char* name, bool unique,
                           std::vector<const CFieldMap*> fields)
    {
        const CIndexMap& index = Keep(new Typed<CIndexMap>(Type("index", name), entity, XString(name), unique));
        // The index fields are created in the order of the given list, so the caller decides the
        // column order.
        for (const CFieldMap* field : fields)
            Keep(new CIndexFieldMap(index, *field));
        return index;
    }

    template <class T>
    T& Keep(T* object)
    {
        // Takes ownership. The vector may move its pointers as it grows, but the objects stay
        // where they are, so references handed out earlier remain valid.
        m_objects.emplace_back(object);
        return *object;
    }

private:
    std::string Type(const char* kind, const char* name)
    {
        // The running number keeps texts apart when kind and name repeat: two "id" keys could
        // become "field:id#4" and "field:id#6".
        return std::string(kind) + ":" + name + "#" + std::to_string(++m_count);
    }

    size_t m_count = 0;
    std::unique_ptr<CModelMap> m_model;
    // Kept in creation order, which the destructor relies on to take them down from newest to
    // oldest.
    std::vector<std::unique_ptr<IModelMapObject>> m_objects;
};
} // namespace OrmWriteTest
