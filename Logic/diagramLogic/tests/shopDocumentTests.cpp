// The shop project document, with relations of every kind, loaded by the project loader into a
// store and drawn: every kind of object becomes its box, row or line, laid out without overlaps.
#include "Logic/diagramLogic/tests/projectFileLoad.h"
#include "Logic/xmlSerialization/projectLoader/tests/loaderTestSupport.h"

#include "Diagram/ERD/Collection.h"
#include "Diagram/ERD/CollectionRelation.h"
#include "Diagram/ERD/ForeignKeyRelation.h"
#include "Diagram/ERD/Model.h"
#include "Diagram/ERD/Table.h"
#include "Diagram/ERD/TableGroup.h"
#include "Logic/diagramLogic/diagramInitter.h"
#include "Logic/diagramLogic/diagramSerializerLoad.h"
#include "diagramStore.h"
#include "testing/vkTestExceptions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace ShopDocumentTest
{
// The number of diagram objects of each diagram type under an object.
void CountTypes(Diagram::CObject* object, std::map<long, int>& types)
{
    if (!object)
        return;
    ++types[static_cast<long>(object->GetDiagramType())];
    if (auto* model = dynamic_cast<Diagram::CDiagram*>(object))
    {
        for (auto* child : model->GetAreas().GetChildren())
            CountTypes(child, types);
        for (auto* child : model->GetRelations().GetChildren())
            CountTypes(child, types);
    }
    else if (auto* region = dynamic_cast<Diagram::ERD::CRegion*>(object))
        for (auto* child : region->GetChildren())
            CountTypes(child, types);
    else if (auto* table = dynamic_cast<Diagram::ERD::CTable*>(object))
        for (int group = 0; group < 3; ++group)
            for (const auto& row : table->GetGroup(group)->m_setSorted)
                CountTypes(row.second, types);
}
} // namespace ShopDocumentTest
using namespace ShopDocumentTest;

TEST(DiagramShopDocument, EveryKindOfTheLoadedShopIsDrawnWithoutOverlaps)
{
    LoaderTest::CLoaderStore s("diagramShopDocument");
    const std::string folder = s.CopyFixture("shop");
    std::unique_ptr<XmlSerialization::CProjectPreloader> preloader = s.Preload(folder + "/shop.xml");
    XmlSerialization::CProjectLoader loader(s.manager, Serialization::enmLoaderModeProject);
    OrmModel::XProject project = loader.LoadProject(*preloader, s.cfg, true);
    ASSERT_FALSE(project.IsEmpty());
    // Every row the load wrote is new to the diagram.
    for (const char* table :
         {"Project", "Module", "Region", "Entity", "Field", "Comment", "UniversalObject", "Collection",
          "CollectionEntity", "Association", "AssociationCollection", "ManyToManyAssociation",
          "ManyToManyAssociationEntity", "InheritanceChild", "Embedded", "EmbeddedCollection"})
        s.store.keeper.Exec((std::string("UPDATE ") + table + " SET tmpDirtyFlag = 1").c_str());

    DiagramLogicTest::CBoundModel model;
    Logic::CDiagramInitter().InitDiagram(*model);
    Logic::stLoaderSettings settings;
    settings.m_bVariedRelationLineColors = true;
    EXPECT_EQ("<no exception>", VkTest::MessageOf([&] {
                  Logic::CDiagramSerializerLoad load(*model, s.manager, settings);
                  load.LoadFromProjectById(static_cast<long>(project->GetId()));
              }));
    std::map<long, int> types;
    CountTypes(model.model, types);
    // Associations, association collection, embedded, embedded collection, inheritance, comment,
    // many-to-many row and sides, universal object, collection and collection member.
    for (long type : {7L, 8L, 9L, 10L, 11L, 12L, 13L, 14L, 15L, 16L, 17L})
        EXPECT_GT(types[type], 0) << "diagram type " << type;
    // The association lines by caption: their to-end symbols follow the flags.
    std::map<std::string, int> toEnds;
    for (auto* relation : model->GetRelations().GetChildren())
        if (auto* line = dynamic_cast<Diagram::ERD::CForeignKeyRelation*>(relation))
            if (line->GetDiagramType() == 7 && line->m_captionVisible)
                toEnds[line->m_captionText.toStdString()] = line->m_secondSymbol->m_symbolType;
    EXPECT_EQ((std::map<std::string, int>{{"bills", 3}, {"pays", 0}, {"receives", 2}}), toEnds);
    int boxes = 0;
    DiagramLogicTest::ExpectPlacedWithoutOverlaps(model.model, boxes);
    EXPECT_GT(boxes, 10);
}

