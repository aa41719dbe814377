#include "testHelpers.h"

#include "vkCore/vkExceptions/assertHandler.h"
#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsDeclarations.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsLayout.h"

#include <gtest/gtest.h>

#include <functional>

using namespace ProgramParser2Tests;

namespace
{
std::string Code(CAstElement& element)
{
    CGeneratorPhp generator;
    CGeneratorPhpContext context;
    generator.Convert(element, context);
    return S(context.GetData());
}
} // namespace

TEST(AstElements, WriteBackTable)
{
    struct Case
    {
        const char* name;
        std::function<CAstElement*()> make;
        const char* expected;
    };
    const Case cases[] = {
        {"leaf with all texts",
         [] {
             auto* e = new CAstUnknownCommand();
             e->SetContentBefore("<");
             e->SetContent("x");
             e->SetContentAfter(">");
             return e;
         },
         "<x>"},
        {"leaf with null texts", [] { return new CAstUnknownCommand(); }, ""},
        {"hierarchy without children writes its content",
         [] {
             auto* e = new CAstBlockCommand();
             e->SetContentBefore("if");
             e->SetGroupBeginContent("{");
             e->SetContentProperty("body");
             e->SetGroupEndContent("}");
             return e;
         },
         "if{body}"},
        {"hierarchy with a child writes the child instead",
         [] {
             auto* e = new CAstBlockCommand();
             e->SetContentBefore("if");
             e->SetGroupBeginContent("{");
             e->SetContentProperty("body");
             e->SetGroupEndContent("}");
             CAstCommand child;
             child.SetContent("x;");
             e->AddAstElementByIterator(e->GetElementsList().end(), child);
             return e;
         },
         "if{x;}"},
        {"comment drops its content-before",
         [] {
             auto* e = new CAstComment();
             e->SetContentBefore("lost");
             e->SetCommentStart("/*");
             e->SetContent(" c ");
             e->SetCommentEnd("*/");
             return e;
         },
         "/* c */"},
        {"comment without an end",
         [] {
             auto* e = new CAstComment();
             e->SetCommentStart("//");
             e->SetContent(" c");
             return e;
         },
         "// c"},
        {"value in braces has no encapsuler",
         [] {
             auto* e = new CAstAnnotationValue("{a}");
             e->SetEncapsuler("\"");
             return e;
         },
         "{a}"},
        {"quoted value",
         [] {
             auto* e = new CAstAnnotationValue("abc");
             e->SetEncapsuler("\"");
             return e;
         },
         "\"abc\""},
        {"bare value", [] { return new CAstAnnotationValue("abc"); }, "abc"},
        {"key-value with a divider",
         [] {
             auto* e = new CAstAnnotationKeyValue("type", "=");
             CAstAnnotationValue value("string");
             value.SetEncapsuler("\"");
             e->AddAstElementByIterator(e->GetElementsList().end(), value);
             return e;
         },
         "type=\"string\""},
        {"key-value with a quoted key",
         [] {
             auto* e = new CAstAnnotationKeyValue("type", "=");
             e->SetEncapsuler("\"");
             CAstAnnotationValue value("1");
             e->AddAstElementByIterator(e->GetElementsList().end(), value);
             return e;
         },
         "\"type\"=1"},
        {"array joins values with commas but not after layout",
         [] {
             auto* e = new CAstAnnotationArray();
             e->SetGroupBeginContent("{");
             e->SetGroupEndContent("}");
             CAstAnnotationValue a("1"), b("2");
             CAstNewLine line("\n");
             e->AddAstElementByIterator(e->GetElementsList().end(), a);
             e->AddAstElementByIterator(e->GetElementsList().end(), line);
             e->AddAstElementByIterator(e->GetElementsList().end(), b);
             return e;
         },
         "{1,\n2}"},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<CAstElement> element(c.make());
        EXPECT_EQ(c.expected, Code(*element)) << c.name;
    }
}

