/*
 * These tests build small query trees and check what the metadata visitors make of them. Trees are
 * put together from a local container node and the library's leaf objects, each container owning
 * what is added to it. Two helpers turn a tree into its bracketed prefix text or its XML, and the
 * tests compare those strings whole, so a change of one separator or escape shows. Other tests run
 * visitors directly, to follow the order of the hooks, the collected variables, the error messages
 * and the use of the XML document by a stylesheet.
 */
#include "vkCore/vkDataStructures/metadata/metadataVisitors.h"
#include "vkCore/vkXmlManipulator/XsltManipulator.h"
#include "testing/vkTestExceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Velkor;
using namespace Velkor::Metadata;
using Velkor::Containers::ITreeContainer;
using Velkor::Containers::ITreeObject;

namespace
{
// A query node with a row of slots; a null slot is empty.
class CNode : public BaseObject, public ITreeContainer
{
public:
    explicit CNode(const char* name, const char* value = nullptr) : m_name(name), m_value(value) {}
    // The slots hold unique pointers, so a copy has to clone each child. An empty slot is copied
    // as an empty slot, which keeps every later child at its index.
    CNode(const CNode& other) : BaseObject(other), ITreeContainer(), m_name(other.m_name), m_value(other.m_value)
    {
        for (auto& slot : other.m_slots)
            m_slots.emplace_back(slot ? static_cast<BaseObject*>(slot->Clone()) : nullptr);
    }
    CNode* Clone() const override { return new CNode(*this); }
    const char* GetStringName() const override { return m_name.c_str(); }
    // A null value is handed on as null and not as an empty string, because the output tells them
    // apart: a null leaf prints as "-" in the prefix form and is left out of the XML attributes.
    XString GetStringValue() const override { return XString(m_value.IsNull() ? nullptr : m_value.GetString()); }

    size_t GetChildObjectsCount() const override { return m_slots.size(); }
    // An empty slot gives a null pointer, while an index past the last slot throws
    // std::out_of_range from at().
    const ITreeObject* GetChildObject(size_t index) const override { return m_slots.at(index).get(); }
    bool HasChildObject(size_t index) const override { return m_slots.at(index) != nullptr; }
    // One flag answers for all slots. With m_required set, an empty slot makes the walk throw
    // instead of being passed over.
    bool IsChildObjectOptional(size_t index) const override { return !m_required; }
    bool StoreChildrenAsElements() const override { return m_asElements; }
    bool IsStateValid() const override { return m_valid; }

    // Takes ownership of the child and returns this node, so that a whole tree can be written as
    // one expression whose result is its root.
    CNode* Add(BaseObject* child)
    {
        m_slots.emplace_back(child);
        return this;
    }
    CNode* AddEmpty()
    {
        m_slots.emplace_back();
        return this;
    }

    std::string m_name;
    XString m_value;
    std::vector<std::unique_ptr<BaseObject>> m_slots;
    bool m_required = false;
    bool m_asElements = false;
    bool m_valid = true;
};

// A leaf that is also a variable: its value shows as the placeholder [[?]] unless the caller asks
// for values. An encapsulated one gets [E] after the placeholder in the prefix form.
class CVariable : public NammedStringObject, public IVariablableObject
{
public:
    CVariable(const char* name, const char* value, bool encapsulated)
        : NammedStringObject(name, value), m_encapsulated(encapsulated)
    {
    }
    CVariable* Clone() const override { return new CVariable(*this); }
    bool IsEncapsuledVariable() const override { return m_encapsulated; }
    bool m_encapsulated;
};

// Returns the pointer it was given, so a child can be disabled inside an Add call; ownership
// passes on to that call.
BaseObject* Disabled(BaseObject* object)
{
    object->SetEnabled(false);
    return object;
}

using VkTest::MessageOf;

std::string Prefix(const BaseObject& tree, bool showValues = false)
{
    return std::string(tree.ShowAsString(ShowAsStringPrefix, true, showValues).GetString());
}
std::string Xml(const BaseObject& tree, bool packed = true, bool exportVariables = false)
{
    return std::string(tree.ShowAsString(ShowAsXml, packed, exportVariables).GetString());
}
} // namespace

