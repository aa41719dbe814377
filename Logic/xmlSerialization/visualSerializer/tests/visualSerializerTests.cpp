// Visual columns of model objects read from and written to project documents: XML names,
// the precedence of visual-data over inline attributes, inline and per-document writing with
// its order, and objects without a uuid.
#include "EditorBase/OrmModel/tests/modelTestSupport.h"
#include "EditorOrm/OrmModel/projectModel/CCollectionEntity.h"
#include "EditorOrm/OrmModel/projectModel/CEntity.h"
#include "EditorOrm/OrmModel/projectModel/CInheritanceChild.h"
#include "EditorOrm/OrmModel/projectModel/CManyToManyAssociation.h"
#include "EditorOrm/OrmModel/projectModel/CModule.h"
#include "Logic/xmlSerialization/visualSerializer/visualSerializer.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using XmlSerialization::CProjectVisualSerializer;
using XmlSerialization::stProjectVisualSerializerCfg;

std::string S(const XString& text)
{
    // The length is passed along, so a comparison covers the whole text and not just the part
    // before a zero byte.
    return std::string(text.GetString(), text.GetLength());
}

// Hands back the message of the Velkor::CException that the call raises, or an empty string when
// it raises nothing, so a refusal that doesn't happen shows up as a text mismatch. Exceptions of
// other types pass through to gtest.
std::string Raised(const std::function<void()>& call)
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

// gtest builds a new fixture for each test, so records, queued entries and the destination flag of
// one test can't reach the next.
class VisualSerializerTest : public ::testing::Test
{
protected:
    VisualSerializerTest() : store("visualSerializer"), manager(store), serializer(manager)
    {
        document.NewDocument("maroka", Velkor::XmlNamespace());
        moduleDocument.NewDocument("maroka", Velkor::XmlNamespace());
    }
    // The element hangs under the project document's root and stands for the object's own element,
    // whose attributes are the inline ones.
    Velkor::XmlElement NewElement(const char* name) { return document.GetRootElement()->AddElement(name); }
    std::string Xml(Velkor::CXmlManipulator& doc)
    {
        std::string text = S(doc.GetRootElement()->SaveNodeToBuffer(true));
        return text;
    }
    // The order of these three fields matters: members are initialised as declared, the manager is
    // built on the store and the serializer on the manager.
    ModelTest::CModelStore store;
    ModelTest::CModelEntityManager manager;
    CProjectVisualSerializer serializer;
    Velkor::CXmlManipulator document;
    Velkor::CXmlManipulator moduleDocument;
};

TEST_F(VisualSerializerTest, ColumnAndTableNamesBecomeXmlNames)
{
    // One conversion serves columns and tables: a column loses its vis prefix, a table name has
    // none to lose. Digits stay with the word before them, so visSizeY2 gives size-y2 and
    // visCaption1PositionX gives caption1-position-x.
    const std::vector<std::pair<const char*, const char*>> names = {
        {"visSizeX", "size-x"},
        {"visSizeY2", "size-y2"},
        {"visPositionX", "position-x"},
        {"visBgColor", "bg-color"},
        {"visCaption1PositionX", "caption1-position-x"},
        {"visCenterPositionY", "center-position-y"},
        {"visHideDerived", "hide-derived"},
        {"visSplit", "split"},
        {"ManyToManyAssociation", "many-to-many-association"},
        {"ManyToManyAssociationEntity", "many-to-many-association-entity"},
        {"UniversalObject", "universal-object"},
        {"Entity", "entity"},
    };
    for (const auto& n : names)
        EXPECT_EQ(S(CProjectVisualSerializer::GetXmlAttributeNameFromFieldName(n.first)), n.second) << n.first;
}