TEST(AstElements, ParsedAnnotationWritesItsOriginalUntilModified)
{
    CAstAnnotation annotation("Column");
    annotation.SetOriginalContent("@Column( type = \"string\" )");
    annotation.SetContentBefore("@Column");
    annotation.SetGroupBeginContent("(");
    annotation.SetGroupEndContent(")");
    auto& list = annotation.GetElementsList();
    CAstAnnotationKeyValue type("type", "=");
    CAstAnnotationValue value("string");
    value.SetEncapsuler("\"");
    type.AddAstElementByIterator(type.GetElementsList().end(), value);
    // Children stored by the factory path are not marked modified.
    list.Insert(list.end(), static_cast<CAstElement*>(type.Duplicate()));
    list.Insert(list.end(), new CAstAnnotationValue("1"));
    annotation.SetModifiedFlag(false);

    EXPECT_EQ("@Column( type = \"string\" )", Code(annotation));
    annotation.SetModifiedFlag(true);
    EXPECT_EQ("@Column(type=\"string\", 1)", Code(annotation));
    annotation.SetElementInLongLineMode(true);
    EXPECT_EQ("@Column(type=\"string\",1)", Code(annotation));

    CAstAnnotation fromXml("Id");
    fromXml.SetContentBefore("@Id");
    EXPECT_EQ("@Id", Code(fromXml));
}

TEST(AstElements, HashesNamespacesAndDebugTexts)
{
    CAstClass named("B");
    named.SetFullName("\\A\\B");
    EXPECT_EQ("class:\\A\\B", S(named.GetCustomElementHash(false)));
    EXPECT_EQ("class", S(CAstClass(NullText()).GetCustomElementHash(true)));

    CAstBlockCommand parent;
    for (const char* name : {"b", "a", "a"})
    {
        CAstClass child(name);
        child.SetFullName(NullText());
        parent.AddAstElementByIterator(parent.GetElementsList().end(), child);
    }
    EXPECT_EQ("block-command(class:a,class:b)", S(parent.GetCustomElementHash(true)));
    EXPECT_EQ("block-command", S(parent.GetCustomElementHash(false)));

    CAstClass ns("C");
    ns.SetFullName("\\A\\B\\C");
    EXPECT_EQ("\\A\\B", S(ns.GetNamespace()));
    ns.SetFullName("C");
    EXPECT_EQ("", S(ns.GetNamespace()));

    CAstUnknownCommand empty;
    EXPECT_EQ("`unknown` []", S(empty.GetDebugRepresentation(false)));
    CAstNamespaceAlias alias1("Lib\\A", "A", "function"), alias2("Lib\\A", "A", "");
    EXPECT_EQ(S(alias1.GetCustomElementHash(false)), S(alias2.GetCustomElementHash(false)));
    CAstNamespaceAlias nullAlias("Lib\\A", NullText(), ""), emptyAlias("Lib\\A", "", "");
    EXPECT_NE(S(nullAlias.GetCustomElementHash(false)), S(emptyAlias.GetCustomElementHash(false)));
    EXPECT_EQ("namespace ", S(CAstNamespaceCurrent("").GetCustomElementHash(false)));
    CAstAnnotations badType(7);
    EXPECT_THROW(badType.GetElementType(), Velkor::CException);
}