TEST(MetadataTest, PrefixForm)
{
    struct Case
    {
        const char* what;
        // Shared, because the vector copies its cases out of the initializer list and a unique
        // pointer could not be copied.
        std::shared_ptr<BaseObject> tree;
        bool showValues;
        const char* expected;
    };
    auto node = [](const char* name, const char* value = nullptr) { return new CNode(name, value); };
    // An empty slot prints nothing but still counts for separators: an empty slot followed by x
    // gives "[; x -]". A disabled child takes its separator with it, so Gone followed by b gives
    // "[b 2]". A container without slots has no inner brackets, one with only empty slots has
    // "[]". The limit 4294967296 is 2 to the power 32, which a 32-bit size would lose.
    const std::vector<Case> cases = {
        {"leaves of every kind",
         std::shared_ptr<BaseObject>(node("Select")
                                         ->Add(new NammedStringObject("table", "users"))
                                         ->Add(new NammedBoolObject("distinct", true))
                                         ->Add(new NammedNumericObject("offset", -5))
                                         ->Add(new NammedSizeObject("limit", 4294967296ull))),
         false, "[Select [table users; distinct true; offset -5; limit 4294967296]]"},
        {"no slots: no brackets", std::shared_ptr<BaseObject>(node("Empty")), false, "[Empty ]"},
        {"only empty slots", std::shared_ptr<BaseObject>(node("Box")->AddEmpty()->AddEmpty()), false, "[Box []]"},
        {"empty first slot still separates",
         std::shared_ptr<BaseObject>(node("Box")->AddEmpty()->Add(new NammedStringObject("x", nullptr))), false,
         "[Box [; x -]]"},
        {"empty middle slot",
         std::shared_ptr<BaseObject>(
             node("Box")->Add(new NammedBoolObject("a", false))->AddEmpty()->Add(new NammedStringObject("b", ""))),
         false, "[Box [a false; b ]]"},
        {"container value and nesting",
         std::shared_ptr<BaseObject>(node("Where", "x")->Add(node("And")->Add(new NammedNumericObject("n", 1)))), false,
         "[Where x[And [n 1]]]"},
        {"variables as placeholders",
         std::shared_ptr<BaseObject>(
             node("Args")->Add(new CVariable("p", "secret", false))->Add(new CVariable("q", "x", true))),
         false, "[Args [p [[?]]; q [[?]][E]]]"},
        {"variables with values", std::shared_ptr<BaseObject>(node("Args")->Add(new CVariable("p", "secret", false))),
         true, "[Args [p secret]]"},
        {"disabled child and its separator vanish",
         std::shared_ptr<BaseObject>(node("Box")
                                         ->Add(Disabled(node("Gone")->Add(new NammedStringObject("x", "1"))))
                                         ->Add(new NammedStringObject("b", "2"))),
         false, "[Box [b 2]]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Prefix(*c.tree, c.showValues)) << c.what;
}

TEST(MetadataTest, XmlForm)
{
    CNode tree("SelectQuery");
    tree.Add(new NammedStringObject("tableName", "users"))
        ->Add(new NammedStringObject("missing", nullptr))
        ->Add(new NammedStringObject("alias", ""))
        ->Add(new CVariable("param", "secret", false))
        ->Add((new CNode("WhereCondition", "a < b & c"))->Add(new NammedNumericObject("depth", 2)))
        ->Add(Disabled(new CNode("Hidden")))
        ->Add(new CNode("OrderBy", ""));
    // Names change from camel case to lower case with hyphens, tableName to table-name. Leaves
    // become attributes, the null one left out and the empty one kept; containers become child
    // elements with their value as escaped text. An empty value leaves a self-closing element.
    EXPECT_EQ("<select-query table-name=\"users\" alias=\"\" param=\"[[?]]\">"
              "<where-condition depth=\"2\">a &lt; b &amp; c</where-condition><order-by/></select-query>",
              Xml(tree));
    EXPECT_EQ("<select-query table-name=\"users\" alias=\"\" param=\"secret\">"
              "<where-condition depth=\"2\">a &lt; b &amp; c</where-condition><order-by/></select-query>",
              Xml(tree, true, true));
    const std::string indented = Xml(tree, false, true);
    EXPECT_EQ(std::string::npos, indented.find("<?xml"));
    EXPECT_NE('\n', indented.back());
    // A direct child of the root stands on its own line, two spaces in.
    EXPECT_NE(std::string::npos, indented.find("\n  <where-condition"));

    CNode elements("Box", "text");
    // With this flag the leaves become child elements instead of attributes, after the container's
    // own text.
    elements.m_asElements = true;
    elements.Add(new NammedStringObject("name", "n"))->Add(new NammedBoolObject("flag", false));
    EXPECT_EQ("<box>text<name>n</name><flag>false</flag></box>", Xml(elements));

    // A leaf at the root has no parent element to carry it as an attribute, so it becomes an
    // element itself.
    NammedStringObject root("Leaf", "v");
    EXPECT_EQ("<leaf>v</leaf>", Xml(root));
    EXPECT_TRUE(tree.ShowAsString(static_cast<TenmShowStringAsType>(2), true, false).IsNull());
}

TEST(MetadataTest, VariablesInVisitingOrderWithoutDisabledSubtrees)
{
    // The raw pointers are kept to compare addresses later; the tree owns both variables, so it
    // must outlive the visitor's list.
    CVariable* first = new CVariable("a", "1", false);
    CVariable* second = new CVariable("b", "2", true);
    CNode tree("Root");
    // The variable "hidden" is itself enabled: it is missed only because its parent is disabled,
    // which cuts off the whole subtree.
    tree.Add(first)
        ->Add(Disabled((new CNode("Off"))->Add(new CVariable("hidden", "3", false))))
        ->Add((new CNode("On"))->Add(second));
    HierarchyVisitorVqlGetVariables visitor;
    EXPECT_TRUE(visitor.TraverseTree(&tree));
    EXPECT_EQ((std::list<const IVariablableObject*>{first, second}), visitor.GetVariables());
}

TEST(MetadataTest, CloneCopiesFlagNameAndValue)
{
    NammedNumericObject number("n", 42);
    number.SetEnabled(false);
    std::unique_ptr<NammedNumericObject> copy(number.Clone());
    EXPECT_EQ(std::string("n"), copy->GetStringName());
    EXPECT_EQ(42, copy->GetValue());
    EXPECT_FALSE(copy->IsEnabled());
    NammedStringObject nothing("s", nullptr);
    // The temporary unique pointer frees the clone at the end of the statement, after the null
    // check.
    EXPECT_TRUE(std::unique_ptr<NammedStringObject>(nothing.Clone())->GetStringValue().IsNull());
}

TEST(MetadataTest, WalkFailures)
{
    CNode invalid("Bad");
    invalid.m_valid = false;
    EXPECT_EQ("TraverseTree - Can't proceed object of type " + std::string(typeid(CNode).name()) + " - invalid state",
              MessageOf([&] { Prefix(invalid); }));

    CNode required("Req");
    required.m_required = true;
    required.AddEmpty();
    EXPECT_EQ("TraverseTree - Parent object of type " + std::string(typeid(CNode).name()) +
                  " returns invalid NULL object (childno:0)",
              MessageOf([&] { Prefix(required); }));

    // A tree object that is not a BaseObject. The string visitor needs one and throws on the
    // conversion; the inherited GetChildObject throws for any index asked here, naming it in the
    // message.
    struct CPlain : public ITreeObject, public ITreeContainer
    {
        ITreeObject* Clone() const override { return new CPlain(); }
    } plain;
    HierarchyVisitorVqlAsStringPrefix visitor;
    EXPECT_EQ("Convert from ITreeObject failed, can't reinterpret cast object of type [" +
                  std::string(typeid(CPlain).name()) + "] to type [" + typeid(BaseObject).name() + "].",
              MessageOf([&] { visitor.TraverseTree(&plain); }));
    EXPECT_EQ("Object of type " + std::string(typeid(CPlain).name()) + " has no children.  Required was [3]",
              MessageOf([&] { plain.GetChildObject(3); }));
}

TEST(MetadataTest, HooksThatAnswerFalse)
{
    struct CRecorder : public Containers::TreeHierarchyVisitor
    {
        std::string stopAt;
        std::string log;
        // Logs before it answers, so the hook that stops the walk is still in the log. An empty
        // stopAt matches no hook name. The cast result is used unchecked, so each visited object
        // must be a BaseObject.
        bool Step(const char* what, const ITreeObject* object)
        {
            log += std::string(what) + ":" + dynamic_cast<const BaseObject*>(object)->GetStringName() + " ";
            return stopAt != what;
        }
        bool onObjectBegin(const ITreeObject* o) override { return Step("begin", o); }
        bool onObjectEnd(const ITreeObject* o) override { return Step("end", o); }
        bool onObjectBeforeFirstChild(const ITreeObject* o) override { return Step("first", o); }
        bool onObjectBetweenChild(const ITreeObject* o) override { return Step("between", o); }
        bool onObjectAfterLastChild(const ITreeObject* o) override { return Step("last", o); }
    };
    CNode tree("R");
    tree.Add(new NammedStringObject("a", "1"))->Add(new NammedStringObject("b", "2"));
    struct Case
    {
        const char* stopAt;
        bool result;
        const char* log;
    };
    // The hooks differ in what false means. From "first" it skips the children and the "last"
    // hook, yet "end" still runs and the walk succeeds. From "between" or "last" it ends the walk
    // at once: "end:R" is missing and the result is false.
    const Case cases[] = {
        {"", true, "begin:R first:R begin:a end:a between:R begin:b end:b last:R end:R "},
        {"first", true, "begin:R first:R end:R "},
        {"between", false, "begin:R first:R begin:a end:a between:R "},
        {"last", false, "begin:R first:R begin:a end:a between:R begin:b end:b last:R "},
    };
    for (const Case& c : cases)
    {
        CRecorder recorder;
        recorder.stopAt = c.stopAt;
        EXPECT_EQ(c.result, recorder.TraverseTree(&tree)) << c.stopAt;
        EXPECT_EQ(c.log, recorder.log) << c.stopAt;
    }
}

TEST(MetadataTest, XmlFormFeedsAQueryStylesheet)
{
    CNode tree("SelectQuery");
    tree.Add(new NammedStringObject("tableName", "users"))
        ->Add(new CVariable("limit", "10", false))
        ->Add((new CNode("WhereCondition", "age > 3")));
    HierarchyVisitorVqlAsXml visitor;
    // Set before the walk, so the limit goes into the document as [[?]] and not as 10.
    visitor.SetExportVariables(false);
    ASSERT_TRUE(visitor.TraverseTree(&tree));

    CXsltManipulator stylesheet;
    // The template reads leaves as attributes (@table-name, @limit) and the condition as a child
    // element, so it depends on the naming and layout of the XML form. Text output makes the ">"
    // of the condition come out plain, not as an entity.
    ASSERT_TRUE(stylesheet.LoadFromBuffer(
        XString(
            "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
            "<xsl:output method=\"text\"/>"
            "<xsl:template match=\"/select-query\">SELECT * FROM <xsl:value-of select=\"@table-name\"/>"
            " WHERE <xsl:value-of select=\"where-condition\"/> LIMIT <xsl:value-of select=\"@limit\"/></xsl:template>"
            "</xsl:stylesheet>"),
        CFilePath("query.xslt")));
    EXPECT_EQ("SELECT * FROM users WHERE age > 3 LIMIT [[?]]",
              std::string(stylesheet.TransformXmlToNonXml(visitor.GetDocument(), String::mapString()).GetString()));
}
