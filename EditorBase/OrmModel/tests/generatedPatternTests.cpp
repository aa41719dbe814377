// The pattern every generated model class shares, checked on the generated classes of both
// schema parts: column holders, to-one links, lists and back links, the mappers that keep
// both ends in step, and the handles of the model classes.
#include "EditorBase/OrmModel/completeModel.h"
#include "EditorBase/OrmModel/ormModelFactory.h"
#include "EditorBase/OrmModel/tests/modelTestSupport.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CExtensionFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/CMvcWithOrm.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmAndExtension.h"
#include "EditorOrm/OrmModel/applicationConfiguration/COrmFramework.h"
#include "EditorOrm/OrmModel/applicationConfiguration/MvcWithOrm.h"
#include "EditorOrm/OrmModel/applicationConfiguration/OrmAndExtension.h"
#include "EditorOrm/OrmModel/applicationConfiguration/OrmFramework.h"
#include "EditorOrm/OrmModel/projectConfiguration/CDataType.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfg.h"
#include "EditorOrm/OrmModel/projectConfiguration/CProjectCfgRepository.h"
#include "EditorOrm/OrmModel/projectConfiguration/CTemplate.h"
#include "EditorOrm/OrmModel/projectConfiguration/ProjectCfg.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CField.h"
#include "EditorOrm/OrmModel/projectModel/EntityHolder.h"
#include "EditorOrm/OrmModel/projectModel/FieldHolder.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "EditorOrm/OrmModel/projectModel/CModuleRepository.h"
#include "EditorOrm/OrmModel/projectModel/CProject.h"
#include "EditorOrm/OrmModel/projectModel/CProjectRepository.h"
#include "EditorOrm/OrmModel/projectModel/CRegion.h"
#include "EditorOrm/OrmModel/projectModel/Field.h"
#include "EditorOrm/OrmModel/projectModel/Module.h"
#include "EditorOrm/OrmModel/projectModel/Project.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace Orm = Velkor::Orm;
using namespace ModelTest;
using OrmTest::ThrownMessage;

// A null character pointer becomes empty text, since building a std::string from null is
// undefined. In the expected strings a null pointer and an empty text therefore look alike; a
// column without a value shows as "(NULL)" instead.
std::string PatternText(const XString& text)
{
    return text.GetString() ? text.GetString() : "";
}

// One character per flag lets a case join several answers into a short string, so that "01" reads
// as first no, then yes.
std::string PatternFlag(bool value)
{
    return value ? "1" : "0";
}

// One observation of the generated classes: what is looked at, what it reads.
struct PatternCase
{
    // Printed with a failed comparison; it is the only sign of which row of the table failed.
    const char* what;
    // Called once, in the order of the list. It may change objects captured by reference, and the
    // cases after it then start from that changed state.
    std::function<std::string()> observe;
    // Compared as a whole with the text observed. A case that must fail expects "raised: "
    // followed by the message of the exception.
    std::string expected;
};

// Runs the cases strictly in order and turns each outcome, value or exception, into one text to
// compare. Many cases build on what earlier ones left in the shared objects, so moving, removing
// or inserting one can change the results of those below it.
void PatternCheck(const std::vector<PatternCase>& cases)
{
    for (const PatternCase& c : cases)
    {
        std::string seen;
        try
        {
            seen = c.observe();
        }
        catch (const Velkor::CException& e)
        {
            // An exception counts as an observation, so refusals can be expected like values. Only
            // CException is turned into text; an exception of another type leaves the loop and the
            // remaining cases do not run.
            seen = "raised: " + OrmTest::S(e.GetMessage());
        }
        // EXPECT rather than ASSERT, so one wrong case does not hide the results of the rest.
        EXPECT_EQ(seen, c.expected) << c.what;
    }
}

// Finds a column's holder by the name of the column, such as "visSizeY". The reference points into
// the object's own data holder and must not outlive the object.
Orm::IOrmObjectProperty& PatternColumn(Orm::IOrmObject& object, const char* name)
{
    return object.GetDataHolder().GetPropertyList().GetHolder(XString(name));
}

// Finds a link's holder by the type key of the alias, a class from the model's Associations. The
// key belongs to the link and not to its target table, so the alias alone decides which link is
// meant. The holder is part of the object passed in.
template <class TAlias>
Orm::IOrmObjectAssociation& PatternLink(Orm::IOrmObject& object)
{
    return object.GetDataHolder().GetAssociationList().GetAssociationHolder(TAlias::Get().GetStaticObjectType());
}

