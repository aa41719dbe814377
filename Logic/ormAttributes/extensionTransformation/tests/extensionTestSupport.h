/*
 * Lets a test run the conversion engine over XML held in memory and compare the result as text. A
 * test builds a CDocument and passes a setup function that adds behaviors and rules to a fresh
 * engine; ToOrm then writes into the entity itself and ToExtension into a new "out" element. Both
 * work on the same document, so calling ToOrm first and ToExtension second makes a round trip in
 * which the second call reads what the first wrote.
 */
#pragma once

// A project document in memory and the two conversion directions run over one of its
// entities, with the output as compact text.

#include "Logic/ormAttributes/extensionTransformation/ormAttributeExtensionTransformation.h"
#include "vkCore/vkXmlManipulator/XmlManipulator.h"
#include "vkCore/vkXmlManipulator/XmlManipulatorElement.h"
#include "testing/vkTestFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace ExtensionTest
{
using Logic::CExtensionOrmAttributeTransformation;
using namespace Logic::ExtensionConversion;
// Runs after the engine is constructed and before the conversion, so the rules it adds are in
// force for that one call.
typedef std::function<void(CExtensionOrmAttributeTransformation&)> TSetup;

inline std::string DataPath(const std::string& name)
{
    return std::string(VK_TEST_DATA_DIR) + "/" + name;
}

using VkTest::ReadFile;

// A null element gives an empty string, so a missing result shows up as a plain text mismatch in
// the comparison.
inline std::string Compact(const Velkor::XmlElement& element)
{
    return element ? std::string(element->SaveNodeToBuffer(true).GetString()) : std::string();
}

class CDocument
{
public:
    explicit CDocument(const std::string& xml)
    {
        // The ASSERT macros of GoogleTest return from the function and cannot be used in a
        // constructor, so a load failure is recorded here and the test goes on.
        EXPECT_TRUE(m_document.LoadFromBuffer(XString(xml.c_str()), Velkor::CFilePath(XString(""))));
    }
    static std::string Fixture() { return ReadFile(DataPath("project.xml")); }

    Velkor::XmlElement Root() { return m_document.GetRootElement(); }
    Velkor::XmlElement Find(const std::string& xpath)
    {
        return Root()->GetXPathOneAsElement(xpath.c_str(), Velkor::XmlNamespaceList2());
    }
    // Names are compared in C++ and not inside the XPath, so a name with quotes needs no escaping.
    // An unknown name records a failure and returns a null element.
    Velkor::XmlElement Entity(const std::string& name)
    {
        Velkor::XmlElementList entities = Root()->GetXPathAsElements("//entity", Velkor::XmlNamespaceList2());
        for (const Velkor::XmlElement& entity : *entities)
            if (std::string(entity->GetAttribute("name").GetString()) == name)
                return entity;
        ADD_FAILURE() << "no entity " << name;
        return Velkor::XmlElement();
    }

    // Extension blocks of the entity to ORM attributes, written into the entity itself.
    std::string ToOrm(const std::string& entityName, const TSetup& setup, const char* format = nullptr,
                      const char* extension = "my_ext", const char* output = "")
    {
        CExtensionOrmAttributeTransformation engine{XString(extension), XString(output)};
        setup(engine);
        Velkor::XmlElement entity = Entity(entityName);
        // The entity is both source and target: its blocks are read and the orm-attributes element
        // is created beside them.
        engine.ConvertFromExtensionToOrmAttributes(entity, entity, XString(format));
        return Compact(entity->GetFirstChildElemenByTagName("orm-attributes"));
    }

    // Drops every extension block, then writes the entity's ORM attributes back as blocks
    // into a new "out" element of the root.
    std::string ToExtension(const std::string& entityName, const TSetup& setup, const char* format = nullptr,
                            const char* extension = "my_ext", const char* output = "")
    {
        // The blocks have to go first; otherwise the output could not be told to come from the ORM
        // attributes alone.
        DropBlocks();
        CExtensionOrmAttributeTransformation engine{XString(extension), XString(output)};
        setup(engine);
        // The element stays in the document, so a test can still inspect what was written if the
        // conversion throws.
        Velkor::XmlElement out = Root()->AddElement("out");
        engine.ConvertFromOrmAttributesToExtension(Entity(entityName), out, XString(format));
        return Compact(out);
    }

    void DropBlocks()
    {
        // The whole list is collected before the first removal, so taking elements out does not
        // disturb a running search.
        Velkor::XmlElementList blocks = Root()->GetXPathAsElements("//maroka-extensions", Velkor::XmlNamespaceList2());
        for (const Velkor::XmlElement& block : *blocks)
            block->RemoveElement();
    }

private:
    Velkor::CXmlManipulator m_document;
};
} // namespace ExtensionTest
