#include "Logic/projectCfgSettingsStorage/projectCfgSettingsStorage.h"

#include "testing/vkTestStrings.h"

#include <gtest/gtest.h>

using VkTest::Shown;

TEST(ProjectCfgSettingsStorage, KeysWithAndWithoutLeadingSlashAreOneEntry)
{
    Logic::CProjectCfgSettingsStorage storage;
    storage.SetValue(XString("export-namespace"), XString("App"));
    for (const char* key : {"export-namespace", "/export-namespace"})
    {
        bool found = false;
        EXPECT_EQ("App", Shown(storage.GetValue(XString(key), found))) << key;
        EXPECT_TRUE(found) << key;
        EXPECT_TRUE(storage.HasValue(XString(key))) << key;
    }
    storage.SetValue(XString("/export-namespace"), XString("Other"));
    std::set<XString> keys;
    storage.FillSetOfAllAvailableProperties(keys);
    EXPECT_EQ(1u, keys.size());
    EXPECT_EQ("Other", Shown(storage.GetValue(XString("export-namespace"))));

    bool found = true;
    EXPECT_EQ("<null>", Shown(storage.GetValue(XString("missing"), found)));
    EXPECT_FALSE(found);

    storage.RemoveValue(XString("export-namespace"));
    EXPECT_FALSE(storage.HasValue(XString("/export-namespace")));
    storage.SetValue(XString("a"), XString(""));
    storage.FlushStorage();
    EXPECT_EQ("", Shown(storage.GetValue(XString("a"))));
    storage.Clear();
    EXPECT_FALSE(storage.HasValue(XString("a")));
}