// The value of a one-column key.
std::string PatternKey(Orm::IOrmObjectPrimaryKey* key)
{
    // Only the first column is read, so a key of several columns would be shown incompletely. A
    // key without a value gives "(NULL)".
    return PatternText(key->GetPropertyList().GetHolder(0).GetValueAsString(Orm::SerializationCurrent));
}

// Returns what a column hands over for saving in the given mode, which can differ from its value:
// an unmodified column hands over a marker in SerializationModified.
std::string PatternSaved(const Orm::IOrmObjectProperty& property, Orm::TenmSerializationMode mode)
{
    Velkor::Containers::ListHolderEx<XString, Velkor::Containers::StaticAllocator> out;
    property.SavePropertyToVector(out, mode, 0);
    // The list starts empty and one column is saved into it, so its entry is at position 0.
    return PatternText(out.GetByPosition(0));
}
} // namespace

// PatternColumn holders of both schema parts: null values, the modified test, modes, the zero state
// and the type keys.
TEST(GeneratedPattern, ColumnHoldersFollowTheSharedPattern)
{
    using PM = OrmModel::ProjectModel;
    // These objects live through the whole table of cases and are captured by reference; none of
    // them is ever stored, so their loaded values start as null.
    OrmModel::XOrmFramework orm(new OrmModel::COrmFramework());
    OrmModel::XModule module(new OrmModel::CModule());
    OrmModel::XInheritanceChild child(new OrmModel::CInheritanceChild());
    OrmModel::XField f1(new OrmModel::CField()), f2(new OrmModel::CField());
    PatternCheck({
        {"a fresh object's key, text and modified test",
         [&] {
             // 2147483646 is what an int column without a value returns, here the missing key,
             // while a text column without a value returns "(NULL)". Neither counts as modified on
             // a fresh object.
             return std::to_string(module->GetId()) + " " + PatternText(module->GetName()) + " " +
                    PatternFlag(module->IsNameModified() || module->IsVisSizeXModified());
         },
         "2147483646 (NULL) 0"},
        {"the same text in another block is not modified, another letter case is",
         [&] {
             orm->SetName("Doctrine2");
             // Makes "Doctrine2" the loaded value, against which the two assignments below are
             // judged.
             orm->GetDataHolder().ResetModifiedFlag(Orm::SerializeAll);
             // The text passes through a temporary std::string, so it does not come from the
             // literal used above. A test that compared addresses instead of characters would
             // report a change here.
             orm->SetName(XString(std::string("Doctrine2").c_str()));
             // Must be read before the next assignment, because the answer always reflects the
             // current value.
             const bool same = orm->IsNameModified();
             orm->SetName("doctrine2");
             return PatternFlag(same) + PatternFlag(orm->IsNameModified());
         },
         "01"},
        {"an int set to 5 and back to its loaded value",
         [&] {
             // The column was never loaded, so its loaded value is the null value 2147483646.
             // Setting 5 differs from it and gives 1; setting 2147483646 again gives 0. Modified
             // is thus a comparison of two values, not a record that a setter ran.
             module->SetVisSizeX(5);
             const bool set = module->IsVisSizeXModified();
             module->SetVisSizeX(2147483646);
             return PatternFlag(set) + PatternFlag(module->IsVisSizeXModified());
         },
         "10"},
        {"after the reset the loaded value is the current one",
         [&] {
             // Only this one column is reset, which makes 12 its loaded value as well. The three
             // cases below rely on it: they find visSizeY holding 12 and unmodified.
             module->SetVisSizeY(12);
             PatternColumn(*module, "visSizeY").ResetModifiedFlag();
             return PatternFlag(module->IsVisSizeYModified()) + " " +
                    PatternText(PatternColumn(*module, "visSizeY").GetValueAsString(Orm::SerializationLoaded));
         },
         "0 12"},
        {"mode 3 reads the null value",
         [&] { return PatternText(PatternColumn(*module, "visSizeY").GetValueAsString(Orm::SerializationNull)); },
         "(NULL)"},
        {"mode 0 is not a reading mode",
         [&] { return PatternText(PatternColumn(*module, "visSizeY").GetValueAsString(Orm::SerializationModified)); },
         "raised: not implemented"},
        {"saving in mode 0: unmodified, then modified",
         [&] {
             // Has to be taken before the value changes: current and loaded are both 12, so the
             // marker is saved. With 13 against the loaded 12 the column is modified and the value
             // itself is saved.
             const std::string before = PatternSaved(PatternColumn(*module, "visSizeY"), Orm::SerializationModified);
             module->SetVisSizeY(13);
             return before + " " + PatternSaved(PatternColumn(*module, "visSizeY"), Orm::SerializationModified);
         },
         "(NOT-MODIFIED) 13"},
        {"a bool false is null, and its zero state is not modified",
         [&] {
             // For a bool column false and null are the same, so a false set on purpose cannot be
             // told from no value, and the zero state has nothing to mark.
             child->SetVisSplit(false);
             child->GetDataHolder().SetupToZeroState();
             return PatternFlag(PatternColumn(*child, "visSplit").IsNull()) + PatternFlag(child->IsVisSplitModified());
         },
         "10"},
        {"the zero state marks a value set as modified",
         [&] {
             // The counterpart of the case above: true and "c" are not null, so both columns
             // remain modified once the zero state is set up.
             child->SetVisSplit(true);
             child->SetCaption("c");
             child->GetDataHolder().SetupToZeroState();
             return PatternFlag(child->IsVisSplitModified()) + PatternFlag(child->IsCaptionModified());
         },
         "11"},
        {"two objects of one table report the table map's type key",
         [&] {
             // The keys of both objects must equal each other and the key of the static table map.
             // The last test compares addresses: the object refers to that very map and not to an
             // equal copy.
             return PatternFlag(f1->GetStaticObjectType() == f2->GetStaticObjectType() &&
                                f1->GetStaticObjectType() == PM::Field::Get().GetStaticObjectType() &&
                                &f1->GetEntityMap() == &PM::Field::Get());
         },
         "1"},
    });
}

