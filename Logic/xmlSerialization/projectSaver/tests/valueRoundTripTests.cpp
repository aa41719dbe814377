// Values and orders that a load, a save and a second load keep: tri-state flags set to false,
// empty descriptions, and the module order of a project whose module files stand between its
// inline modules.
#include "Logic/xmlSerialization/projectSaver/tests/saverTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using namespace SaverTest;

const char kValuesProject[] = R"X(<maroka version="1.1.3.1584" name="P" description="" mvc="Symfony" orm="Doctrine2">
  <module name="First" namespace="\First" uuid="u-first" description="">
    <entity name="A" uuid="u-a" description="">
      <field name="id" type="integer" primary="true" uuid="u-a-id"/>
      <field name="b_id" type="integer" description="" uuid="u-a-b"/>
    </entity>
    <entity name="B" uuid="u-b"><field name="id" type="integer" primary="true" uuid="u-b-id"/></entity>
    <association from="A" to="B" owner-alias="b" many-owner="false" many-inverse="false" description="" uuid="u-ab">
      <association-field from="b_id" to="id" uuid="u-ab-pair"/>
    </association>
    <association from="B" to="A" owner-alias="a" many-owner="true" uuid="u-ba">
      <association-field from="id" to="id" uuid="u-ba-pair"/>
    </association>
  </module>
  <external-module storage-path="second.module.xml"/>
  <module name="Third" namespace="\Third" uuid="u-third"/>
  <external-module storage-path="fourth.module.xml"/>
  <module name="Fifth" namespace="\Fifth" uuid="u-fifth"/>
</maroka>)X";

std::string ValuesModuleFile(const char* name, const char* uuid)
{
    return std::string(R"(<maroka version="1.1.3.1584" mvc="Symfony" orm="Doctrine2"><module name=")") + name +
           R"(" namespace="\)" + name + R"(" uuid=")" + uuid + R"(" description=""/></maroka>)";
}

// What the store holds of the values and orders under test.
std::vector<std::string> HeldValues(CLoaderStore& s)
{
    s.manager.Flush();
    std::vector<std::string> rows;
    for (const char* query :
         {"SELECT 'project', description IS NULL, quote(description) FROM Project",
          "SELECT 'modules', group_concat(name, ',') FROM (SELECT name FROM Module ORDER BY id)",
          "SELECT 'module', name, quote(description) FROM Module ORDER BY uuid",
          "SELECT 'entity', name, quote(description) FROM Entity ORDER BY uuid",
          "SELECT 'field', name, quote(description) FROM Field ORDER BY uuid",
          "SELECT 'association', uuid, quote(manyOwners), quote(manyInverse), quote(description) FROM Association "
          "ORDER BY uuid"})
        for (const std::string& row : s.Rows(query))
            rows.push_back(row);
    return rows;
}

TEST(ValueRoundTrip, FalseFlagsEmptyDescriptionsAndTheModuleOrderStay)
{
    CLoaderStore first("valueRoundTripFirst");
    const std::string base = first.folder.path().toStdString();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(base + "/source")));
    WriteFile(base + "/source/project.maroka", kValuesProject);
    WriteFile(base + "/source/second.module.xml", ValuesModuleFile("Second", "u-second"));
    WriteFile(base + "/source/fourth.module.xml", ValuesModuleFile("Fourth", "u-fourth"));
    OrmModel::XProject loaded = LoadFile(first, base + "/source/project.maroka");
    const std::vector<std::string> expected = {
        "project|0|''",
        "modules|\\First,\\Second,\\Third,\\Fourth,\\Fifth",
        "module|\\Fifth|NULL",
        "module|\\First|''",
        "module|\\Fourth|''",
        "module|\\Second|''",
        "module|\\Third|NULL",
        "entity|\\First\\A|''",
        "entity|\\First\\B|NULL",
        "field|b_id|''",
        "field|id|NULL",
        "field|id|NULL",
        "association|u-ab|0|0|''",
        "association|u-ba|1|0|NULL",
    };
    EXPECT_EQ(HeldValues(first), expected);

    CProjectSaver(first.manager, 0).SaveToFolder(loaded, Velkor::CFilePath((base + "/A/project.maroka").c_str()));
    EXPECT_EQ(XmlLint(base + "/A/project.maroka", "string(//association[@uuid='u-ab']/@many-owner)"), "false");
    EXPECT_EQ(XmlLint(base + "/A/project.maroka", "count(//entity[@uuid='u-a']/@description)"), "1");
    CLoaderStore second("valueRoundTripSecond");
    OrmModel::XProject reloaded = LoadFile(second, base + "/A/project.maroka");
    EXPECT_EQ(HeldValues(second), expected);
    CProjectSaver(second.manager, 0).SaveToFolder(reloaded, Velkor::CFilePath((base + "/B/project.maroka").c_str()));
    EXPECT_EQ(Canonical(base + "/A/project.maroka"), Canonical(base + "/B/project.maroka"));
}
} // namespace
