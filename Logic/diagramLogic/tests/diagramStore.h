#pragma once

// A project built through the model objects on a private in-memory store, the ORM's entity
// manager over it with the store's statement trace, and an ERD model bound to an editor that
// measures text with fixed sizes (5 units per character by 11).

#include "Diagram/Core/ManagerEditor.h"
#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Region.h"
#include "Diagram/ERD/Table.h"
#include "Diagram/ERD/TableChild.h"
#include "Diagram/ERD/TableGroup.h"
#include "EditorBase/OrmModel/completeModel.h"
#include "EditorBase/OrmModel/ormModelFactory.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceParent.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "Logic/diagramLogic/diagramGroupInitter.h"
#include "Logic/diagramLogic/diagramSerializerLoad.h"
#include "Logic/modelLogic/modelLogicHooks.h"
#include "vkLibraries/vkDatabase/adapter/adapterHelpers.h"
#include "vkLibraries/vkDatabase/connection/iConnectionParams.h"
#include "vkLibraries/vkOrm/configuration/databaseConfiguration.h"
#include "vkLibraries/vkOrm/configuration/databaseStructureCreator.h"
#include "vkLibraries/vkOrm/entityManager/entityManager.h"
#include "vkLibraries/vkOrm/entityManager/ormConfiguration.h"
#include "vkLibraries/vkOrm/tests/ormTestSupport.h"
#include "vkLibraries/vkOrm/tests/ormWriteTestSupport.h"

