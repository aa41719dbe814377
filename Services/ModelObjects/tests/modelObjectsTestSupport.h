/*
 * Builds a small, fully linked model store in the constructor of CServiceStore, so a test can
 * start from known rows. Rows are created as objects, persisted through the entity manager em and
 * written by Flush. Rows and Count then read the same store with plain SQL, past the objects in
 * memory, and so show what was really written. The free functions turn texts and raised exceptions
 * into std::string values that test expectations can compare directly.
 */
#pragma once

// A model store with two ORM and two MVC frameworks, their pairings, a project configuration of
// "Test" with templates, data types and formats, and a project of it.

#include "EditorBase/OrmModel/tests/modelTestSupport.h"

#include "EditorOrm/OrmModel/applicationConfiguration/CExtensionFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcWithOrm.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "EditorOrm/OrmModel/projectConfiguration/CContainerType.h"
#include "EditorOrm/OrmModel/projectConfiguration/CDataType.h"
#include "EditorOrm/OrmModel/projectConfiguration/CImportExportFormat.h"
#include "EditorOrm/OrmModel/projectConfiguration/CInheritanceType.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectConfiguration/CTemplate.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"
#include "vkCore/vkExceptions/exception.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ModelObjectsTest
{
// A null text becomes "<null>" and an empty one stays "", so an expectation can tell the two
// apart.
inline std::string S(const XString& text)
{
    return text.IsNull() ? std::string("<null>") : std::string(text.GetString());
}

// An empty result means that nothing was raised, or that the message itself was empty. Only
// Velkor::CException is caught; other exceptions pass through to the test.
inline std::string Raised(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const Velkor::CException& e)
    {
        return S(e.GetMessage());
    }
    return std::string();
}

template <class THandle>
Velkor::Orm::XOrmObjectBase Base(THandle handle)
{
    Velkor::Orm::XOrmObjectBase base;
    base.Attach(handle.GetPtr());
    return base;
}

class CServiceStore
{
public:
    explicit CServiceStore(const char* name) : store(name), em(store)
    {
        withoutOrm = Orm("Without ORM", 0, 0);
        test = Orm("Test", 10, 1);
        test2 = Orm("Test2", 20, 0);
        other = Orm("Another", 10, 0);
        withoutMvc = Mvc("Without MVC", 0);
        testMvc = Mvc("TestMvc", 10);
        // The frameworks are flushed before the pairings and the configuration that refer to them
        // are persisted.
        Flush();
        Pair(withoutMvc, test);
        Pair(testMvc, test);
        // The pairings are deliberately uneven: test goes with both MVC frameworks, test2 only
        // with withoutMvc, and other with none.
        Pair(withoutMvc, test2);
        cfg->SetOrm(test);
        cfg->SetMvc(withoutMvc);
        em.Persist(cfg.GetPtr());
        Flush();
        for (const char* type : {"string", "integer", "boolean"})
        {
            OrmModel::XDataType row;
            row->SetName(type);
            row->SetProjectCfg(cfg);
            em.Persist(row.GetPtr());
        }
        project->SetProjectCfg(cfg);
        project->SetName("Shop");
        em.Persist(project.GetPtr());
        Flush();
    }

    // Only persists the row. A test that calls this, Mvc or Pair itself has to call Flush before
    // Rows or Count can be expected to see it. The caption is derived from the name: "Test" gives
    // "Test caption".
    OrmModel::XOrmFramework Orm(const char* name, int order, int importSupport)
    {
        OrmModel::XOrmFramework row(new OrmModel::COrmFramework());
        row->SetName(name);
        row->SetCaption(XString(name) + XString(" caption"));
        row->SetVisualOrder(order);
        row->SetImportSupport(importSupport);
        row->SetMigrationsSupport(0);
        em.Persist(row.GetPtr());
        return row;
    }
    OrmModel::XMvcFramework Mvc(const char* name, int order)
    {
        OrmModel::XMvcFramework row(new OrmModel::CMvcFramework());
        row->SetName(name);
        row->SetVisualOrder(order);
        em.Persist(row.GetPtr());
        return row;
    }
    void Pair(OrmModel::XMvcFramework mvc, OrmModel::XOrmFramework orm)
    {
        OrmModel::XMvcWithOrm row(new OrmModel::CMvcWithOrm());
        row->SetMvc(mvc);
        row->SetOrm(orm);
        em.Persist(row.GetPtr());
    }
    // Unlike Orm, Mvc and Pair, this flushes at once. An empty configuration handle means the
    // store's own cfg, and the selector also serves as the caption.
    void Template(const char* element, const char* useCase, const char* selector, const char* content,
                  OrmModel::XProjectCfg of = OrmModel::XProjectCfg())
    {
        OrmModel::XTemplate row(new OrmModel::CTemplate());
        row->SetElement(element);
        row->SetUseCase(useCase);
        row->SetSelector(selector);
        row->SetCaption(selector);
        row->SetContent(content);
        row->SetProjectCfg(of.IsEmpty() ? cfg : of);
        em.Persist(row.GetPtr());
        Flush();
    }

    // Rethrows as std::runtime_error because GoogleTest prints what() of a std::exception, which
    // puts the diagnostic text in the test report. Raised does not catch that type, so a failed
    // flush is not mistaken for an expected message.
    void Flush()
    {
        try
        {
            em.Flush();
        }
        catch (const Velkor::CException& e)
        {
            throw std::runtime_error(e.GetDiagnosticInformation().GetString());
        }
    }

    std::vector<std::string> Rows(const std::string& sql) { return store.keeper.Rows(sql.c_str()); }
    // The default condition "1" is true for each row and so counts the whole table. Both arguments
    // go into the SQL unquoted.
    long Count(const std::string& table, const std::string& where = "1")
    {
        return std::stol(Rows("SELECT count(*) FROM " + table + " WHERE " + where).at(0));
    }

    // Members are initialised in the order of declaration, and em is constructed on store, so
    // store has to stay first.
    ModelTest::CModelStore store;
    ModelTest::CModelEntityManager em;
    // test and other share the visual order 10, so the visual order alone does not separate them.
    OrmModel::XOrmFramework withoutOrm, test, test2, other;
    OrmModel::XMvcFramework withoutMvc, testMvc;
    // Both objects exist before the constructor body runs, which fills them in and persists them.
    OrmModel::XProjectCfg cfg{new OrmModel::CProjectCfg()};
    OrmModel::XProject project{new OrmModel::CProject()};
};
} // namespace ModelObjectsTest