TEST(AstElements, ChildListsCopyAndFindTheirElements)
{
    CAstBlockCommand parent;
    CAstCommand prototype;
    prototype.SetContent("a;");
    CAstElement& stored = parent.AddAstElementByIterator(parent.GetElementsList().end(), prototype);
    EXPECT_NE(&stored, &prototype);
    EXPECT_TRUE(stored.GetModifiedFlag());
    prototype.SetContent("changed;");
    EXPECT_EQ("a;", S(stored.GetContent()));

    auto position = parent.GetIteratorForChild(stored);
    CAstCommand before;
    before.SetContent("b;");
    parent.AddAstElementByIterator(position, before);
    EXPECT_EQ(position->get(), &stored) << "a position stays valid while another item is inserted";
    EXPECT_EQ("b;a;", Code(parent));

    CAstCommand equal;
    equal.SetContent("a;");
    try
    {
        parent.GetIteratorForChild(equal);
        FAIL();
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_EQ("Can't find passed element[`command` [content='a;']] in parent element [`block-command` []]",
                  S(e.GetMessage()));
    }

    CAstCommand replacement;
    replacement.SetContent("r;");
    parent.ReplaceAstElementByIterator(parent.GetIteratorForChild(stored), replacement);
    EXPECT_EQ("b;r;", Code(parent));
    parent.RemoveAstElementByIterator(parent.GetElementsList().begin());
    EXPECT_EQ("r;", Code(parent));

    CAstClass source("A");
    CAstAnnotations annotations(1);
    source.AddAstElementByIterator(source.GetElementsList().end(), annotations);
    ASSERT_TRUE(source.HasAnnotations());
    std::unique_ptr<CAstClass> copy(static_cast<CAstClass*>(source.Duplicate()));
    ASSERT_TRUE(copy->HasAnnotations());
    EXPECT_EQ(copy->GetElementsList().begin()->get(), &copy->GetOrAddAstAnnotations());
    EXPECT_NE(&source.GetOrAddAstAnnotations(), &copy->GetOrAddAstAnnotations());

    CAstFunction function("f");
    CAstAnnotations& added = function.GetOrAddAstAnnotations();
    EXPECT_EQ(&added, &function.GetOrAddAstAnnotations());
    EXPECT_EQ(1u, function.GetElementsList().GetItemsCount());
    function.DetachAnnotations();
    EXPECT_FALSE(function.HasAnnotations());
    function.GetTemplatesList().CreateItem("");
    function.GetTemplatesList().CreateItem("");
    std::unique_ptr<CAstFunction> functionCopy(static_cast<CAstFunction*>(function.Duplicate()));
    EXPECT_EQ(2u, functionCopy->GetTemplatesList().GetItemsCount());
    EXPECT_NE(&functionCopy->GetTemplatesList()[0], &function.GetTemplatesList()[0]);
    EXPECT_TRUE(function.GetTemplatesList()[0].m_type.Get().IsEmpty());
    EXPECT_FALSE(function.GetTemplatesList()[0].m_type.Get().IsNull());
}

TEST(AstElements, HierarchyContentIsNoCallersBusiness)
{
    Velkor::InstallRaisingAssertHandler();
    CAstBlockCommand block;
    EXPECT_THROW(block.GetContent(), Velkor::CException);
    EXPECT_THROW(block.SetContent("x"), Velkor::CException);
}

TEST(AbstractSyntaxTree, ClearKeepsTheRootAndEmptiesTheNamespaces)
{
    CAbstractSyntaxTree tree;
    EXPECT_EQ("", S(CGeneratorUnitTestHelpers::PhpGenerateCodeFromAst(tree)));
    EXPECT_EQ("ast", S(tree.GetRootHierarchyElement().GetCustomElementHash(true)));
    ASSERT_TRUE(ParsePhp("<?php namespace App; use Lib\\Entity; class A {}", tree));
    CAstHierachyElement* root = &tree.GetRootHierarchyElement();
    EXPECT_TRUE(tree.ExistElementByPath("class[@name=A]"));
    tree.Clear();
    EXPECT_EQ(root, &tree.GetRootHierarchyElement());
    EXPECT_TRUE(root->GetElementsList().empty());
    EXPECT_TRUE(root->GetGroupBeginContent().IsNull());
    EXPECT_FALSE(root->GetModifiedFlag());
    EXPECT_EQ(0u, tree.GetNamespaceManager().GetAliasesCount());
    EXPECT_EQ("Entity", S(tree.GetNamespaceManager().ConvertToFullName("Entity", false)));
}