// Only TmpDirtyFlag columns, and Project's TmpModifiedFlag, sit out snapshots: in every table
// of the model.
TEST(GeneratedPattern, OnlyTheTemporaryFlagsOfEveryTableAreExcluded)
{
    // Objects are made through the factory from the type key alone, so a table added to the model
    // is checked without any change to this loop.
    const Orm::IOrmObjectFactory& factory = OrmModel::GetModelFactory();
    std::vector<std::string> excluded;
    // Counts the columns visited, to show that the walk really covered the model.
    size_t columns = 0;
    for (const auto& module : OrmModel::RegisterCompleteModel().GetModules())
        for (const auto& named : module.second->GetEntities())
        {
            const Orm::ModelMap::CEntityMap* entity = named.second;
            // A fresh object per table, held by a handle for one turn of the loop. The property
            // pointers below belong to it, so only names are kept for later.
            Orm::XOrmObjectBase object(factory.CreateOrmObject(entity->GetStaticObjectType()));
            for (Orm::IOrmObjectProperty* p : object->GetDataHolder().GetPropertyList())
            {
                ++columns;
                if (p->IsExcluded())
                    excluded.push_back(PatternText(entity->GetName()) + "." + PatternText(p->GetFieldMap().GetName()));
            }
        }
    EXPECT_GT(columns, 300u);
    // The project-model tables with a temporary flag, from their column lists.
    EXPECT_EQ(std::set<std::string>(excluded.begin(), excluded.end()),
              (std::set<std::string>{"Project.tmpDirtyFlag",
                                     "Project.tmpModifiedFlag",
                                     "Module.tmpDirtyFlag",
                                     "Region.tmpDirtyFlag",
                                     "Entity.tmpDirtyFlag",
                                     "Field.tmpDirtyFlag",
                                     "Index.tmpDirtyFlag",
                                     "IndexField.tmpDirtyFlag",
                                     "Collection.tmpDirtyFlag",
                                     "CollectionEntity.tmpDirtyFlag",
                                     "Comment.tmpDirtyFlag",
                                     "Embedded.tmpDirtyFlag",
                                     "EmbeddedCollection.tmpDirtyFlag",
                                     "AssociationPolymorph.tmpDirtyFlag",
                                     "AssociationField.tmpDirtyFlag",
                                     "Association.tmpDirtyFlag",
                                     "AssociationCollection.tmpDirtyFlag",
                                     "UniversalObject.tmpDirtyFlag",
                                     "InheritanceParent.tmpDirtyFlag",
                                     "InheritanceChild.tmpDirtyFlag",
                                     "ManyToManyAssociation.tmpDirtyFlag",
                                     "ManyToManyAssociationEntity.tmpDirtyFlag",
                                     "ManyToManyAssociationField.tmpDirtyFlag"}));
    // The set above swallows duplicates; comparing the size of the vector with the 23 names listed
    // shows that no column was reported twice.
    EXPECT_EQ(excluded.size(), 23u);
}

