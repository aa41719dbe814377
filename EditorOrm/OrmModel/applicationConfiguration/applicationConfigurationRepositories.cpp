/*
 * Finds or creates the rows for frameworks, importers and their pairings, and answers a few fixed
 * queries over the frameworks. Creation follows one pattern: look up first, return what is found,
 * else fill a new object and persist it through the repository's entity manager. The framework
 * queries build a CQueryBuilder over one table under the alias "e" and hand it to FirstOf or
 * NamesOf, which run it and turn the untyped results into typed handles. Built-in frameworks are
 * recognised by their stored name alone.
 */
#include "EditorBase/OrmModel/ormModelFactory.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CExtensionFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CExtensionFrameworkRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFrameworkRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcWithOrm.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcWithOrmRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CNewProjectImporter.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CNewProjectImporterRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmAndExtension.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmAndExtensionRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFrameworkRepository.h"
#include "EditorOrm/OrmModel/applicationConfiguration/MvcFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/OrmFramework.h"
#include "vkLibraries/vkOrm/queryBuilder/query.h"
#include "vkLibraries/vkOrm/queryBuilder/queryBuilderDataMining.h"

namespace OrmModel
{
namespace
{
const char* const s_withoutMvc = "Without MVC";
const char* const s_otherMvc = "Other MVC";
const char* const s_withoutOrm = "Without ORM";

// Runs the query for one row and returns it as a typed handle, which stays empty when there is no
// row. The limit of 1 is left to the callers, which set it on the builder.
template <class THandle>
THandle FirstOf(const Velkor::Orm::CQueryBuilder& builder)
{
    Velkor::Orm::CQuery query(builder);
    Velkor::Orm::XOrmObjectBase first = query.GetSingleResult(false);
    THandle result;
    if (first.GetPtr())
        result.Attach(first.GetPtr());
    return result;
}

// The names of every row the query finds, in its order.
template <class THandle>
std::vector<XString> NamesOf(const Velkor::Orm::CQueryBuilder& builder)
{
    // Entity rows are loaded and the names read from them; equal names stay separate elements, and
    // no rows give an empty vector.
    Velkor::Orm::XOrmObjectBaseArray rows = Velkor::Orm::CQuery(builder).GetResult();
    std::vector<XString> names;
    for (size_t i = 0; i < rows->size(); ++i)
    {
        THandle row;
        row.Attach(rows->GetAt(i));
        names.push_back(row->GetName());
    }
    return names;
}

// The pairing found, else a new one its links set by `link`, persisted.
template <class THandle, class TLink>
THandle FoundOrPersisted(Velkor::Orm::IOrmEntityManager& manager, THandle found, TLink link)
{
    if (!found.IsEmpty())
        return found;
    // No object is passed to the handle: the code relies on a default-made handle supplying one
    // when dereferenced. The links are set before Persist, so the manager receives a complete
    // pairing.
    THandle created;
    link(*created);
    manager.Persist(created.GetPtr());
    return created;
}
} // namespace

// The row is looked up through the entity manager's own instance of the repository.
template <class TRepository, class TBaseRepository, class TObject, class THandle>
THandle CNamedRowRepository<TRepository, TBaseRepository, TObject, THandle>::GetOrCreate(XString name)
{
    // The base class is a template parameter, so without this-> the compiler would not search it
    // for the name.
    Velkor::Orm::IOrmEntityManager& entityManager = this->GetEntityManager();
    TRepository& repository = entityManager.GetRepositoriesMap().template GetRepository<TRepository>();
    // Set before GetByName, so that the look-up uses the same manager that persists a new row.
    repository.SetEntityManager(&entityManager);
    THandle found = repository.GetByName(name);
    if (!found.IsEmpty())
        return found;
    THandle created(new TObject());
    created->SetName(name);
    entityManager.Persist(created.GetPtr());
    return created;
}

// The header only declares GetOrCreate, so other translation units get its body through these
// instantiations. A new repository built on CNamedRowRepository needs its own one here, or calls
// to its GetOrCreate fail to link.
template class CNamedRowRepository<COrmFrameworkRepository, BaseObjects::COrmFrameworkBaseRepository, COrmFramework,
                                   XOrmFramework>;
template class CNamedRowRepository<CMvcFrameworkRepository, BaseObjects::CMvcFrameworkBaseRepository, CMvcFramework,
                                   XMvcFramework>;
template class CNamedRowRepository<CExtensionFrameworkRepository, BaseObjects::CExtensionFrameworkBaseRepository,
                                   CExtensionFramework, XExtensionFramework>;
template class CNamedRowRepository<CNewProjectImporterRepository, BaseObjects::CNewProjectImporterBaseRepository,
                                   CNewProjectImporter, XNewProjectImporter>;

// The look-up is an argument, so it is finished before FoundOrPersisted starts; the lambda runs
// only when it found nothing.
XMvcWithOrm CMvcWithOrmRepository::GetOrCreate(XMvcFramework mvc, XOrmFramework orm)
{
    return FoundOrPersisted(GetEntityManager(), GetByMvcOrm(mvc, orm), [&](CMvcWithOrm& created) {
        created.SetMvc(mvc);
        created.SetOrm(orm);
    });
}

XOrmAndExtension COrmAndExtensionRepository::GetOrCreate(XExtensionFramework extension, XOrmFramework orm)
{
    return FoundOrPersisted(GetEntityManager(), GetByOrmAndExtension(extension, orm), [&](COrmAndExtension& created) {
        created.SetExtensionFramework(extension);
        created.SetOrmFramework(orm);
    });
}

// With rows "Other MVC", "Without MVC" and "Zeta", true gives "Zeta" and false gives "Other MVC".
// With the two built-in rows alone, true finds nothing at first and then also gives "Other MVC".
XMvcFramework CMvcFrameworkRepository::GetFirstMvcFramework(bool skipBuiltIn)
{
    typedef ApplicationConfiguration::MvcFramework Table;
    XMvcFramework first;
    {
        // The inner scope destroys the builder before the fallback query; the handle outlives it.
        Velkor::Orm::CQueryBuilder builder(GetEntityManager());
        builder.SelectEntity("e");
        builder.FromEntity(Table::Get().GetStaticObjectType(), "e");
        builder.AddOrderBy(Table::Name::Get().GetStaticObjectType(), "e", true,
                           Velkor::Orm::DataTypes::enmDataTypeNone);
        if (skipBuiltIn)
        {
            builder.GetConditions().AddFieldCondition(Table::Name::Get().GetStaticObjectType(), "e",
                                                      XString(s_withoutMvc), Velkor::Orm::enmOperatorNotEqual);
            builder.GetConditions().AddFieldCondition(Table::Name::Get().GetStaticObjectType(), "e",
                                                      XString(s_otherMvc), Velkor::Orm::enmOperatorNotEqual);
        }
        builder.SetLimit(1);
        first = FirstOf<XMvcFramework>(builder);
    }
    // The second call passes false, so this test cannot hold again and the recursion ends after
    // one step. An empty table still gives an empty handle.
    if (first.IsEmpty() && skipBuiltIn)
        return GetFirstMvcFramework(false);
    return first;
}

std::vector<XString> CMvcFrameworkRepository::GetMvcFrameworkNames()
{
    typedef ApplicationConfiguration::MvcFramework Table;
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    builder.SelectEntity("e");
    builder.FromEntity(Table::Get().GetStaticObjectType(), "e");
    builder.AddOrderBy(Table::Name::Get().GetStaticObjectType(), "e", true, Velkor::Orm::DataTypes::enmDataTypeNone);
    // Just this name is left out; "Other MVC" stays in the list, unlike in
    // GetFirstMvcFramework(true).
    builder.GetConditions().AddFieldCondition(Table::Name::Get().GetStaticObjectType(), "e", XString(s_withoutMvc),
                                              Velkor::Orm::enmOperatorNotEqual);
    return NamesOf<XMvcFramework>(builder);
}

XMvcFramework CMvcFrameworkRepository::GetWithoutMvcFramework()
{
    typedef ApplicationConfiguration::MvcFramework Table;
    XMvcFramework found;
    {
        Velkor::Orm::CQueryBuilder builder(GetEntityManager());
        builder.SelectEntity("e");
        builder.FromEntity(Table::Get().GetStaticObjectType(), "e");
        builder.AddOrderBy(Table::Name::Get().GetStaticObjectType(), "e", true,
                           Velkor::Orm::DataTypes::enmDataTypeNone);
        builder.GetConditions().AddFieldCondition(Table::Name::Get().GetStaticObjectType(), "e", XString(s_withoutMvc),
                                                  Velkor::Orm::enmOperatorEqual);
        builder.SetLimit(1);
        found = FirstOf<XMvcFramework>(builder);
    }
    // The fallback does not skip built-in rows, so "Other MVC" can be the answer; a table without
    // rows gives an empty handle.
    if (found.IsEmpty())
        return GetFirstMvcFramework(false);
    return found;
}

// No order is set, so with several candidates the store decides which one comes back. Unlike
// GetFirstMvcFramework, there is no fallback: a table holding just "Without ORM" gives an empty
// handle.
XOrmFramework COrmFrameworkRepository::GetFirstOrmFramework()
{
    typedef ApplicationConfiguration::OrmFramework Table;
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    builder.SelectEntity("e");
    builder.FromEntity(Table::Get().GetStaticObjectType(), "e");
    builder.GetConditions().AddFieldCondition(Table::Name::Get().GetStaticObjectType(), "e", XString(s_withoutOrm),
                                              Velkor::Orm::enmOperatorNotEqual);
    builder.SetLimit(1);
    return FirstOf<XOrmFramework>(builder);
}

// Neither order nor limit is set, so a caller that needs sorted names must sort them itself.
std::vector<XString> COrmFrameworkRepository::GetOrmFrameworkNames()
{
    typedef ApplicationConfiguration::OrmFramework Table;
    Velkor::Orm::CQueryBuilder builder(GetEntityManager());
    builder.SelectEntity("e");
    builder.FromEntity(Table::Get().GetStaticObjectType(), "e");
    builder.GetConditions().AddFieldCondition(Table::Name::Get().GetStaticObjectType(), "e", XString(s_withoutOrm),
                                              Velkor::Orm::enmOperatorNotEqual);
    return NamesOf<XOrmFramework>(builder);
}
} // namespace OrmModel