TEST_F(VisualSerializerTest, ReadingPrefersVisualDataAndSkipsEntriesWithoutUuid)
{
    Velkor::XmlElement data = document.GetRootElement()->AddElement("visual-data");
    // Two entries share u-1 and must merge into one record with three values: position-x,
    // position-y and the empty hdr-color.
    data->AddElement("entity")->SetAttribute("uuid", "u-1")->SetAttribute("position-x", "10");
    data->AddElement("entity")
        ->SetAttribute("uuid", "u-1")
        ->SetAttribute("position-y", "20")
        ->SetAttribute("hdr-color", "");
    // This entry is still stored, which makes it the third record beside u-1 and u-2, but no
    // object can claim it, because loading refuses an empty uuid.
    data->AddElement("entity")->SetAttribute("position-x", "99");
    // Records are found by uuid alone, so a tag that fits no table is read like the others.
    data->AddElement("anything")->SetAttribute("uuid", "u-2")->SetAttribute("size-x", "5");
    serializer.ReadVisualDataFromXml(document.GetRootElement(), true);
    EXPECT_EQ(serializer.GetData().m_mapByUuid.size(), 3u);
    EXPECT_EQ(serializer.GetData().m_mapByUuid.at("u-1")->m_mapProjectDocumentValues.size(), 3u);

    OrmModel::XEntity entity;
    entity->SetUuid("u-1");
    Velkor::XmlElement element = NewElement("entity");
    // Three inline values, three outcomes: position-x loses to the stored 10, hdr-color is used
    // because the stored text is empty, and size-y is used because neither entry has it.
    element->SetAttribute("position-x", "1");
    element->SetAttribute("hdr-color", "#111111");
    element->SetAttribute("size-y", "4");
    serializer.LoadVisualAttributes(entity.GetPtr(), element);
    EXPECT_EQ(entity->GetVisPositionX(), 10);
    EXPECT_EQ(entity->GetVisPositionY(), 20);
    EXPECT_EQ(S(entity->GetVisHdrColor()), "#111111");
    EXPECT_EQ(entity->GetVisSizeY(), 4);
    // No source gives size-x, so the property isn't touched and the getter returns what it gives
    // for a column nobody has set.
    EXPECT_EQ(entity->GetVisSizeX(), 0x7FFFFFFE);

    // Another object of the same uuid-less kind takes only its own element's values.
    OrmModel::XEntity other;
    other->SetUuid("u-3");
    serializer.LoadVisualAttributes(other.GetPtr(), NewElement("entity"));
    EXPECT_EQ(other->GetVisPositionX(), 0x7FFFFFFE);
}

TEST_F(VisualSerializerTest, InlineWritingSkipsNullFalseAndEmptyValues)
{
    OrmModel::XEntity entity;
    entity->SetUuid("u-e");
    entity->SetVisPositionX(5);
    // An empty colour counts as no value, so hdr-color must be missing from the element below.
    entity->SetVisHdrColor("");
    entity->SetVisBgColor("#fff");
    Velkor::XmlElement element = NewElement("entity");
    // A default configuration writes inline, straight onto the element passed in.
    serializer.SaveVisualAttributes(entity.GetPtr(), element, stProjectVisualSerializerCfg());
    EXPECT_EQ(S(element->SaveNodeToBuffer(true)), "<entity position-x=\"5\" bg-color=\"#fff\"/>");

    OrmModel::XInheritanceChild child;
    child->SetUuid("u-c");
    // False is a flag's null value, so split is left out while hide-derived is written as 1.
    child->SetVisSplit(false);
    child->SetVisHideDerived(true);
    Velkor::XmlElement childElement = NewElement("inheritance-child");
    serializer.SaveVisualAttributes(child.GetPtr(), childElement, stProjectVisualSerializerCfg());
    EXPECT_EQ(S(childElement->SaveNodeToBuffer(true)), "<inheritance-child hide-derived=\"1\"/>");
    // Inline saving queues no record, so the flush must not leave an empty visual-data element
    // behind.
    serializer.FlushVisualDataToXml(document.GetRootElement());
    EXPECT_FALSE(document.GetRootElement()->GetFirstChildElemenByTagName("visual-data"));
}

TEST_F(VisualSerializerTest, ValuesGoToTheirDocumentInNameAndUuidOrder)
{
    OrmModel::XModule module;
    module->SetUuid("u-m");
    module->SetVisPositionX(1);
    module->SetVisPositionY(2);
    module->SetVisSizeX(30);
    module->SetVisBgColor("#abc");
    // Entity b is created and saved before a, so sorted output can be told from output in order of
    // saving.
    OrmModel::XEntity b;
    b->SetUuid("u-b");
    b->SetVisPositionX(7);
    OrmModel::XEntity a;
    a->SetUuid("u-a");
    a->SetVisSizeX(3);
    OrmModel::XManyToManyAssociation relation;
    relation->SetUuid("u-r");
    relation->SetVisColor("red");

    stProjectVisualSerializerCfg moduleCfg;
    // These two names go to the project document whatever the destination is; the module's size-x
    // and bg-color follow the destination.
    moduleCfg.m_setProjectDocumentAttributes = {"position-x", "position-y"};
    moduleCfg.m_eVisualDataMode = XmlSerialization::VisualDataByDestination;
    stProjectVisualSerializerCfg byDestination;
    byDestination.m_eVisualDataMode = XmlSerialization::VisualDataByDestination;
    stProjectVisualSerializerCfg toProject;
    toProject.m_eVisualDataMode = XmlSerialization::VisualDataProjectDocument;

    // Has to come before the saves, because the document of a value is decided when it is saved
    // and not when it is flushed.
    serializer.ConfigureVisualDataDestination(false);
    serializer.SaveVisualAttributes(module.GetPtr(), NewElement("module"), moduleCfg);
    serializer.SaveVisualAttributes(b.GetPtr(), NewElement("entity"), byDestination);
    serializer.SaveVisualAttributes(a.GetPtr(), NewElement("entity"), byDestination);
    // The element is called many-to-many, yet the entry below is many-to-many-association: entry
    // names come from the table name, and outside inline mode the element passed in is left alone.
    serializer.SaveVisualAttributes(relation.GetPtr(), NewElement("many-to-many"), toProject);
    // Writes only what was routed to the module document; the relation and the module's position
    // stay queued for the second flush.
    serializer.FlushVisualDataToXml(moduleDocument.GetRootElement());
    // Entries sort by name and then uuid, and attributes by name, so bg-color precedes size-x
    // although the size was set first.
    EXPECT_EQ(S(moduleDocument.GetRootElement()->GetFirstChildElemenByTagName("visual-data")->SaveNodeToBuffer(true)),
              "<visual-data><entity uuid=\"u-a\" size-x=\"3\"/><entity uuid=\"u-b\" position-x=\"7\"/>"
              "<module uuid=\"u-m\" bg-color=\"#abc\" size-x=\"30\"/></visual-data>");
    // The flush brings the destination back to the project document.
    OrmModel::XEntity late;
    late->SetUuid("u-0");
    late->SetVisPositionY(9);
    // The same configuration sent b and a to the module document; with the destination back at the
    // project document it now sends u-0 there.
    serializer.SaveVisualAttributes(late.GetPtr(), NewElement("entity"), byDestination);
    serializer.FlushVisualDataToXml(document.GetRootElement());
    // The module appears in both documents, but each value only once: a record keeps a separate
    // set of values for each document.
    EXPECT_EQ(S(document.GetRootElement()->GetFirstChildElemenByTagName("visual-data")->SaveNodeToBuffer(true)),
              "<visual-data><entity uuid=\"u-0\" position-y=\"9\"/>"
              "<many-to-many-association uuid=\"u-r\" color=\"red\"/>"
              "<module uuid=\"u-m\" position-x=\"1\" position-y=\"2\"/></visual-data>");
}

