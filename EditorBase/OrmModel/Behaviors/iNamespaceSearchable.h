#pragma once

// Finds a named, namespaced model object (entity, collection, universal object) of a project by
// its full name or, for a plain name, by its local name in the asking module's namespace, then
// its parents' up to the global one; creates it, in the given module or the project's temporary module, when it is
// missing.

#include "EditorBase/OrmModel/ormModelHandles.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CModuleRepository.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkOrm/interfaces/iOrmEntityManager.h"

#include <string>
#include <typeinfo>

namespace OrmModel
{
enum ObjectNamespaceSearch
{
    SearchFullName = 0,
    SearchLocalNameInParentNamespaces = 1
};

template <class TOwner, class TOrmObject, class TOrmObjectArray>
class INamespaceSearchable
{
protected:
    // The repository that derives from this (its friend): cast only once it is constructed.
    TOwner* Owner() { return static_cast<TOwner*>(this); }

    // The object found, or an empty handle; a name with an inner backslash but none at its start
    // is given the leading one (in place).
    TOrmObject SearchObject(XProject project, XModule module, XString& name, ObjectNamespaceSearch mode)
    {
        if (project.IsEmpty())
            project = module->GetProject(false);
        const std::string text = Std(name);
        if (!text.empty() && text[0] != '\\' && text.find('\\') != std::string::npos)
            name = XString(("\\" + text).c_str());
        TOrmObject found = Owner()->GetByNameAndProject(name, project);
        if (!found.IsEmpty() || mode == SearchFullName || Std(name).find('\\') != std::string::npos)
            return found;
        TOrmObjectArray candidates = Owner()->GetByLocalNameAndProject(name, project);
        const size_t count = candidates.IsEmpty() ? 0 : candidates->GetCount();
        if (count == 0)
            return found;
        // First the candidate whose namespace is the asking module's, then its parent's, up to
        // the global namespace: a global entity is never passed over for a namespaced one.
        for (std::string level =
                 WithoutTrailingBackslash(module.IsEmpty() ? std::string() : Std(module->GetNamespace()));
             ;)
        {
            for (size_t i = 0; i < count; ++i)
            {
                auto* candidate = candidates->GetAt(i);
                if (WithoutTrailingBackslash(Std(candidate->GetNamespace())) == level)
                {
                    found.Attach(static_cast<Velkor::Orm::IOrmObject*>(candidate));
                    return found;
                }
            }
            if (level.empty())
                break;
            const size_t at = level.rfind('\\');
            level = at == std::string::npos ? std::string() : level.substr(0, at);
        }
        // None in that chain: the first one whose namespace starts with the asking one's, then
        // with its parents' (a module may name an entity of a namespace below its own).
        std::string current = module.IsEmpty() ? std::string() : Std(module->GetNamespace());
        for (;;)
        {
            for (size_t i = 0; i < count; ++i)
            {
                auto* candidate = candidates->GetAt(i);
                if (current.empty() || Std(candidate->GetNamespace()).compare(0, current.size(), current) == 0)
                {
                    found.Attach(static_cast<Velkor::Orm::IOrmObject*>(candidate));
                    return found;
                }
            }
            if (current.empty())
                return found;
            const size_t at = current.rfind('\\');
            current = at == std::string::npos ? std::string() : current.substr(0, at);
        }
    }

    // The object found, else a new persisted one named after the (rewritten) name, in the given
    // module, or in the project's "tmp" when no module is given or the flag is set; the namespace
    // part of a qualified name becomes its local namespace. `made`, when given, tells which.
    TOrmObject GetOrCreateObject(XProject project, XModule module, XString name, ObjectNamespaceSearch mode,
                                 bool temporaryModule, bool* made = nullptr)
    {
        if (made)
            *made = false;
        if (name.IsNullOrEmpty())
            VK_THROW_EXCEPTION_MSG("Can't get object[%s] with NULL name", typeid(TOrmObject).name());
        if (project.IsEmpty())
            project = module->GetProject(false);
        TOrmObject found = SearchObject(project, module, name, mode);
        if (!found.IsEmpty())
            return found;
        if (made)
            *made = true;
        Velkor::Orm::IOrmEntityManager& manager = Owner()->GetEntityManager();
        if (module.IsEmpty() || temporaryModule)
        {
            CModuleRepository& modules = manager.GetRepositoriesMap().template GetRepository<CModuleRepository>();
            modules.SetEntityManager(&manager);
            module = modules.GetTemporaryModule(project, true);
        }
        TOrmObject created;
        created->SetModule(module);
        created->SetName(name);
        const std::string text = Std(name);
        const size_t at = text.rfind('\\');
        created->SetLocalName(at == std::string::npos ? name : XString(text.substr(at + 1).c_str()));
        // A qualified name keeps its namespace: the insert hooks rebuild the full name from the
        // local namespace, which is absolute here (the object may land in another module's "tmp").
        if (at != std::string::npos && at > 0)
            created->SetLocalNamespace(XString(text.substr(0, at).c_str()));
        manager.Persist(created.GetPtr());
        return created;
    }

private:
    // The global namespace (a lone backslash) and no namespace both give the empty text.
    static std::string WithoutTrailingBackslash(std::string text)
    {
        while (!text.empty() && text.back() == '\\')
            text.pop_back();
        return text;
    }

    static std::string Std(const XString& text)
    {
        return text.IsNull() ? std::string() : std::string(text.GetString(), text.GetLength());
    }
};
} // namespace OrmModel
