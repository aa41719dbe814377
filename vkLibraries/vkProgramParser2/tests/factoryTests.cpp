#include "testHelpers.h"

#include "vkCore/vkExceptions/exception.h"
#include "vkLibraries/vkProgramParser2/ast/astBase/astElementsDeclarations.h"

#include <gtest/gtest.h>

using namespace ProgramParser2Tests;

TEST(AstElementsFactory, EveryKindByNameAnswersItsKind)
{
    const char* kinds[] = {"ast",
                           "system-mark",
                           "unknown",
                           "anchor",
                           "empty-statement",
                           "code-block",
                           "comment",
                           "white-space",
                           "new-line",
                           "indent",
                           "command",
                           "class",
                           "modifiers",
                           "variable",
                           "function",
                           "block-command",
                           "annotations-standalone",
                           "annotations-raw",
                           "annotations",
                           "annotations-orignal-location",
                           "annotation",
                           "annotation-value",
                           "annotation-key-value",
                           "annotation-array",
                           "annotation-text",
                           "namespace-alias",
                           "namespace-current",
                           "traits"};
    CAstRoot root;
    for (const char* kind : kinds)
    {
        CAstElement& element = CAstPhpElementsFactory::GetFactory().CreateAstElement(XString(kind), root);
        EXPECT_EQ(kind, S(element.GetElementType()));
        EXPECT_EQ(&element, root.GetElementsList().back_ptr());
        EXPECT_FALSE(element.GetModifiedFlag());
    }
    EXPECT_EQ(28u, root.GetElementsList().GetItemsCount());
    auto& created = dynamic_cast<CAstClass&>(CAstElementsFactory().CreateAstElement(XString("class"), root));
    EXPECT_TRUE(created.m_type.IsDefaultValue());
    try
    {
        CAstElementsFactory().CreateAstElement(XString("Class"), root);
        FAIL();
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_EQ("Unknown type [Class]", S(e.GetMessage()));
    }
    // An annotations element added by name attaches itself to its owner.
    CAstClass owner("A");
    CAstElementsFactory().CreateAstElement(XString("annotations"), owner);
    CAstElementsFactory().CreateAstElement(XString("annotations"), owner);
    EXPECT_EQ(owner.GetElementsList().back_ptr(), &owner.GetOrAddAstAnnotations());
}

namespace
{
stParserFragmentInfo Fragment(int kind, const char* type, const char* inner, const TmapParserParams* params = nullptr)
{
    stParserFragmentInfo info;
    info.m_kind = kind;
    info.m_type = type;
    info.m_content = inner;
    info.m_innerContent = inner;
    info.m_params = params;
    return info;
}
} // namespace