// To-one links, lists and back links in memory, on the generated classes.
TEST(GeneratedPattern, LinksAndMappersFollowTheSharedPattern)
{
    using AC = OrmModel::ApplicationConfiguration;
    using PM = OrmModel::ProjectModel;
    // Everything here stays in memory with no entity manager, so no object gets a key unless a
    // case sets one. The cases share these objects, and the links made by one are the starting
    // point of the next.
    OrmModel::XProject p1(new OrmModel::CProject()), p2(new OrmModel::CProject());
    OrmModel::XModule m1(new OrmModel::CModule()), m2(new OrmModel::CModule()), m3(new OrmModel::CModule());
    OrmModel::XField field(new OrmModel::CField());
    OrmModel::XEntity entity(new OrmModel::CEntity());
    OrmModel::XProjectCfg cfg(new OrmModel::CProjectCfg());
    OrmModel::XMvcFramework mvc(new OrmModel::CMvcFramework());
    OrmModel::XOrmFramework orm(new OrmModel::COrmFramework());
    PatternCheck({
        {"a new object's links",
         [&] {
             // Read from left to right: no project, an empty handle, the null key 2147483646, then
             // unchanged, not loaded, and neither an MVC link nor an owner project on the
             // configuration.
             return PatternFlag(m1->HasProject()) + PatternFlag(m1->GetProject(false).IsEmpty()) + " " +
                    std::to_string(m1->GetProjectId()) + " " + PatternFlag(m1->IsProjectChanged()) +
                    PatternFlag(PatternLink<PM::Module::Associations::Project>(*m1).IsNotLoaded()) +
                    PatternFlag(cfg->HasMvc()) + PatternFlag(cfg->HasOwnerProject());
         },
         "01 2147483646 0100"},
        {"a target not stored yet: set, but its key is null",
         [&] {
             // HasProject asks for the target object and IsNull for its key, so both can be true
             // at once: p1 is attached but has no key yet. For storing, the link reports the
             // pending state in that time. The cases below need m1 to stay in p1.
             m1->SetProject(p1);
             auto& link = PatternLink<PM::Module::Associations::Project>(*m1);
             return PatternFlag(m1->HasProject()) + PatternFlag(link.IsNull()) + PatternFlag(link.IsModified()) +
                    PatternFlag(link.IsAssociationEligibleToStore(Orm::SerializationCurrent) ==
                                Orm::SerializationStateRequiredPending);
         },
         "1111"},
        {"the link reads the target's own key at once, its stored key after the reset",
         [&] {
             auto& link = PatternLink<PM::Module::Associations::Project>(*m1);
             // The link takes its current key from the attached project, so 7 shows without
             // touching the link. The loaded key is the link's own record and stays "(NULL)" until
             // the reset copies the current key into it.
             p1->SetId(7);
             const std::string now =
                 std::to_string(m1->GetProjectId()) + " " + PatternKey(link.GetPrimaryKey(Orm::SerializationLoaded));
             link.ResetModifiedFlag();
             return now + " " + PatternKey(link.GetPrimaryKey(Orm::SerializationLoaded));
         },
         "7 (NULL) 7"},
        {"a row of another table is refused and the link stays",
         [&] {
             // AttachAssociatedObject takes any model object and checks the class at run time,
             // which the typed setter does at compile time. The expected message holds class names
             // as mangled by the Itanium C++ ABI, used by GCC and Clang, so it depends on the
             // compiler.
             const std::string message = ThrownMessage(
                 [&] { PatternLink<PM::Module::Associations::Project>(*m1).AttachAssociatedObject(field.GetPtr()); });
             return message + " " + PatternFlag(m1->GetProject(false).GetPtr() == p1.GetPtr());
         },
         "Can't convert ISmartObject to object of type [N8OrmModel6CFieldE] to type [N8OrmModel8CProjectE] 1"},
        {"setting the current owner again moves the row to the end of its list",
         [&] {
             // p1 already lists m1, so adding m2 gives m1, m2. Setting m1's owner again takes it
             // out and appends it: m2, m1. The link also counts as changed although its target is
             // the same and it was reset earlier.
             m2->SetProject(p1);
             m1->SetProject(p1);
             return PatternFlag(Members(p1->GetModules(false)) == std::vector<const void*>{m2.GetPtr(), m1.GetPtr()}) +
                    PatternFlag(m1->IsProjectChanged());
         },
         "11"},
        {"setting an empty handle on a two-way link without partner changes nothing",
         [&] {
             // m3 never had a project, so there is no partner to take it from and the setter
             // leaves the link unmarked.
             m3->SetProject(OrmModel::XProject());
             return PatternFlag(m3->IsProjectChanged()) + PatternFlag(m3->HasProject());
         },
         "00"},
        {"setting an empty handle on a one-way link marks it changed all the same",
         [&] {
             // Unlike the two-way link above, a one-way link is marked even if it was empty
             // before. Code that clears such a link without need makes the object look changed.
             cfg->SetMvc(OrmModel::XMvcFramework());
             return PatternFlag(cfg->IsMvcChanged()) + PatternFlag(cfg->HasMvc());
         },
         "10"},
        {"removing a row of another owner's list clears its link and leaves that list",
         [&] {
             // m2 is in the list of p1, not of p2. The call still empties m2's own link and marks
             // it changed, but does not visit p1, whose list goes on naming m2. Callers who want
             // both ends in step must remove a row through its actual owner.
             p2->RemoveModules(m2);
             return PatternFlag(m2->HasProject()) + PatternFlag(m2->IsProjectChanged()) +
                    PatternFlag(p1->HasModules(m2)) + std::to_string(p2->GetModules(false)->GetCount());
         },
         "0110"},
        {"an empty back link set empty is left as it is",
         [&] {
             // The configuration has no owner yet, so neither side has anything to clear.
             cfg->SetOwnerProject(OrmModel::XProject());
             return PatternFlag(cfg->HasOwnerProject()) + PatternFlag(cfg->IsOwnerProjectChanged());
         },
         "00"},
        {"a back link set empty clears both sides and marks the link changed",
         [&] {
             p2->SetProjectCfg(cfg);
             // Without this reset the link would still be marked from being set, and the last flag
             // could not show that clearing it marks it too.
             PatternLink<PM::Project::Associations::ProjectCfg>(*p2).ResetModifiedFlag();
             // Only the project's side was set; this shows that the back link was filled from it.
             const bool linked = cfg->GetOwnerProject(false).GetPtr() == p2.GetPtr();
             // Cleared from the side of the configuration, yet it is the project's link that is
             // emptied and marked changed, as that is the link with the key.
             cfg->SetOwnerProject(OrmModel::XProject());
             return PatternFlag(linked) + PatternFlag(cfg->HasOwnerProject()) + PatternFlag(p2->HasProjectCfg()) +
                    PatternFlag(p2->IsProjectCfgChanged());
         },
         "1001"},
        {"detaching a configuration from its parents clears its links and its project's",
         [&] {
             cfg->SetMvc(mvc);
             cfg->SetOrm(orm);
             p2->SetProjectCfg(cfg);
             // Drops the marks left by the setters above, so the two changed flags below can come
             // only from the detaching.
             cfg->GetDataHolder().ResetModifiedFlag(Orm::SerializeAll);
             cfg->DetachAllAssociationParentEntities();
             return PatternFlag(cfg->HasMvc()) + PatternFlag(cfg->HasOrm()) + PatternFlag(cfg->IsMvcChanged()) +
                    PatternFlag(cfg->IsOrmChanged()) + PatternFlag(cfg->HasOwnerProject()) +
                    PatternFlag(p2->HasProjectCfg());
         },
         "001100"},
        {"detaching a field takes it out of its entity's list",
         [&] {
             // Adding from the list side also sets the field's link to the entity, which is what
             // the detaching then follows back to the list.
             entity->AddFields(field);
             field->DetachAllAssociationParentEntities();
             return PatternFlag(entity->HasFields(field)) + PatternFlag(field->HasEntity()) +
                    PatternFlag(field->IsEntityChanged());
         },
         "001"},
        {"two links to one table have type keys of their own",
         [&] {
             OrmModel::XMvcWithOrm pair(new OrmModel::CMvcWithOrm());
             OrmModel::XOrmAndExtension extension(new OrmModel::COrmAndExtension());
             const Orm::StaticObjectType a =
                 PatternLink<AC::MvcWithOrm::Associations::Orm>(*pair).GetStaticObjectType();
             const Orm::StaticObjectType b =
                 PatternLink<AC::OrmAndExtension::Associations::OrmFramework>(*extension).GetStaticObjectType();
             // Both links lead to the ORM framework table but report different keys, and the first
             // reports the key of its alias. PatternLink depends on this: with keys taken from the
             // target table, two links of one row to the same table could not be told apart.
             return PatternFlag(a != b && a == AC::MvcWithOrm::Associations::Orm::Get().GetStaticObjectType());
         },
         "1"},
        {"a to-one link has no list",
         [&] {
             PatternLink<PM::Module::Associations::Project>(*m1).GetAssociatedBaseObjectsArray(false);
             // Reached only if the call above does not raise; the empty text then fails the
             // comparison.
             return std::string();
         },
         "raised: not implemented"},
        {"a list has no single row",
         [&] {
             // The mirror of the case above: a list link can hold several rows, so asking it for
             // one raises.
             PatternLink<PM::Project::Associations::Modules>(*p1).GetAssociatedBaseObject(false, false);
             return std::string();
         },
         "raised: not implemented"},
        {"a list is not cleared as a whole",
         [&] {
             // Rows leave a list one at a time, as with RemoveModules; clearing through the link
             // holder raises.
             PatternLink<PM::Project::Associations::Modules>(*p1).RemoveAssociatedObject();
             return std::string();
         },
         "raised: not implemented"},
    });
}

