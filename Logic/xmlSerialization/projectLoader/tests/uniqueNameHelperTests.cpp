// Namespaces and names of loaded objects derived from their attributes and their parent's
// namespace, and the map of names that created objects received instead.
#include "EditorBase/OrmModel/tests/modelTestSupport.h"
#include "Logic/xmlSerialization/projectLoader/projectLoaderUniqueNameHelper.h"
#include "testing/vkTestStrings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using VkTest::Null;
using VkTest::Shown;
using XmlSerialization::CProjectLoaderUniqueNameHelper;

// "~" stands for the null string in the tables below.
XString T(const char* text)
{
    return std::string(text) == "~" ? Null() : XString(text);
}

class UniqueNameHelperTest : public ::testing::Test
{
protected:
    UniqueNameHelperTest()
        : store("uniqueNameHelper"), manager(store), project(manager, Serialization::enmLoaderModeProject),
          insert(manager, Serialization::enmLoaderModeInsert)
    {
    }
    ModelTest::CModelStore store;
    ModelTest::CModelEntityManager manager;
    CProjectLoaderUniqueNameHelper project;
    CProjectLoaderUniqueNameHelper insert;
};

TEST_F(UniqueNameHelperTest, NamespacesFollowTheFirstRuleThatApplies)
{
    struct Case
    {
        const char* local;
        const char* ns;
        const char* parent;
        const char* expectedLocal;
        const char* expectedFull;
    };
    const std::vector<Case> cases = {
        {"Model", "\\Whatever", "\\App", "Model", "\\App\\Model"},
        {"Model", "~", "~", "Model", "Model"},
        {"~", "\\App\\Model", "\\App", "Model", "\\App\\Model"},
        {"", "\\App", "\\App", "~", "\\App"},
        {"~", "Model", "\\App", "Model", "\\App\\Model"},
        {"~", "\\Other\\Model", "\\App", "\\Other\\Model", "\\Other\\Model"},
        {"~", "~", "\\App", "~", "\\App"},
        {"", "", "\\", "~", "\\"},
        // A null parent: an absolute namespace stays whole, a relative one is the local part.
        {"~", "\\App", "~", "\\App", "\\App"},
        {"~", "Model", "~", "Model", "Model"},
        // Under the root namespace an absolute namespace keeps its path below the root.
        {"~", "\\App\\Model", "\\", "App\\Model", "\\App\\Model"},
        // The prefix test is textual and case-sensitive.
        {"~", "\\app\\Model", "\\App", "\\app\\Model", "\\app\\Model"},
    };
    for (const Case& c : cases)
    {
        const XmlSerialization::stNamespaceDefs d =
            project.CalculateAndValidateNamespace(T(c.local), T(c.ns), T(c.parent));
        const std::string label = std::string(c.local) + " | " + c.ns + " | " + c.parent;
        EXPECT_EQ(Shown(d.parentNamespace), Shown(T(c.parent))) << label;
        EXPECT_EQ(Shown(d.localNamespace), Shown(T(c.expectedLocal))) << label;
        EXPECT_EQ(Shown(d.fullNamespace), Shown(T(c.expectedFull))) << label;
    }
}