TEST(DiagramShopDocument, StoredCaptionPlacesHiddenDerivedRowsAndANamelessCollectionOfADocument)
{
    LoaderTest::CLoaderStore s("diagramZooDocument");
    const std::string folder = s.CopyFixture("zoo");
    OrmModel::XProject project = DiagramLogicTest::LoadProjectFile(s, folder + "/zoo.xml");
    ASSERT_FALSE(project.IsEmpty());
    auto uidOf = [&](const char* table, const char* uuid) {
        const std::vector<std::string> rows =
            s.store.keeper.Rows((std::string("SELECT uid FROM ") + table + " WHERE uuid = '" + uuid + "'").c_str());
        return rows.size() == 1 ? std::stol(rows[0]) : -1L;
    };
    // The loader refuses a collection without name; the store then loses its local name.
    s.store.keeper.Exec("UPDATE Collection SET localName = NULL WHERE uuid = 'u-nameless'");
    DiagramLogicTest::CBoundModel model;
    Logic::CDiagramInitter().InitDiagram(*model);
    Logic::stLoaderSettings settings;
    EXPECT_EQ("<no exception>", VkTest::MessageOf([&] {
                  Logic::CDiagramSerializerLoad load(*model, s.manager, settings);
                  load.LoadFromProjectById(static_cast<long>(project->GetId()));
              }));

    // The split association keeps the caption places of the visual data.
    auto* feeds = DiagramLogicTest::Find<Diagram::ERD::CForeignKeyRelation>(*model, uidOf("Association", "u-feeds"));
    ASSERT_NE(nullptr, feeds);
    EXPECT_TRUE(feeds->IsSplit());
    EXPECT_EQ("feeds", feeds->m_captionText.toStdString());
    EXPECT_EQ(Diagram::CPosition(10, -20), feeds->GetCaptionPosition());
    EXPECT_EQ(Diagram::CPosition(30, 40), feeds->GetCaptionSecondPosition());
    EXPECT_EQ((std::vector<std::string>{"1|10|-20|30|40|5|6"}),
              s.store.keeper.Rows("SELECT visSplit, visCaption1PositionX, visCaption1PositionY, visCaption2PositionX, "
                                  "visCaption2PositionY, visCenterPositionX, visCenterPositionY FROM Association "
                                  "WHERE uuid = 'u-feeds'"));

    // The dog hides the rows it inherits, the cat shows them; the base box is untouched.
    using Diagram::ERD::CTable;
    auto* animal = DiagramLogicTest::Find<CTable>(*model, uidOf("Entity", "u-animal"));
    auto* cat = DiagramLogicTest::Find<CTable>(*model, uidOf("Entity", "u-cat"));
    auto* dog = DiagramLogicTest::Find<CTable>(*model, uidOf("Entity", "u-dog"));
    ASSERT_TRUE(animal && cat && dog);
    EXPECT_TRUE(cat->GetGroup(1)->m_shown);
    EXPECT_FALSE(dog->GetGroup(1)->m_shown);
    EXPECT_TRUE(animal->GetGroup(1)->m_shown);
    // The base's own rows, its discriminator among them.
    const std::vector<std::string> inherited = DiagramLogicTest::RowNames(*model, uidOf("Entity", "u-animal"), 0);
    EXPECT_EQ(inherited, DiagramLogicTest::RowNames(*model, uidOf("Entity", "u-cat"), 1));
    EXPECT_EQ(inherited, DiagramLogicTest::RowNames(*model, uidOf("Entity", "u-dog"), 1));
    EXPECT_EQ(3u, inherited.size());

    // The collection without a name has no title, its member line no caption.
    const long nameless = uidOf("Collection", "u-nameless");
    auto* collection = DiagramLogicTest::Find<Diagram::ERD::CCollection>(*model, nameless);
    ASSERT_NE(nullptr, collection);
    EXPECT_EQ("", collection->m_name.toStdString());
    int members = 0;
    for (auto* relation : model->GetRelations().GetChildren())
        if (auto* line = dynamic_cast<Diagram::ERD::CCollectionRelation*>(relation))
        {
            ++members;
            EXPECT_EQ(nameless, line->m_firstObject->GetUID());
            EXPECT_FALSE(line->m_captionVisible);
        }
    EXPECT_EQ(1, members);
    int boxes = 0;
    DiagramLogicTest::ExpectPlacedWithoutOverlaps(model.model, boxes);
    EXPECT_EQ(1 + 4 + 1, boxes);
}