TEST(AstElementsFactory, FragmentsBecomeElements)
{
    CAstNamespaceManager namespaces;
    namespaces.SetCurrentNamespace("App");
    CAstRoot root;
    auto& factory = CAstPhpElementsFactory::GetFactory();

    TmapParserParams keyValue{{4, "="}, {5, "\""}, {6, "name"}};
    auto& pair = dynamic_cast<CAstAnnotationKeyValue&>(
        factory.CreateAstElement(Fragment(FRAGMENT_GROUP_BEGIN, "key_value", "[", &keyValue), root, namespaces));
    TmapParserParams key{{4, ":"}, {5, "'"}, {6, "type"}};
    EXPECT_EQ(&pair, &factory.CreateAstElement(Fragment(FRAGMENT_WHOLE, "key", "'type'", &key), pair, namespaces));
    EXPECT_EQ("type", S(pair.GetName()));
    EXPECT_EQ("'", S(pair.GetEncapsuler()));
    EXPECT_EQ("=", S(pair.GetDivider()));
    EXPECT_EQ(1u, root.GetElementsList().GetItemsCount());

    try
    {
        TmapParserParams classParams{{1, "A"}, {3, "class"}};
        factory.CreateAstElement(Fragment(FRAGMENT_WHOLE, "class", "class A", &classParams), root, namespaces);
        FAIL();
    }
    catch (const Velkor::CException& e)
    {
        EXPECT_EQ("Unknown parser type [class]", S(e.GetMessage()));
    }
    TmapParserParams trait{{1, "T"}, {3, "trait"}};
    auto& traitClass = dynamic_cast<CAstClass&>(
        factory.CreateAstElement(Fragment(FRAGMENT_GROUP_BEGIN, "trait", "trait T", &trait), root, namespaces));
    EXPECT_EQ("class", S(traitClass.GetElementType()));
    EXPECT_EQ("trait", S(traitClass.m_type.Get()));
    EXPECT_EQ("App\\T", S(traitClass.GetFullName()));

    auto& annotation = dynamic_cast<CAstAnnotation&>(
        factory.CreateAstElement(Fragment(FRAGMENT_GROUP_BEGIN, "annotation", "Entity"), root, namespaces));
    TmapParserParams end{{15, "@Entity"}};
    factory.CreateAstElement(Fragment(FRAGMENT_GROUP_END, "annotation", "", &end), annotation, namespaces);
    EXPECT_TRUE(annotation.GetGroupBeginContent().IsNull());
    end[7] = "true";
    factory.CreateAstElement(Fragment(FRAGMENT_GROUP_END, "annotation", "", &end), annotation, namespaces);
    EXPECT_EQ("(", S(annotation.GetGroupBeginContent()));
    EXPECT_EQ(")", S(annotation.GetGroupEndContent()));

    TmapParserParams traits{{1, "A, B"}};
    auto& traitsElement = dynamic_cast<CAstTraits&>(
        factory.CreateAstElement(Fragment(FRAGMENT_WHOLE, "traits", "use A, B;", &traits), root, namespaces));
    EXPECT_TRUE(traitsElement.GetName().IsNull());
    EXPECT_EQ("A, B", S(traitsElement.m_traitNames.Get()));

    TmapParserParams function{{1, "f"}, {8, ""}};
    auto& declaration = dynamic_cast<CAstFunction&>(factory.CreateAstElement(
        Fragment(FRAGMENT_WHOLE, "function_interface", "function f();", &function), root, namespaces));
    EXPECT_TRUE(declaration.m_interface.Get());
    EXPECT_FALSE(declaration.m_interface.IsDefaultValue());

    // A missing required param leaves the tree as it was.
    const size_t before = root.GetElementsList().GetItemsCount();
    TmapParserParams noEnd{{1, "x"}};
    EXPECT_THROW(factory.CreateAstElement(Fragment(FRAGMENT_WHOLE, "variable", "$x", &noEnd), root, namespaces),
                 Velkor::CException);
    EXPECT_EQ(before, root.GetElementsList().GetItemsCount());
    EXPECT_THROW(factory.CreateAstElement(Fragment(FRAGMENT_GROUP_END, "function", "}"), root, namespaces),
                 Velkor::CException);
}

TEST(NotifierParserToAst, BuildsGroupsAndCutsBackOnFailure)
{
    CAbstractSyntaxTree tree;
    {
        CNotifierParserToAst notifier(CAstPhpElementsFactory::GetFactory(), tree);
        CParserPhp parser(notifier);
        auto context = Over<CPhpParserContext>("<?php class A {}");
        ASSERT_TRUE(parser.Parse(context));
    }
    auto& root = tree.GetRootHierarchyElement();
    ASSERT_EQ(3u, root.GetElementsList().GetItemsCount());
    auto& cls = dynamic_cast<CAstClass&>(*std::next(root.GetElementsList().begin(), 2)->get());
    EXPECT_TRUE(cls.GetElementsList().empty());
    EXPECT_EQ("class A", S(cls.GetContentBefore()));
    EXPECT_EQ(" {", S(cls.GetGroupBeginContent()));
    EXPECT_EQ("}", S(cls.GetGroupEndContent()));

    CAbstractSyntaxTree second;
    CNotifierParserToAst notifier(CAstPhpElementsFactory::GetFactory(), second);
    TmapParserParams ns{{1, "App"}};
    stParserFragmentInfo info;
    info.m_kind = FRAGMENT_WHOLE;
    info.m_type = "namespace_current";
    info.m_innerContent = "namespace App;";
    info.m_params = &ns;
    notifier.onParsedFragment(info);
    TmapParserParams classParams{{1, "A"}, {3, "class"}};
    info.m_kind = FRAGMENT_GROUP_BEGIN;
    info.m_type = "class";
    info.m_params = &classParams;
    notifier.onParsedFragment(info);
    EXPECT_EQ("App\\A", S(second.GetElementByPath("class").GetFullName()));
    info.m_type = "string";
    info.m_kind = FRAGMENT_WHOLE;
    EXPECT_THROW(notifier.onParsedFragment(info), Velkor::CException);
    info.m_type = "unknown";
    notifier.onParsedFragment(info);
    EXPECT_EQ(3u, second.GetRootHierarchyElement().GetElementsList().GetItemsCount())
        << "after a failure only the root is open";
}