// What the model classes' handles add to the object graph's containers.
TEST(GeneratedPattern, HandlesOfTheModelClasses)
{
    using PM = OrmModel::ProjectModel;
    // These cases capture nothing and build their own objects, so unlike those of the tests above
    // they do not depend on their order.
    PatternCheck({
        {"a template handle refuses a data type and is left empty",
         [] {
             OrmModel::XTemplate templ(new OrmModel::CTemplate());
             OrmModel::XDataType type(new OrmModel::CDataType());
             // The failed attach lets go of the template held before, so the handle ends empty. A
             // link holder behaves differently: after a refused row it keeps its old target.
             const std::string message = ThrownMessage([&] { templ.Attach(type.GetPtr()); });
             return message + " " + PatternFlag(templ.IsEmpty());
         },
         "Can't convert ISmartObject to object of type [N8OrmModel9CDataTypeE] to type [N8OrmModel9CTemplateE] 1"},
        {"the list handle and the link holder share one list",
         [] {
             OrmModel::XProject project(new OrmModel::CProject());
             OrmModel::XModuleArray modules = project->GetModules(false);
             OrmModel::XModule module(new OrmModel::CModule());
             // Added through the list handle and not through AddModules, so the link holder can
             // know the module only if both look at the same list.
             modules->Add(module.GetPtr());
             return std::to_string(project->GetModules(false)->GetCount()) +
                    PatternFlag(PatternLink<PM::Project::Associations::Modules>(*project).HasAssociatedObject(
                        module.GetPtr(), false));
         },
         "11"},
        {"the list lives on in the link holder when its handle goes",
         [] {
             OrmModel::XProject project(new OrmModel::CProject());
             OrmModel::XModule module(new OrmModel::CModule());
             {
                 // The handle lives only in this block and is gone before the list is read again.
                 OrmModel::XModuleArray modules = project->GetModules(false);
                 project->AddModules(module);
             }
             // Gives up the last outside handle of the module; from here on just the project's
             // list keeps it alive.
             module = OrmModel::XModule();
             OrmModel::XModuleArray again = project->GetModules(false);
             // Reading the key shows that the element is still a live object, not merely counted.
             // It was never stored, so the key is the null value.
             return std::to_string(again->GetCount()) + " " + std::to_string(again->GetAt(0)->GetId());
         },
         "1 2147483646"},
    });
}