TEST_F(UniqueNameHelperTest, FullNamesFromLocalNamesOrNames)
{
    struct Case
    {
        const char* parent;
        const char* fullNs;
        const char* localName;
        const char* name;
        bool underFull;
        const char* expectedLocalNs;
        const char* expectedLocal;
        const char* expectedFull;
        const char* nameAfter;
    };
    const std::vector<Case> cases = {
        // Entities under their full namespace.
        {"\\App", "\\App\\Model", "User", "ignored", true, "Model", "User", "\\App\\Model\\User", "ignored"},
        {"\\App", "\\App\\Model", "~", "User", true, "Model", "User", "\\App\\Model\\User", "\\App\\Model\\User"},
        {"\\App", "\\App\\Model", "", "\\App\\Model\\User", true, "Model", "User", "\\App\\Model\\User",
         "\\App\\Model\\User"},
        {"\\App", "\\App", "~", "\\App\\User", true, "~", "User", "\\App\\User", "\\App\\User"},
        // A name outside the parent namespace leaves both local parts null.
        {"\\App", "\\App", "~", "\\Other\\User", true, "~", "~", "\\Other\\User", "\\Other\\User"},
        // Modules join their local name to the parent (root) namespace.
        {"\\", "\\Shop", "Core", "~", false, "Model", "Core", "\\Core", "~"},
        {"\\", "\\Shop", "~", "Core", false, "Model", "Core", "\\Core", "\\Core"},
        // Neither name: both stay empty.
        {"\\App", "\\App", "~", "~", true, "Model", "", "", "~"},
        {"\\App", "\\App", "", "", true, "Model", "", "", ""},
    };
    for (const Case& c : cases)
    {
        XmlSerialization::stNamespaceDefs d;
        d.parentNamespace = T(c.parent);
        d.localNamespace = XString("Model");
        d.fullNamespace = T(c.fullNs);
        XString name = T(c.name);
        const XmlSerialization::stFullNameDef f =
            project.CalculateAndValidateFullName(d, T(c.localName), name, c.underFull);
        const std::string label = std::string(c.localName) + " | " + c.name;
        EXPECT_EQ(Shown(f.parentNamespace), Shown(T(c.parent))) << label;
        EXPECT_EQ(Shown(f.fullNamespace), Shown(T(c.fullNs))) << label;
        EXPECT_EQ(Shown(f.localNamespace), Shown(T(c.expectedLocalNs))) << label;
        EXPECT_EQ(Shown(f.localName), Shown(T(c.expectedLocal))) << label;
        EXPECT_EQ(Shown(f.fullName), Shown(T(c.expectedFull))) << label;
        EXPECT_EQ(Shown(name), Shown(T(c.nameAfter))) << label;
    }

    const XmlSerialization::stFullNameDef plain = project.CalculateAndValidateNonNamespacedName("title");
    EXPECT_EQ(Shown(plain.localName), "title");
    EXPECT_EQ(Shown(plain.fullName), "title");
    EXPECT_EQ(Shown(plain.fullNamespace), "");
    const XmlSerialization::stFullNameDef fresh;
    EXPECT_EQ(Shown(fresh.parentNamespace) + Shown(fresh.localName) + Shown(fresh.fullName), "");
}

TEST_F(UniqueNameHelperTest, RenamedObjectsRedirectLaterReferences)
{
    const char* entityKind = "entity-kind";
    const char* collectionKind = "collection-kind";
    XmlSerialization::stFullNameDef user;
    user.fullNamespace = "\\App";
    user.localName = "User";
    user.fullName = "\\App\\User";

    // A name that kept its local part records nothing.
    XmlSerialization::stFullNameDef same = insert.CheckAndUpdateFullNameDefBy(user, "\\App\\User", entityKind);
    EXPECT_EQ(Shown(same.localName), "User");
    EXPECT_TRUE(insert.GetRenamedNames().empty());
    EXPECT_EQ(Shown(insert.UpdateRerefencedNameByRenammedMap("User", entityKind)), "User");

    XmlSerialization::stFullNameDef renamed = insert.CheckAndUpdateFullNameDefBy(user, "\\App\\User2", entityKind);
    EXPECT_EQ(Shown(renamed.localName), "User2");
    EXPECT_EQ(Shown(renamed.fullName), "\\App\\User");
    EXPECT_EQ(Shown(renamed.fullNamespace), "\\App");
    EXPECT_EQ(Shown(insert.GetRenamedNames().at(entityKind).at("\\App\\User")), "\\App\\User2");

    XmlSerialization::stFullNameDef other = user;
    other.fullName = "\\B\\User";
    insert.CheckAndUpdateFullNameDefBy(other, "\\B\\User3", entityKind);
    XmlSerialization::stFullNameDef first = user;
    first.fullName = "\\A\\User";
    insert.CheckAndUpdateFullNameDefBy(first, "\\A\\User4", entityKind);

    struct Case
    {
        const char* reference;
        const char* kind;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"\\App\\User", entityKind, "\\App\\User2"},
        // A bare name matches by its last segments, the first key in order winning.
        {"User", entityKind, "\\A\\User4"},
        {"App\\User", entityKind, "\\App\\User2"},
        // A name with a leading backslash is matched only as a key.
        {"\\User", entityKind, "\\User"},
        {"Order", entityKind, "Order"},
        {"ser", entityKind, "ser"},
        // Another kind has its own map.
        {"\\App\\User", collectionKind, "\\App\\User"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shown(insert.UpdateRerefencedNameByRenammedMap(c.reference, c.kind)), c.expected) << c.reference;
    // The same kind text at another address is another kind.
    const std::string copy(entityKind);
    EXPECT_EQ(Shown(insert.UpdateRerefencedNameByRenammedMap("\\App\\User", copy.c_str())), "\\App\\User");
}
} // namespace