#include <QTemporaryDir>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace DiagramLogicTest
{
const int kNull = 0x7FFFFFFE;
// UIDs are unique across a project's objects: the project's stays clear of the fixtures' own.
const int kProjectUid = 9000000;

// The stored geometry of a box: anchor and the four extents; kNull is "not stored".
struct stGeometry
{
    int x = kNull;
    int y = kNull;
    int left = kNull;
    int top = kNull;
    int right = kNull;
    int bottom = kNull;
};

inline stGeometry Placed(int x, int y, int left, int top, int right, int bottom)
{
    stGeometry g;
    g.x = x;
    g.y = y;
    g.left = left;
    g.top = top;
    g.right = right;
    g.bottom = bottom;
    return g;
}

struct stField
{
    const char* name;
    int uid;
    int sortOrder = kNull;
    int size = kNull;
    bool primaryKey = false;
    bool unique = false;
    bool required = false;
    bool autoIncrement = false;
};

// Gives a new object its UID, the same as its uuid, and marks it dirty.
template <class T>
void Identify(T& object, int uid)
{
    object->SetUid(uid);
    object->SetUuid(XString::FromInt(uid));
    object->SetTmpDirtyFlag(1);
}

// The model, the generator and the store shared by the entity managers of one test.
struct CDiagramStoreBase
{
    // A new in-memory store with the model's tables, or the store file given.
    explicit CDiagramStoreBase(const char* name, const std::string& file = std::string())
        : model(OrmModel::RegisterCompleteModel()),
          orm(model, &OrmModel::GetModelFactory(), &OrmModel::GetModelRepositories()),
          path(file.empty() ? OrmWriteTest::UniqueMemoryStore(name) : file), keeper(path),
          params(Velkor::CFilePath(path.c_str()), true),
          configuration(Velkor::Database::Adapters::SqliteAdapter::Instance(), params, g.generator)
    {
        Logic::InstallModelHooks();
        if (!file.empty())
            return;
        Velkor::Orm::CDatabaseStructureCreator creator(g.generator, model, orm.staticMap, orm.priorityLevels);
        creator.CreateDataStructures(&keeper, false);
    }
    const Velkor::Orm::ModelMap::CModelMap& model;
    Velkor::Orm::OrmConfiguration orm;
    OrmWriteTest::CSqliteGenerator g;
    std::string path;
    // Keeps the shared in-memory database alive and reads it back.
    OrmWriteTest::CRecordingConnection keeper;
    Velkor::Database::SqliteConnectionParams params;
    Velkor::Orm::DatabaseConfiguration configuration;
};

// The ORM's entity manager with the statements of its connections taken from their trace.
class CTracedEntityManager : public Velkor::Orm::CEntityManager
{
public:
    explicit CTracedEntityManager(CDiagramStoreBase& store) : CEntityManager(store.configuration, store.orm) {}

    // The statements sent since the last reset, without the trace's engine prefix.
    std::vector<std::string> Statements() const
    {
        std::vector<std::string> result;
        for (const std::string& text : m_trace.Texts("vkDatabase"))
        {
            const size_t start = text.find(": ");
            std::string statement = start == std::string::npos ? text : text.substr(start + 2);
            while (!statement.empty() && (statement.back() == '\n' || statement.back() == ' '))
                statement.pop_back();
            result.push_back(statement);
        }
        return result;
    }
    size_t Selects() const
    {
        size_t count = 0;
        for (const std::string& statement : Statements())
            count += statement.compare(0, 6, "SELECT") == 0 ? 1 : 0;
        return count;
    }
    void ResetTrace() { m_trace.Clear(); }

private:
    OrmTest::CChannelCapture m_trace{Velkor::MessageCenter::g_channelLog};
};

// A project with its configuration; every object added is dirty, as a fresh insert is.
class CDiagramStore : public CDiagramStoreBase
{
public:
    explicit CDiagramStore(const char* name = "diagramLoad") : CDiagramStoreBase(name), em(*this)
    {
        orm->SetName("Doctrine2");
        mvc->SetName("Without MVC");
        cfg->SetOrm(orm);
        cfg->SetMvc(mvc);
        project->SetName("Shop");
        project->SetUid(kProjectUid);
        project->SetUuid("p1");
        project->SetTmpDirtyFlag(1);
        project->SetProjectCfg(cfg);
        for (Velkor::Orm::IOrmObject* object :
             std::vector<Velkor::Orm::IOrmObject*>{orm.GetPtr(), mvc.GetPtr(), cfg.GetPtr(), project.GetPtr()})
            em.Persist(object);
    }

    template <class T>
    static void SetGeometry(T& object, const stGeometry& g)
    {
        if (g.x != kNull)
            object->SetVisPositionX(g.x);
        if (g.y != kNull)
            object->SetVisPositionY(g.y);
        if (g.left != kNull)
            object->SetVisSizeX(g.left);
        if (g.top != kNull)
            object->SetVisSizeY(g.top);
        if (g.right != kNull)
            object->SetVisSizeX2(g.right);
        if (g.bottom != kNull)
            object->SetVisSizeY2(g.bottom);
    }

    OrmModel::XModule AddModule(const char* name, const char* ns, int uid, const stGeometry& g = stGeometry(),
                                const char* color = nullptr)
    {
        OrmModel::XModule module(new OrmModel::CModule());
        module->SetLocalName(name);
        module->SetName(std::string(name).append(std::to_string(uid)).c_str());
        if (ns)
            module->SetNamespace(ns);
        Identify(module, uid);
        if (color)
            module->SetVisBgColor(color);
        SetGeometry(module, g);
        module->SetProject(project);
        module->SetOwnerProject(project);
        em.Persist(module.GetPtr());
        return module;
    }
    OrmModel::XRegion AddRegion(OrmModel::XModule module, OrmModel::XRegion parent, const char* caption, const char* ns,
                                int uid, const stGeometry& g = stGeometry())
    {
        OrmModel::XRegion region(new OrmModel::CRegion());
        if (caption)
            region->SetCaption(caption);
        if (ns)
            region->SetNamespace(ns);
        Identify(region, uid);
        SetGeometry(region, g);
        region->SetOwnerProject(project);
        region->SetModule(module);
        if (!parent.IsEmpty())
            region->SetOwnerRegion(parent);
        em.Persist(region.GetPtr());
        return region;
    }
    OrmModel::XEntity AddEntity(OrmModel::XModule module, OrmModel::XRegion region, const char* name, const char* ns,
                                int uid, const stGeometry& g = stGeometry())
    {
        OrmModel::XEntity entity(new OrmModel::CEntity());
        entity->SetLocalName(name);
        entity->SetName(std::string(name).append(std::to_string(uid)).c_str());
        if (ns)
            entity->SetLocalNamespace(ns);
        Identify(entity, uid);
        SetGeometry(entity, g);
        entity->SetOwnerProject(project);
        entity->SetModule(module);
        if (!region.IsEmpty())
            entity->SetRegion(region);
        em.Persist(entity.GetPtr());
        return entity;
    }
    OrmModel::XField AddField(OrmModel::XEntity entity, const stField& f)
    {
        OrmModel::XField field(new OrmModel::CField());
        field->SetName(f.name);
        field->SetType("integer");
        Identify(field, f.uid);
        if (f.sortOrder != kNull)
            field->SetSortOrder(f.sortOrder);
        if (f.size != kNull)
            field->SetSize(f.size);
        field->SetPrimaryKey(f.primaryKey);
        field->SetUnique(f.unique);
        field->SetRequired(f.required);
        field->SetAutoIncrement(f.autoIncrement);
        field->SetOwnerProject(project);
        field->SetEntity(entity);
        em.Persist(field.GetPtr());
        return field;
    }
    // The child entity inherits from the base entity; a base entity has one parent record.
    OrmModel::XInheritanceChild Inherit(OrmModel::XEntity child, OrmModel::XEntity base, int uid)
    {
        OrmModel::XInheritanceParent& parent = m_parents[base->GetUid()];
        if (parent.IsEmpty())
        {
            parent.Attach(new OrmModel::CInheritanceParent());
            Identify(parent, uid + 100000);
            parent->SetBaseEntity(base);
            parent->SetOwnerProject(project);
            em.Persist(parent.GetPtr());
        }
        OrmModel::XInheritanceChild link(new OrmModel::CInheritanceChild());
        Identify(link, uid);
        link->SetInheritanceParent(parent);
        link->SetChildEntity(child);
        link->SetOwnerProject(project);
        em.Persist(link.GetPtr());
        return link;
    }
    // Writes what was persisted; a failure names the store's message.
    void Flush()
    {
        try
        {
            em.Flush();
        }
        catch (const Velkor::CException& e)
        {
            throw std::runtime_error(e.GetMessage().GetString());
        }
    }
    // Rows of the store, "|" between the columns.
    std::vector<std::string> Rows(const char* sql) { return keeper.Rows(sql); }
    void Sql(const char* sql)
    {
        try
        {
            if (!keeper.Exec(sql))
                throw std::runtime_error(sql);
        }
        catch (const Velkor::CException& e)
        {
            throw std::runtime_error(e.GetMessage().GetString());
        }
    }
    // A copy of the store written to the file of that name in the folder; its path.
    std::string CopyInto(const QTemporaryDir& folder, const char* name)
    {
        const std::string path = folder.filePath(name).toStdString();
        Sql((std::string("VACUUM INTO ") + Velkor::Database::Adapters::QuoteSqlText(path.c_str()).GetString()).c_str());
        return path;
    }

    CTracedEntityManager em;
    OrmModel::XOrmFramework orm{new OrmModel::COrmFramework()};
    OrmModel::XMvcFramework mvc{new OrmModel::CMvcFramework()};
    OrmModel::XProjectCfg cfg{new OrmModel::CProjectCfg()};
    OrmModel::XProject project{new OrmModel::CProject()};

private:
    std::map<int, OrmModel::XInheritanceParent> m_parents;
};

// Two modules (one in the root namespace), regions three levels deep (one without caption), and
// entities without geometry, with a position only and with all six values.
struct CShop
{
    explicit CShop(CDiagramStore& s)
    {
        shop = s.AddModule("Shop", "\\", 10);
        blog = s.AddModule("Blog", "App\\Blog", 20);
        posts = s.AddRegion(blog, OrmModel::XRegion(), "Posts", "App\\Blog", 30);
        inner = s.AddRegion(blog, posts, nullptr, "App\\Sub", 31);
        deep = s.AddRegion(blog, inner, "Deep", nullptr, 32);
        // Written first: an entity flushed with a region two levels down keeps a null region.
        s.Flush();
        // The namespaces stand as written: the insert hooks derive them from local namespaces.
        s.Sql("UPDATE Module SET namespace = CASE uid WHEN 10 THEN '\\' ELSE 'App\\Blog' END");
        s.Sql("UPDATE Region SET namespace = CASE uid WHEN 30 THEN 'App\\Blog' WHEN 31 THEN 'App\\Sub' END");
        customer = s.AddEntity(shop, OrmModel::XRegion(), "Customer", "App\\Model", 100);
        order = s.AddEntity(shop, OrmModel::XRegion(), "Order", nullptr, 101, PositionOnly(300, 40));
        invoice = s.AddEntity(shop, OrmModel::XRegion(), "Invoice", "", 102, Placed(100, 50, 0, 0, 180, 120));
        post = s.AddEntity(blog, posts, "Post", nullptr, 110);
        note = s.AddEntity(blog, deep, "Note", nullptr, 111);
        s.AddField(customer, {"id", 1001, 1, kNull, true, false, true, true});
        s.AddField(customer, {"email", 1003, 3, 128, false, true, false, false});
        s.AddField(customer, {"name", 1002, 2, 64});
        s.AddField(post, {"title", 1101, 1, 200});
        s.Flush();
    }
    static stGeometry PositionOnly(int x, int y)
    {
        stGeometry g;
        g.x = x;
        g.y = y;
        return g;
    }
    OrmModel::XModule shop, blog;
    OrmModel::XRegion posts, inner, deep;
    OrmModel::XEntity customer, order, invoice, post, note;
};

// Measures every text 5 units per character by 11.
class CFixedEditor : public Diagram::CManagerEditor
{
public:
    Diagram::CSize OnGetTextSize(QString text, QString family, double size, unsigned int style) override
    {
        return Diagram::CSize(text.size() * 5.0, 11);
    }
};

// An ERD model bound to the fixed editor, deleted with the fixture.
struct CBoundModel
{
    CBoundModel() : model(new Diagram::ERD::CModel()) { model->SetManagerEditor(&editor); }
    ~CBoundModel() { model->Delete(); }
    Diagram::ERD::CModel& operator*() { return *model; }
    Diagram::ERD::CModel* operator->() { return model; }
    CFixedEditor editor;
    Diagram::ERD::CModel* model;
};
template <class T>
T* Find(Diagram::ERD::CModel& model, long uid)
{
    return dynamic_cast<T*>(model.GetObjectByUID(uid));
}

// The names of the rows of one group of an entity box, in their order.
inline std::vector<std::string> RowNames(Diagram::ERD::CModel& model, long box, int group)
{
    std::vector<std::string> names;
    auto* table = Find<Diagram::ERD::CTable>(model, box);
    if (!table)
        return {"no box"};
    for (const auto& entry : table->GetGroup(group)->m_setSorted)
        names.push_back(static_cast<Diagram::ERD::CTableChildColumn*>(entry.second)->m_name.toStdString());
    return names;
}

// The table after the statement's own FROM, past the sub-selects of its select list.
inline std::string MainTableOf(const std::string& statement)
{
    int depth = 0;
    for (size_t i = 0; i + 6 <= statement.size(); ++i)
    {
        const char c = statement[i];
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (depth != 0 || statement.compare(i, 6, " FROM ") != 0)
            continue;
        const size_t open = statement.find('[', i);
        return open == std::string::npos ? "?" : statement.substr(open + 1, statement.find(']', open) - open - 1);
    }
    return "?";
}

inline bool Overlaps(const Diagram::CRectangle& a, const Diagram::CRectangle& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The boxes directly under an object, by their rectangles in its coordinates.
inline std::vector<Diagram::CObjectRectangle*> BoxesUnder(Diagram::CObject* parent)
{
    std::vector<Diagram::CObjectRectangle*> boxes;
    if (auto* model = dynamic_cast<Diagram::CDiagram*>(parent))
        for (auto* child : model->GetAreas().GetChildren())
            boxes.push_back(dynamic_cast<Diagram::CObjectRectangle*>(child));
    else if (auto* region = dynamic_cast<Diagram::ERD::CRegion*>(parent))
        for (auto* child : region->GetChildren())
            boxes.push_back(dynamic_cast<Diagram::CObjectRectangle*>(child));
    return boxes;
}

inline void ExpectPlacedWithoutOverlaps(Diagram::CObject* parent, int& boxes)
{
    const std::vector<Diagram::CObjectRectangle*> children = BoxesUnder(parent);
    for (size_t i = 0; i < children.size(); ++i)
    {
        ASSERT_NE(children[i], nullptr);
        ++boxes;
        const Diagram::CRectangle r = children[i]->GetRectangle();
        EXPECT_GT(r.right - r.left, 0) << children[i]->GetUID();
        EXPECT_GT(r.bottom - r.top, 0) << children[i]->GetUID();
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(Overlaps(r, children[j]->GetRectangle()))
                << children[i]->GetUID() << " overlaps " << children[j]->GetUID();
        ExpectPlacedWithoutOverlaps(children[i], boxes);
    }
}

// What an outside program gave: its exit code (-1 when it did not end normally) and its output.
struct stToolRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

inline stToolRun RunTool(const QString& program, const QStringList& arguments, const QByteArray& input = QByteArray())
{
    QProcess process;
    process.start(program, arguments);
    stToolRun run;
    if (!process.waitForStarted(10000))
    {
        run.err = "not started";
        return run;
    }
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
    {
        process.kill();
        process.waitForFinished();
        run.err = "timed out";
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The boxes of the words in the output of `pdftotext -bbox`, by the word.
typedef std::map<std::string, std::vector<Diagram::CRectangle>> TWordBoxes;
inline TWordBoxes WordBoxes(const QString& bboxOutput)
{
    TWordBoxes words;
    const QRegularExpression word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    for (auto it = word.globalMatch(bboxOutput); it.hasNext();)
    {
        const QRegularExpressionMatch m = it.next();
        words[m.captured(5).toStdString()].push_back(Diagram::CRectangle(
            m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble()));
    }
    return words;
}

inline void LoadProject(CDiagramStore& s, Diagram::ERD::CModel& model,
                        Logic::stLoaderSettings settings = Logic::stLoaderSettings())
{
    Logic::CDiagramSerializerLoad load(model, s.em, settings);
    load.LoadFromProjectById(1);
}
} // namespace DiagramLogicTest