// A field that counts the fields alive, to see when the graph frees one.
class CCountedField : public OrmModel::CField
{
public:
    CCountedField() { ++s_alive; }
    // The base destructor is virtual, so the count also drops when the field is freed through a
    // handle to its base class.
    ~CCountedField() override { --s_alive; }
    // Shared by both halves of the test below; each must bring it back to 0 for the other to mean
    // anything.
    static int s_alive;
};
int CCountedField::s_alive = 0;

// A list holder makes its handle with its first use, as a part of its owner: a cycle through a list
// made late is freed with its last outside handle, and a list never used makes nothing.
TEST(GeneratedPattern, ListHandlesAreMadeOnFirstUseAsPartsOfTheirOwner)
{
    using Holder = OrmModel::ObjectHolders::EntityHolder;
    // Checked at compile time: at most three pointers, which is 24 bytes where a pointer takes 8.
    // A handle stored directly inside the list holder would break the limit and make every row pay
    // for lists it never uses.
    static_assert(sizeof(decltype(Holder::m_associationFields)) <= 3 * sizeof(void*),
                  "a list holder keeps its handle out of line");
    {
        OrmModel::XEntity entity(new OrmModel::CEntity());
        // The cast is valid because a CEntity keeps its columns and links in an EntityHolder.
        Holder& holder = static_cast<Holder&>(entity->GetDataHolder());
        EXPECT_FALSE(holder.m_associationFields.HasHandle());
        EXPECT_FALSE(holder.m_associationIndexes.HasHandle());
        // Even a question about the list is a first use and makes the handle, but only for the
        // list asked; the fields' list stays without one.
        EXPECT_FALSE(entity->HasAnyIndexes());
        EXPECT_TRUE(holder.m_associationIndexes.HasHandle());
        EXPECT_FALSE(holder.m_associationFields.HasHandle());

        OrmModel::XField field(new CCountedField());
        // Set from the side of the field, so it is the mapper that makes the entity's list handle
        // while putting the field in.
        field->SetEntity(entity);
        EXPECT_TRUE(holder.m_associationFields.HasHandle());
        // The parent is compared by address. The cast goes by way of IOrmObject, which fixes the
        // base through which the ISmartObject address is reached.
        EXPECT_EQ(holder.m_associationFields.GetAssociatedHandle().GetParentObject(),
                  static_cast<Velkor::SmartObject3::ISmartObject*>(static_cast<Orm::IOrmObject*>(entity.GetPtr())));
        EXPECT_EQ(entity->GetFields(false)->GetCount(), 1u);
        // The field now lives by the entity's list alone, and it still points back to the entity,
        // which closes the cycle.
        field = OrmModel::XField();
        EXPECT_EQ(CCountedField::s_alive, 1) << "the entity's list holds the field";
        EXPECT_EQ(entity->GetFields(false)->GetAt(0)->GetEntity(false).GetPtr(), entity.GetPtr());
    }
    // Plain reference counting would leave this pair alive, as each holds the other. The count
    // falls to 0 because the list handle is registered as a part of the entity, so the graph can
    // see that nothing outside holds them.
    EXPECT_EQ(CCountedField::s_alive, 0) << "the field and its entity hold each other only";

    // A list read before its first element: the handle made by the read takes the element later.
    {
        OrmModel::XEntity entity(new OrmModel::CEntity());
        // This read makes the handle while the list is empty. The field added below must go into
        // that same list, and the cycle must still be freed at the end of the block.
        EXPECT_EQ(entity->GetFields(false)->GetCount(), 0u);
        OrmModel::XField field(new CCountedField());
        entity->AddFields(field);
        field = OrmModel::XField();
        EXPECT_EQ(entity->GetFields(false)->GetCount(), 1u);
        EXPECT_EQ(CCountedField::s_alive, 1);
    }
    EXPECT_EQ(CCountedField::s_alive, 0);
}

