/*
 * Turns test objects into text values and back, through an ordered list and through a map keyed by
 * field name, and compares the results. The first test takes a project with a single key through
 * both forms. The second covers a two-column key built from links, a list of the wrong length and
 * an empty map. Each test registers the schema before it touches an entity or object.
 */
#include "ormTestSupport.h"
#include "schema/testSchemaObjects.h"

#include "vkLibraries/vkOrm/utility/ormObjectSerializer.h"

#include <gtest/gtest.h>

using namespace TestSchema;
using namespace Velkor::Orm;
using namespace Velkor::Orm::Utility;

namespace
{
// Copies the values into standard strings, so that a whole list can be compared with one
// expectation.
std::vector<std::string> Texts(const TlistObjectFieldValues& list)
{
    std::vector<std::string> texts;
    for (const XString& value : list)
        texts.push_back(value.GetString());
    return texts;
}
} // namespace

TEST(OrmObjectSerializer, ValuesRoundTripThroughTheListAndTheMap)
{
    RegisterTestSchema();
    CProject project;
    project.SetId(12);
    project.SetName("Atlas");
    project.SetDescription("maps");
    project.SetVersion(3);
    project.SetActive(true);
    project.SetPublished(1);

    // The names fix the expected order and count. The link column main_diagram_id is one of the
    // seven although this project has no main diagram, so the value list must also have seven
    // entries.
    TlistObjectFieldValues names, values;
    COrmObjectSerializer::SerializeObjectFieldNamesToList(CProjectEntity::Get(), names);
    EXPECT_EQ(Texts(names), (std::vector<std::string>{"id", "name", "description", "version", "active", "published",
                                                      "main_diagram_id"}));
    COrmObjectSerializer::SerializeObjectFieldValuesToList(CProjectEntity::Get(), &project, values,
                                                           SerializationCurrent, 0);
    ASSERT_EQ(values.size(), names.size());
    EXPECT_EQ(std::string(COrmObjectSerializer::SerializeObjectPkToHash(&project, SerializationCurrent).GetString()),
              "12");

    CProject copy;
    COrmObjectSerializer::FillObjectFromOrderedList(&copy, values, 0);
    EXPECT_EQ(copy.GetId(), 12);
    EXPECT_STREQ(copy.GetName().GetString(), "Atlas");
    EXPECT_STREQ(copy.GetDescription().GetString(), "maps");
    EXPECT_EQ(copy.GetVersion(), 3);
    // The flag was set with true but is read back as the number 1.
    EXPECT_EQ(copy.GetActive(), 1);
    EXPECT_EQ(copy.GetPublished(), 1);

    TmapObjectValues map;
    COrmObjectSerializer::SerializeObjectToMap(CProjectEntity::Get(), &project, map, SerializationCurrent);
    EXPECT_STREQ(map[XString("name")].GetString(), "Atlas");
    CProject fromMap;
    COrmObjectSerializer::FillObjectFromMap(CProjectEntity::Get(), &fromMap, map);
    TlistObjectFieldValues again;
    COrmObjectSerializer::SerializeObjectFieldValuesToList(CProjectEntity::Get(), &fromMap, again, SerializationCurrent,
                                                           0);
    // Comparing the serialized lists checks all seven fields at once, including the link column
    // that was never set.
    EXPECT_EQ(Texts(again), Texts(values));
}

TEST(OrmObjectSerializer, CompositeKeysAndSizeErrors)
{
    RegisterTestSchema();
    // The key columns come from the links: the holder takes key and link values, the list
    // gives one value per field.
    CDiagramTag link;
    COrmObjectSerializer::FillObjectFromOrderedList(
        &link, TlistObjectFieldValues{XString("3"), XString("8"), XString("3"), XString("8")}, 0);
    TlistObjectFieldValues values;
    COrmObjectSerializer::SerializeObjectFieldValuesToList(CDiagramTagEntity::Get(), &link, values,
                                                           SerializationCurrent, 0);
    // Four values went in, key and link values for each column, but only the two fields come out.
    // The key hash joins them with a comma, giving "3,8".
    EXPECT_EQ(Texts(values), (std::vector<std::string>{"3", "8"}));
    EXPECT_EQ(std::string(COrmObjectSerializer::SerializeObjectPkToHash(&link, SerializationCurrent).GetString()),
              "3,8");

    CProject project;
    // Set before the failing call, so the last check shows that the size is tested before any
    // field is overwritten.
    project.SetName("kept");
    TlistObjectFieldValues tooMany;
    COrmObjectSerializer::SerializeObjectFieldValuesToList(CProjectEntity::Get(), &project, tooMany,
                                                           SerializationCurrent, 0);
    // Taken before the extra value is added. With the project's seven fields, the message must
    // name 7 and 8.
    const size_t size = tooMany.size();
    tooMany.push_back(XString("extra"));
    EXPECT_EQ(OrmTest::ThrownMessage([&] { COrmObjectSerializer::FillObjectFromOrderedList(&project, tooMany, 0); }),
              "Can't fill object with data, different object size [" + std::to_string(size) + "] and data size [" +
                  std::to_string(size + 1) + "]");
    EXPECT_STREQ(project.GetName().GetString(), "kept");

    TmapObjectValues empty;
    CTag blank;
    COrmObjectSerializer::FillObjectFromMap(CTagEntity::Get(), &blank, empty);
    // Filling from a map is not read-only for the map: it started empty and ends with one entry
    // for each field of the entity.
    EXPECT_EQ(empty.size(), CTagEntity::Get().GetAllFieldsCount());
}