TEST_F(VisualSerializerTest, AnObjectWithoutUuidIsRefusedBothWays)
{
    OrmModel::XEntity entity;
    // An empty uuid and a missing uuid column are separate cases with separate messages.
    entity->SetUuid("");
    const std::string noUuid = "Error, trying to serialize visual attributes to object wihtout UUID";
    EXPECT_EQ(Raised([&] { serializer.LoadVisualAttributes(entity.GetPtr(), NewElement("entity")); }), noUuid);
    EXPECT_EQ(Raised([&] {
                  serializer.SaveVisualAttributes(entity.GetPtr(), NewElement("entity"),
                                                  stProjectVisualSerializerCfg());
              }),
              noUuid);
    // A membership object has no uuid column, so it is refused before any text is read. Loading
    // into a null object ends in the same branch, ahead of the first use of the pointer.
    OrmModel::XCollectionEntity membership;
    const std::string noBehaviour = "Error, trying to serialize visual attributes for object without UUIDable behavior";
    EXPECT_EQ(Raised([&] { serializer.LoadVisualAttributes(membership.GetPtr(), NewElement("collection-entity")); }),
              noBehaviour);
    EXPECT_EQ(Raised([&] { serializer.LoadVisualAttributes(nullptr, NewElement("entity")); }), noBehaviour);
}
} // namespace

// Each kind of object reads its own visual columns, whichever kinds the serializer read before.
TEST_F(VisualSerializerTest, EachKindOfObjectReadsItsOwnColumns)
{
    OrmModel::XEntity first;
    first->SetUuid("u-1");
    OrmModel::XModule module;
    module->SetUuid("u-m");
    OrmModel::XEntity second;
    second->SetUuid("u-2");
    Velkor::XmlElement firstElement = NewElement("entity");
    firstElement->SetAttribute("position-x", "4")->SetAttribute("hdr-color", "#111");
    Velkor::XmlElement moduleElement = NewElement("module");
    moduleElement->SetAttribute("size-x", "40")->SetAttribute("bg-color", "#222")->SetAttribute("hdr-color", "#333");
    Velkor::XmlElement secondElement = NewElement("entity");
    secondElement->SetAttribute("position-y", "6")->SetAttribute("size-x", "8");
    // The order entity, module, entity matters: column lists are cached by object type, so the
    // third load reuses the list made by the first, with the module's list added in between.
    serializer.LoadVisualAttributes(first.GetPtr(), firstElement);
    serializer.LoadVisualAttributes(module.GetPtr(), moduleElement);
    serializer.LoadVisualAttributes(second.GetPtr(), secondElement);
    EXPECT_EQ(first->GetVisPositionX(), 4);
    EXPECT_EQ(S(first->GetVisHdrColor()), "#111");
    EXPECT_EQ(module->GetVisSizeX(), 40);
    EXPECT_EQ(S(module->GetVisBgColor()), "#222");
    EXPECT_EQ(second->GetVisPositionY(), 6);
    EXPECT_EQ(second->GetVisSizeX(), 8);
    // The first entity got #111 in this column. The cache holds names only and the property
    // holders come from each object, so nothing may carry over.
    EXPECT_TRUE(second->GetVisHdrColor().IsNull());
}