// Every row of a table names its column and link holders through one table of places that the
// first row filled, and finds its own holders through it.
TEST(GeneratedPattern, RowsOfATableShareTheirHoldersPlaces)
{
    using Holder = OrmModel::ObjectHolders::FieldHolder;
    OrmModel::XField first(new OrmModel::CField()), second(new OrmModel::CField());
    // The same checks run on both rows: the first fills the table of places, the second has to
    // work from a table it did not fill.
    for (OrmModel::CField* field : {first.GetPtr(), second.GetPtr()})
    {
        Holder& holder = static_cast<Holder&>(field->GetDataHolder());
        const Orm::CPropertyListHolder& columns = holder.GetPropertyList();
        const Orm::CAssociationListHolder& links = holder.GetAssociationList();
        EXPECT_TRUE(columns.IsShared());
        EXPECT_TRUE(links.IsShared());
        // ASSERT, because positions 16 and 10 used below exist only if the lists have at least 17
        // and 11 entries.
        ASSERT_EQ(columns.GetSize(), 17u);
        ASSERT_EQ(links.GetSize(), 11u);
        // Compares addresses: a place must lead to the member of this row's holder. If the table
        // kept pointers from the first row, the second would fail here.
        EXPECT_EQ(&columns.GetHolder(size_t(0)), &holder.m_propertyName);
        // Position 16 is the last of the 17 columns, so both ends of the table are checked.
        EXPECT_EQ(&columns.GetHolder(size_t(16)), &holder.m_propertyTmpDirtyFlag);
        EXPECT_EQ(*columns.begin(), &holder.m_propertyName);
        EXPECT_EQ(&links.GetAssociationHolder(size_t(0)), &holder.m_associationEntity);
        EXPECT_EQ(&links.GetAssociationHolder(size_t(10)), &holder.m_associationIndexFields);
        // A link asked for by its type is the row's own, also when another row's list found its place.
        for (size_t i = 0; i < links.GetSize(); ++i)
        {
            const Orm::IOrmObjectAssociation& link = links.GetAssociationHolder(i);
            EXPECT_EQ(&links.GetAssociationHolder(link.GetStaticObjectType()), &link) << i;
        }
        field->SetName("n");
        // The list must see a change made in this row's own holder, although it finds its holders
        // through the shared table.
        EXPECT_TRUE(holder.GetPropertyList().IsModified());
    }
    EXPECT_EQ(PatternText(first->GetName()), "n");
}

// Links of stored rows, with the queries counted.
TEST(GeneratedPattern, StoredLinksLoadThroughTheirKeys)
{
    CModelStore store("generatedPattern");
    {
        // The writing manager has a block of its own, so it and its objects are gone before the
        // reading starts and the rows must come from the store.
        CModelEntityManager em(store);
        OrmModel::XOrmFramework orm(new OrmModel::COrmFramework());
        OrmModel::XMvcFramework mvc(new OrmModel::CMvcFramework());
        OrmModel::XProjectCfg cfg(new OrmModel::CProjectCfg());
        OrmModel::XProject project(new OrmModel::CProject());
        OrmModel::XModule module(new OrmModel::CModule());
        orm->SetName("Doctrine2");
        mvc->SetName("Without MVC");
        cfg->SetOrm(orm);
        cfg->SetMvc(mvc);
        project->SetUid(1);
        project->SetUuid("p");
        project->SetProjectCfg(cfg);
        module->SetUid(2);
        module->SetUuid("m");
        module->SetName("M1");
        module->SetLocalName("M1");
        module->SetProject(project);
        module->SetOwnerProject(project);
        // The element type is spelled out because the pointers are of five different classes. Link
        // targets stand before the rows that point to them.
        for (Orm::IOrmObject* object :
             std::vector<Orm::IOrmObject*>{orm.GetPtr(), mvc.GetPtr(), cfg.GetPtr(), project.GetPtr(), module.GetPtr()})
            em.Persist(object);
        em.Flush();
    }
    CModelEntityManager em(store);
    OrmModel::RepositoryList repositories(em);
    // Relies on the first row written to each table of the new store having key 1.
    OrmModel::XModule module = repositories.GetModuleRepository().GetById(1);
    OrmModel::XProjectCfg cfg = repositories.GetProjectCfgRepository().GetById(1);
    // Leaves out the queries that read the module and the configuration, so the cases count only
    // their own.
    em.ResetTrace();
    PatternCheck({
        {"a stored key stands for the link before any load",
         [&] {
             // HasProject and GetProjectId answer from the stored key alone. The text reads: has a
             // project, not loaded, key 1, then 0 queries.
             auto& link = PatternLink<OrmModel::ProjectModel::Module::Associations::Project>(*module);
             return PatternFlag(module->HasProject()) + PatternFlag(link.IsNotLoaded()) +
                    std::to_string(module->GetProjectId()) + " " + std::to_string(em.Queries());
         },
         "111 0"},
        {"a removed link keeps its key and loads that row again on a reload",
         [&] {
             auto& link = PatternLink<OrmModel::ProjectModel::Module::Associations::Project>(*module);
             // Loads the project and holds it, so the object given by the reload can be compared
             // with it. The last case also counts on the project being loaded here.
             OrmModel::XProject project = module->GetProject(false);
             // Empties the current key and marks the link modified, but the loaded key stays 1.
             // That is why the expected text shows "(NULL)" and then 1.
             link.RemoveAssociatedObject();
             const std::string removed = PatternFlag(module->HasProject()) + PatternFlag(link.IsModified()) +
                                         PatternKey(link.GetPrimaryKey(Orm::SerializationCurrent)) + " " +
                                         PatternKey(link.GetPrimaryKey(Orm::SerializationLoaded));
             // The reload goes by the loaded key 1, not by the emptied current one, and brings
             // back the same object and not a second copy of the row.
             link.GetAssociatedBaseObject(false, true);
             return removed + " " + PatternFlag(module->GetProject(false).GetPtr() == project.GetPtr());
         },
         "01(NULL) 1 1"},
        {"an empty back link set empty loads nothing and changes nothing",
         [&] {
             em.ResetTrace();
             // In the store a project does point to this configuration, but the back link has not
             // been loaded. Setting it empty does not look that up, so it costs no query and does
             // not unlink the project, as the next case shows.
             cfg->SetOwnerProject(OrmModel::XProject());
             return std::to_string(em.Queries()) +
                    PatternFlag(
                        PatternLink<OrmModel::ProjectConfiguration::ProjectCfg::Associations::OwnerProject>(*cfg)
                            .IsNotLoaded());
         },
         "01"},
        {"the back link finds its project once loaded",
         [&] {
             em.ResetTrace();
             // The key of this link is in the project's row, so finding the owner takes one query.
             // The module's project is already in memory from the reload above and adds none.
             const bool found = cfg->GetOwnerProject(false).GetPtr() == module->GetProject(false).GetPtr();
             return PatternFlag(found) + std::to_string(em.Queries());
         },
         "11"},
    });
}
